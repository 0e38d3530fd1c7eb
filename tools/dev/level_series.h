#pragma once

#include "game/prelude.h"

namespace quillby::game {
class GameStateManager;
}

namespace quillby::dev {

// Lets the bot play levels one after another in one process, as a player would go: from the splash's button to the
// map, into the level from the map and back to the map after it. It plays the player's next level, so that the story
// moves on with each win and a lost level is played again; once the story has no level left it plays them all again
// from the first. It prints a line for each: its number, whether it was won, and the memory in use and allocated once
// it was over. This is how a leak that grows with every level shows itself; then it quits.
class LevelSeries : public korvel::Behaviour {
public:
    struct Played {
        int number = 0;
        bool isWon = false;
        int64_t usedBytes = 0;
        int64_t allocatedBytes = 0;
    };

    static korvel::Ref<LevelSeries> Start(int levelCount, bool quitsWhenDone = true);

    const std::vector<Played>& Results() const { return m_results; }
    bool IsOver() const { return m_isOver; }

private:
    korvel::Steps CoRun();
    korvel::Steps CoOpenFromMap(int number);
    korvel::Steps CoPlay(int number);
    int NextLevelNumber();
    void AnswerScreen();
    void Stop();

    int m_levelCount = 0;
    bool m_quitsWhenDone = true;
    int m_replays = 0;
    bool m_isOver = false;
    korvel::Ref<korvel::Popup> m_answered;
    int m_backPresses = 0;
    std::vector<Played> m_results;
};

}  // namespace quillby::dev
