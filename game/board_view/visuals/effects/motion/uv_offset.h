#pragma once

#include "engine/render/renderer.h"
#include "game/prelude.h"

namespace quillby::game {

// Scrolls the picture of the renderer or raw image on its object, in picture sizes a second. With `useSharedMaterial`
// all who use the same material scroll together, and are drawn together.
class UVOffset : public Behaviour {
public:
    static void Describe(Fields<UVOffset>& fields);

    void SetOffset(Vec2 offset) { m_offset = m_currentOffset = offset; }

    void OnUpdate() override;

protected:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override { UnregisterUpdate(); }

private:
    GameTimeManager::Group m_clock = GameTimeManager::Group::Default;
    Vec2 m_speed;
    Vec2 m_offset;
    bool m_resetOnEnable = true;
    bool m_useSharedMaterial = false;

    Vec2 m_currentOffset;
    Ref<Renderer> m_renderer;
};

}  // namespace quillby::game
