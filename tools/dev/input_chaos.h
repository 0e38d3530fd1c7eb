#pragma once

#include <cstdint>
#include <random>

#include "game/prelude.h"

namespace quillby::dev {

// A careless player for a level: drags, clicks, changes the screen's size and takes the focus away at random, in
// bursts. Between bursts it lets the level come to rest, dismisses the popups with the back key, and logs an error if
// the board still refuses the pointer then, so that a long run shows any way of leaving the input locked.
//
//     const Ref<InputChaos> chaos = InputChaos::Start({.seed = 7});
//     ... step frames ...
//     EXPECT_GT(chaos->Rests(), 0);
class InputChaos : public korvel::Behaviour {
public:
    struct Options {
        std::uint32_t seed = 1;
        bool resizesScreen = true;  // a window that is resized tells the screen itself
    };

    // Lasts across scenes.
    static korvel::Ref<InputChaos> Start(const Options& options);

    // The rests at which the board was found taking input, and the gestures made so far.
    int Rests() const { return m_rests; }
    int Gestures() const { return m_gestures; }

private:
    korvel::Steps CoRun();
    korvel::Steps CoBurst();
    korvel::Steps CoDrag();
    korvel::Steps CoClick();
    korvel::Steps CoLoseFocus();
    korvel::Steps CoRest();
    void Resize();
    void CheckBoardTakesInput();

    korvel::Vec2 RandomPoint();
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(m_random); }

    Options m_options;
    std::minstd_rand m_random;
    int m_rests = 0;
    int m_gestures = 0;
};

}  // namespace quillby::dev
