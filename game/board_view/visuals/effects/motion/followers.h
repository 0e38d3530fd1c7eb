#pragma once

#include <string_view>

#include "engine/render/sprite_renderer.h"
#include "game/prelude.h"

namespace quillby::game {

// Hangs its object from the lower end of a stretched sprite.
class FollowTheString : public Behaviour {
public:
    static void Describe(Fields<FollowTheString>& fields);

    void OnUpdate() override;

protected:
    void OnEnabled() override { RegisterUpdate(); }
    void OnDisabled() override { UnregisterUpdate(); }

private:
    Ref<SpriteRenderer> m_string;
};

// Tells a material's shader where its object is, as "_WorldPosX" and "_WorldPosY", after the frame's updates.
class PosSender : public Behaviour {
public:
    static void Describe(Fields<PosSender>& fields);

    void OnLateUpdate() override { Send("_WorldPosX", "_WorldPosY"); }

protected:
    void OnEnabled() override { RegisterLateUpdate(); }
    void OnDisabled() override { UnregisterLateUpdate(); }
    void Send(std::string_view xName, std::string_view yName);

private:
    Ref<Material> m_mat;
};

// The same for a gradient's origin, "_GradWorldPosX" and "_GradWorldPosY".
class WorlPosSender : public PosSender {
public:
    void OnLateUpdate() override { Send("_GradWorldPosX", "_GradWorldPosY"); }
};

}  // namespace quillby::game
