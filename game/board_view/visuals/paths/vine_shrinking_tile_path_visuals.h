#pragma once

#include <string>

#include "game/board_view/visuals/paths/shrinking_tile_path_visuals.h"

namespace quillby::game {

class QuillbySkeletonAnimation;

// A path that is drawn in by its owner, as a hose is; the owner and the end piece each carry one of these. The shader
// does the sliding, and the end piece then jumps to its new cell. Steps that come too fast wait their turn.
class VineShrinkingTilePathVisuals : public ShrinkingTilePathVisuals, public IEndPieceVisuals {
public:
    static constexpr float VINE_Z_OFFSET = 1;

    static void Describe(Fields<VineShrinkingTilePathVisuals>& fields);
    // Gives an end piece its material, its fold and, through its tint, the shape for a curvature.
    static void SetExtent(float value, Ref<TileView> piece, int cw);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    Steps CoCollected() override;
    void CreatePathVisuals(std::span<const Point> path, float zOffset) override;
    void ShrinkingStarted(float /*duration*/) override {}
    Steps CoShrink(Point to, Ref<TileView> endPieceView, float duration) override;

    // Gives the grid time at which the step will have ended.
    float VineShrink(float duration, const EndPieceSequence& endPieceSequence);

private:
    Ref<Material> EndMaterial(int id) const;
    void Shrink(float duration, const EndPieceSequence& sequence);
    void FoldEndPiece(VineShrinkingTilePathVisuals& end, float duration, const EndPieceSequence& sequence);
    void Land(const EndPieceSequence& sequence);
    Steps CoQueueShrink(float duration, float atTime, EndPieceSequence sequence);
    Steps CoShred(float duration);

    Ref<ParticleSystem> m_shredParticles;
    Ref<SceneObject> m_collectParticles;
    Ref<QuillbySkeletonAnimation> m_skeletonAnimation;
    std::string m_shredAnimation = "shred";
    std::string m_idleAnimation = "idle";
    Ref<Material> m_cornerNormalMaterial;

    bool m_isEndPiece = true;
    int m_endPieceIndex = -1;
    int m_endPieceCurvature = 0;
    float m_lastShrinkTimestamp = 0;
    int m_shrinkQueueCounter = 0;
    // Where the last step sent the end piece, while it may not have landed there yet.
    int m_stepPieceId = -1;
    Point m_stepTarget;
};

}  // namespace quillby::game
