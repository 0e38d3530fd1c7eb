/*
 * Condenses a game into a plain record: From reads the values off the game, and Describe lists the
 * fields for the record library.
 */
#include "shared/rules/game_result.h"

#include "shared/config/session_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {

// A game that is still running also reads as "lost", since only a completed level counts as "won".
GameResult GameResult::From(const Gamelogic& game) {
    return {.level = game.LevelConfiguration().name,
            .seed = game.SessionConfiguration().randomSeed,
            .outcome = game.IsLevelCompleted() ? "won" : "lost",
            .moves = game.MovesMade(),
            .score = game.ScoreControl().TotalScore(),
            .hash = game.GetCurrentStateHash()};
}

void GameResult::Describe(Fields<GameResult>& fields) {
    FIELD(level);
    FIELD(seed);
    FIELD(outcome);
    FIELD(moves);
    FIELD(score);
    FIELD(hash);
}

}  // namespace quillby::rules
