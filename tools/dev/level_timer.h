#pragma once

#include "game/prelude.h"

namespace quillby::dev {

// Plays up to a level as a player would: presses the first screen's play button, and on the case board opens the
// level. Then it prints how long the level took to open, on the clock and in the main thread's processor time, from
// the press until the board first takes a swap; then gives the level up and prints how long the map took to take
// input again, and quits. The level's banner plays out, as nobody taps it away.
class LevelTimer : public korvel::Behaviour {
public:
    static void Start(int number);

private:
    korvel::Steps CoRun();

    int m_number = 1;  // in the saga
};

}  // namespace quillby::dev
