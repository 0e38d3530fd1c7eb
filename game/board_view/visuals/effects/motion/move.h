#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Moves its object at a constant speed, in its parent's units a second, from the second frame after it is enabled.
class Move : public Behaviour {
public:
    static void Describe(Fields<Move>& fields);

    Vec3 Speed() const { return {m_xSpeed, m_ySpeed, m_zSpeed}; }
    void SetSpeed(Vec3 speed);
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    GameTimeManager::Group GetClock() const { return m_clock; }
    void SetClock(GameTimeManager::Group clock) { m_clock = clock; }
    // Until it is enabled again.
    void Stop() { UnregisterUpdate(); }

    void OnUpdate() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

private:
    float m_xSpeed = 0;
    float m_ySpeed = 0;
    float m_zSpeed = 0;
    GameTimeManager::Group m_clock = GameTimeManager::Group::None;

    bool m_isFirstUpdate = true;
    float m_timeScale = 1;
};

}  // namespace quillby::game
