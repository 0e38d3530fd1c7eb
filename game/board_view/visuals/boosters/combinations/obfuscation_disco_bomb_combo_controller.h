#pragma once

#include "engine/particles/particle_system.h"
#include "game/prelude.h"

namespace quillby::game {

// Opens a hole in a veil over the board as a blast's ring grows. The veil's material, which every copy of the effect
// shares, is given the hole's radius and softness as "obfuscation_setup".
class ObfuscationDiscoBombComboController : public Behaviour {
public:
    static void Describe(Fields<ObfuscationDiscoBombComboController>& fields);

    // Closes the hole. It works on a template too.
    void ObfuscationReset() { SetMask({}); }

    void OnUpdate() override;

protected:
    void OnEnabled() override { RegisterUpdate(); }
    void OnDisabled() override { UnregisterUpdate(); }

private:
    void SetMask(Vec4 setup);

    float m_radiusOffset = 1;
    float m_maskSmoothness = 0;
    Ref<ParticleSystem> m_controllingParticleSystem;
    Ref<Renderer> m_obfuscationParticleSystemRenderer;
};

}  // namespace quillby::game
