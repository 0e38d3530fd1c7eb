#pragma once

#include <vector>

#include "game/board_view/visuals/feature_visuals.h"
#include "game/board_view/visuals/paths/tile_path_visuals.h"

namespace quillby::game {

class ShrinkingTilePathView;

// A path whose end walks back to its owner a cell at a time, and which glows while it is charged.
class ShrinkingTilePathVisuals : public TilePathVisuals, public IShrinkingPathVisuals {
public:
    static void Describe(Fields<ShrinkingTilePathVisuals>& fields);

    // At the start of each step, with the number of pieces that it will leave.
    Signal<int> OnShrinkToPathLength;

    void PostInit(MatchGroup group) override;
    Steps CoCollected() override;

    // The owner's own cell comes just before the first of the path.
    std::optional<Point> GetPathPoint(Point refPoint, int deltaIndex) const override;
    float GetEndPieceRotation(Point prevPoint, Point thisPoint) const override;
    float GetZRotation(Point refPoint) const;
    int GetCurvature(Point refPoint) const;

    void ShrinkingStarted(float duration) override;
    void ChargeChanged(int currentCharge) override;
    void StartGlow();
    void StopGlow();
    void Hide();

protected:
    // The last piece goes, and the one before it takes its part.
    void DropLastPiece(float duration);

    Ref<Material> m_normalMaterial;  // Of an end piece.

private:
    void InitGlowVisuals();
    std::vector<Ref<ShrinkingTilePathView>> GlowingPieces() const;

    Ref<SpriteRenderer> m_glow;
    float m_glowFadeDuration = 0.3f;
    Ref<Animation> m_animator;
    bool m_hideOnCollect = false;
    bool m_hideParticlesOnCollect = false;

    float m_glowAlpha = 1;
    std::vector<Ref<ShrinkingTilePathVisuals>> m_glowVisuals;  // Those on the path's cells, found at the first glow.
    bool m_hasFoundGlowVisuals = false;
};

}  // namespace quillby::game
