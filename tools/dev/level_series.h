#pragma once

#include "game/prelude.h"

namespace quillby::game {
class GameStateManager;
}

namespace quillby::dev {

// Lets the bot play levels of the saga one after another in one process, from the first and around again, and prints a
// line for each: its number, whether it was won, and the memory in use and allocated once it was over. This is how a
// leak that grows with every level shows itself; then it quits.
class LevelSeries : public korvel::Behaviour {
public:
    static void Start(int levelCount);

private:
    korvel::Steps CoRun();
    korvel::Steps CoPlay(int number);

    int m_levelCount = 0;
};

}  // namespace quillby::dev
