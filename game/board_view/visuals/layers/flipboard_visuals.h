/*
 * Declares a tiled cell whose borders, edge emitters and flip emitters take one palette colour,
 * each scaled by its own multiplier.
 */
#pragma once

#include <vector>

#include "game/board_view/visuals/layers/tiled_layer_visuals.h"

namespace quillby::game {

// A cell of a flipboard, in the colour that the boards of its group share.
class FlipboardVisuals : public TiledLayerVisuals, public IReceiveComponentConfigs, public IFlipboardVisuals {
public:
    static void Describe(Fields<FlipboardVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void ReceiveConfig(const PrimitiveHashtable& config) override;

    void SetColor(int index);
    void ActivateFlip() override;

private:
    float m_flipEffectDuration = 0.2f;
    // Doubled before it reaches the tween, so 2 is passed on as 4.
    int m_flipPingPongCount = 2;
    std::vector<Ref<SpriteRenderer>> m_renderers;
    std::vector<Ref<ParticleSystem>> m_edgeParticles;
    float m_borderColorMultiplier = 0.5f;
    float m_emitterColorMultiplier = 1;
    float m_flipEmitterColorMultiplier = 1;
    // Indexed by group and clamped at both ends; while it is empty, SetColor changes nothing.
    std::vector<Color> m_colors;
    Ref<ParticleSystem> m_flipParticlesRoot;
    std::vector<Ref<ParticleSystem>> m_flipParticles;
    // Kept because ActivateFlip applies the colour again.
    int m_groupIndex = 0;
};

}  // namespace quillby::game
