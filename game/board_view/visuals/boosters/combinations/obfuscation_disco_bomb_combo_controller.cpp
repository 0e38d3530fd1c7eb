/*
 * While enabled, each update takes the size of the controlling system's first particle, if it has
 * one, and writes it, scaled, to the veil's material, so the hole follows that one particle.
 */
#include "game/board_view/visuals/boosters/combinations/obfuscation_disco_bomb_combo_controller.h"

namespace quillby::game {

COMPONENT(ObfuscationDiscoBombComboController);

void ObfuscationDiscoBombComboController::Describe(Fields<ObfuscationDiscoBombComboController>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_radiusOffset);
    FIELD(m_maskSmoothness);
    FIELD(m_controllingParticleSystem);
    FIELD(m_obfuscationParticleSystemRenderer);
}

void ObfuscationDiscoBombComboController::OnUpdate() {
    if (!m_controllingParticleSystem || m_controllingParticleSystem->Particles().empty()) return;
    const Particle& ring = m_controllingParticleSystem->Particles().front();
    // A ring grown from 2 to 6 with m_radiusOffset at 1.5 gives a radius of 6 / 2 / 1.5 = 2.
    SetMask({m_controllingParticleSystem->SizeOf(ring) / ring.startSize / m_radiusOffset, m_maskSmoothness});
}

void ObfuscationDiscoBombComboController::SetMask(Vec4 setup) {
    if (!m_obfuscationParticleSystemRenderer) return;
    m_obfuscationParticleSystemRenderer->SharedMaterial()->SetVector("obfuscation_setup", setup);
}

}  // namespace quillby::game
