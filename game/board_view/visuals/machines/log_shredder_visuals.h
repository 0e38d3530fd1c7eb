#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/board_view/visuals/common/skeleton_visuals.h"
#include "game/board_view/visuals/feature_visuals.h"

namespace quillby::game {

class LogShredderWormVisuals;

ENUMERATION(LogShredderAnimations, None, Idle, StartShredding, Shredding, EndShredding, Collected);

// A machine that eats a straight log. The log is one stretched sprite that runs along its pivot's x; its knots, twigs
// and worm hang from its far end, so that they travel into the machine.
class LogShredderVisuals : public SkeletonVisuals<LogShredderAnimations>,
                           public ITilePathVisuals,
                           public IEndPieceVisuals {
public:
    static void Describe(Fields<LogShredderVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void Dispose(bool immediate) override;
    void SetSortingOrder(int order) override;
    Steps CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) override { return {}; }
    Steps CoCollected() override;
    void CreatePathVisuals(std::span<const Point> path, float zOffset) override;
    // The log laid along the path, without its details and worm.
    void CreateEditorVisuals(int id, Point position, std::span<const Point> path, Ref<TilePathViewConfig> config,
                             Ref<SceneObject> endPiece, Ref<Transform> parent, std::vector<Ref<SceneObject>>& objects,
                             const std::function<Vec3(Point)>& pointToPosition) override;
    Steps CoShrink(Point to, Ref<TileView> endPieceView, float duration) override;
    void OnUpdate() override;

    void Shrink(Point to, Ref<TileView> endPieceView);
    // The log's length.
    float Dist() const;

private:
    struct ShreddingState {
        float GetDistAt(float time) const;

        float startDist = 0;
        float endDist = 0;
        float startTimestamp = 0;
        float shredVelocity = 0;
    };

    float LengthFromPointDist(int cells) const;
    void SetLogDirection();
    void FlipDetails() const;
    void FlipEnds() const;
    void AssignDetails(int parts, float length) const;
    void SetLogLength(float length, bool init) const;
    float DistanceFromStart(const SceneElement& object) const;
    void Shake(float phase) const;
    void FinishShredding(float length);

    Ref<Transform> m_logPivot;
    Ref<Transform> m_logStartOffset;
    Ref<Transform> m_logEndOffset;
    Ref<SpriteRenderer> m_logSpriteRenderer;
    Ref<SpriteRenderer> m_logSpriteRendererEnd0;
    Ref<SpriteRenderer> m_logSpriteRendererEnd1;
    float m_logLengthOffset = 0;
    float m_shredVelocity = 1;
    Ref<ParticleSystem> m_shredParticles;
    Ref<LogShredderWormVisuals> m_worm;
    std::vector<Ref<Transform>> m_details;
    Ref<Transform> m_detailNotAllowedAtEnd;
    float m_wormLikelihood = 1;
    float m_wormEscapeDistance = 0.5f;
    float m_logEndScaleEffectDistance = 0.5f;
    Vec2 m_wormOffsetIfVertical;
    std::vector<std::string> m_shredderSkins;  // For a log that lies flat, goes up, and goes down.
    float m_shakeFfrequency = 1;
    float m_shakeAmplitude = 1;

    Point m_dir;
    int m_sortingOrder = 0;
    std::optional<ShreddingState> m_shredState;
};

}  // namespace quillby::game
