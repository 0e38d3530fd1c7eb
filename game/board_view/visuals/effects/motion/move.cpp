/*
 * Adds speed times elapsed time to the local position on each update, with the time taken from a
 * chosen clock and multiplied by the component's own time scale.
 */
#include "game/board_view/visuals/effects/motion/move.h"

namespace quillby::game {

COMPONENT(Move);

void Move::Describe(Fields<Move>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_xSpeed);
    FIELD(m_ySpeed);
    FIELD(m_zSpeed);
    FIELD(m_clock);
}

void Move::SetSpeed(Vec3 speed) {
    m_xSpeed = speed.x;
    m_ySpeed = speed.y;
    m_zSpeed = speed.z;
}

void Move::OnEnabled() {
    RegisterUpdate();
    m_isFirstUpdate = true;
}

void Move::OnUpdate() {
    // Reads and clears the flag in one step, so the object stays where it was placed for one
    // update after each enabling.
    if (std::exchange(m_isFirstUpdate, false)) return;
    const float dt = DeltaOn(GameTimeManager::GetClock(m_clock)) * m_timeScale;
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + Speed() * dt);
}

}  // namespace quillby::game
