/*
 * Scrolls a texture in one of two ways. With a shared material, `OnAwake` fetches one from the
 * cache by material, offset, speed and clock, and no update is registered here. Otherwise
 * `OnUpdate` advances the offset itself and writes it to the raw image or to the renderer's
 * material.
 */
#include "game/board_view/visuals/effects/motion/uv_offset.h"

#include "engine/ui/image.h"
#include "framework/ui/visual/shared_material_cache.h"

namespace quillby::game {

COMPONENT(UVOffset);

void UVOffset::Describe(Fields<UVOffset>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_clock);
    FIELD(m_speed);
    FIELD(m_offset);
    FIELD(m_resetOnEnable);
    FIELD(m_useSharedMaterial);
}

void UVOffset::OnAwake() {
    m_renderer = GetComponent<Renderer>();
    if (!m_useSharedMaterial || !m_renderer) return;
    m_renderer->SetMaterial(SharedMaterialCache::Instance()->Get(m_renderer->SharedMaterial(), m_offset, m_speed,
                                                                 GameTimeManager::GetClock(m_clock)));
}

void UVOffset::OnEnabled() {
    // Without the reset, scrolling goes on from the offset at which it was disabled.
    if (m_resetOnEnable) m_currentOffset = m_offset;
    if (!m_useSharedMaterial) RegisterUpdate();
}

void UVOffset::OnUpdate() {
    const Vec2 moved = m_currentOffset + m_speed * DeltaOn(GameTimeManager::GetClock(m_clock));
    // Dropping whole pictures keeps the offset small without a visible jump on a repeating
    // texture: 0.9 + 0.2 becomes 0.1. `fmod` keeps the sign, so scrolling backwards stays between
    // -1 and 0.
    m_currentOffset = {std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f)};
    if (const Ref<RawImage> image = m_renderer.As<RawImage>()) {
        image->SetUvRect({m_currentOffset.x, m_currentOffset.y, image->UvRect().width, image->UvRect().height});
    } else if (m_renderer) {
        m_renderer->OwnMaterial()->SetTextureOffset(m_currentOffset);
    }
}

}  // namespace quillby::game
