#pragma once

#include "game/prelude.h"

namespace quillby::engine {
class Animation;
}

namespace quillby::game {

// One level on the case board: a photograph of what it is about, with its number, its name and how hard it is.
class LevelCard : public UIView {
public:
    // Each has a clip of its name.
    NESTED_ENUMERATION(State, Locked, Next, Solved);

    static void Describe(Fields<LevelCard>& fields);

    int LevelNumber() const { return m_levelNumber; }
    State GetState() const { return m_state; }
    void SetLevel(int levelNumber);
    void SetState(State state);
    // The same, with a stamp or a flourish.
    void ChangeState(State state);

    // A locked card only rattles.
    void Click();

    Signal<int /*levelNumber*/> Picked;

private:
    Ref<Animation> m_animation;
    int m_levelNumber = 0;
    State m_state = State::Locked;
};

}  // namespace quillby::game
