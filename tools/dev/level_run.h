#pragma once

#include <optional>

#include "game/prelude.h"

namespace quillby::game {
class GameStateManager;
}

namespace quillby::dev {

// Goes from the login straight into one level. When that ends it prints the line that `quillby-sim play` prints for the
// same level and seed, and quits, or enters the level again.
class LevelRun : public korvel::Behaviour {
public:
    struct Options {
        int number = 1;  // in the saga
        int seed = 1;
        bool useBot = false;
        bool playsOn = false;  // every time that the level ends, until the program is quit
    };

    static void Start(const Options& options);
    // For a run that is quit before its level has ended: prints the line of the level so far, if one is on.
    static void ReportUnfinished();
    // The first half of a run, for a game that has logged in: loads the level's scene.
    static void EnterLevel(const Options& options);

private:
    korvel::Steps CoRun();
    korvel::Steps CoLoadCaseOf(int levelNumber);
    korvel::Steps CoPlay();
    bool IsOver(const game::GameStateManager& session) const;
    void Report();

    Options m_options;
    korvel::Ref<game::GameStateManager> m_session;  // of the level being played
    bool m_hasPlayerLeft = false;
    bool m_hasReported = false;
};

}  // namespace quillby::dev
