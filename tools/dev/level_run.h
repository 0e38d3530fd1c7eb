#pragma once

#include <optional>

#include "game/prelude.h"

namespace quillby::game {
class GameStateManager;
}

namespace quillby::dev {

// Goes from the login straight into one level. When that ends it prints the line that `quillby-sim play` prints for the
// same level and seed, and quits.
class LevelRun : public korvel::Behaviour {
public:
    struct Options {
        int number = 1;  // in the saga
        int seed = 1;
        bool useBot = false;
    };

    static void Start(const Options& options);
    // The first half of a run, for a game that has logged in: loads the level's scene.
    static void EnterLevel(const Options& options);

private:
    korvel::Steps CoRun();
    bool IsOver(const game::GameStateManager& session) const;

    Options m_options;
    bool m_hasPlayerLeft = false;
};

}  // namespace quillby::dev
