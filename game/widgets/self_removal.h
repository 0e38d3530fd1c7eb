#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The base of the components with which an effect removes itself, into the pool or for good.
class SelfRemoval : public Behaviour {
public:
    static void Describe(Fields<SelfRemoval>& fields);

    bool PoolInsteadOfDestroy() const { return m_poolInsteadOfDestroy; }
    void SetPoolInsteadOfDestroy(bool pool) { m_poolInsteadOfDestroy = pool; }
    void Dispose();

private:
    bool m_poolInsteadOfDestroy = false;
};

// When a clip of the skeleton or the clip player beside it has played through.
class DestroyOnAnimationEnd : public SelfRemoval {
protected:
    void OnAwake() override;
};

// When the particle systems on its object, and those below them, have played out.
class DestroyOnParticleSystemEnd : public SelfRemoval {
public:
    void OnLateUpdate() override;

protected:
    void OnEnabled() override { RegisterLateUpdate(); }
    void OnDisabled() override { UnregisterLateUpdate(); }
};

// A while after it was last enabled.
class DestroyTimer : public SelfRemoval {
public:
    static void Describe(Fields<DestroyTimer>& fields);

    // Setting either starts the countdown again.
    float Duration() const { return m_duration; }
    void SetDuration(float seconds);
    GameTimeManager::Group ClockGroup() const { return m_clock; }
    void SetClock(GameTimeManager::Group clock);

protected:
    void OnEnabled() override { Restart(); }
    void OnDisabled() override { m_invokeCo.Stop(); }

private:
    void Restart();

    float m_duration = 0;
    GameTimeManager::Group m_clock = GameTimeManager::Group::Default;
    Routine m_invokeCo;
};

}  // namespace quillby::game
