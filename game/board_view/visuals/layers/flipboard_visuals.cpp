/*
 * Tints a cell's borders and particles by its group and plays the flip. The group index comes from
 * the config and is kept, so that a flip can put the same colour back before its tween starts. A
 * config without an index leaves the colours alone and the group at the 0 set by Init.
 */
#include "game/board_view/visuals/layers/flipboard_visuals.h"

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby::game {

COMPONENT(FlipboardVisuals);

void FlipboardVisuals::Describe(Fields<FlipboardVisuals>& fields) {
    fields.Base<TiledLayerVisuals>();
    FIELD(m_flipEffectDuration);
    FIELD(m_flipPingPongCount);
    FIELD(m_renderers);
    FIELD(m_edgeParticles);
    FIELD(m_borderColorMultiplier);
    FIELD(m_emitterColorMultiplier);
    FIELD(m_flipEmitterColorMultiplier);
    FIELD(m_colors);
    FIELD(m_flipParticlesRoot);
    FIELD(m_flipParticles);
}

void FlipboardVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    TiledLayerVisuals::Init(view, visualsRoot, isOverlay);
    // ReceiveConfig returns early when there is no index, so a group left from an earlier Init
    // would otherwise persist.
    m_groupIndex = 0;
}

void FlipboardVisuals::ReceiveConfig(const PrimitiveHashtable& config) {
    if (!config.Has("groupIndex")) return;
    m_groupIndex = config.GetInt("groupIndex");
    SetColor(m_groupIndex);
}

void FlipboardVisuals::SetColor(int index) {
    if (m_colors.empty()) return;
    // With 4 colours, index 6 takes entry 3 and index -1 takes entry 0. The empty check above
    // keeps the upper bound from becoming -1, which std::clamp does not allow.
    const Color color = m_colors[std::clamp(index, 0, static_cast<int>(m_colors.size()) - 1)];
    for (const Ref<SpriteRenderer>& renderer : m_renderers) renderer->SetColor(color * m_borderColorMultiplier);
    for (const Ref<ParticleSystem>& emitter : m_edgeParticles) {
        emitter->Settings().colors = {color * m_emitterColorMultiplier};
    }
    for (const Ref<ParticleSystem>& emitter : m_flipParticles) {
        emitter->Settings().colors = {color * m_flipEmitterColorMultiplier};
    }
}

void FlipboardVisuals::ActivateFlip() {
    SetColor(m_groupIndex);
    for (const Ref<SpriteRenderer>& renderer : m_renderers) {
        Tween::Cancel(renderer);
        Tween::Tint(renderer, Color{1, 1, 1, 1}, m_flipEffectDuration).PingPong(2 * m_flipPingPongCount);
    }
    // Without a particle root the sound is skipped too.
    if (!m_flipParticlesRoot) return;
    m_flipParticlesRoot->SetActive(true);
    m_flipParticlesRoot->Play();
    game::PostSound("sfx/gameplay/flipboards_activate");
}

}  // namespace quillby::game
