#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "shared/rules/analysis/input_log_snapshot.h"
#include "shared/rules/game_result.h"
#include "tools/sim/rule_data.h"

namespace quillby::sim {

// One game as a log file holds it, on a line of its own.
struct GameLog {
    static void Describe(Fields<GameLog>& fields);

    std::string level;
    int seed = 0;
    rules::InputLogSnapshot log;
};

struct PlayedGame {
    rules::GameResult result;
    GameLog log;
};

struct SeedRange {
    // "7" or "1-200".
    static SeedRange Parse(std::string_view text);
    std::int64_t Count() const { return std::int64_t{last} - first + 1; }

    int first = 0;
    int last = 0;
};

// Brings a new level to the player's first move.
void StartLevel(rules::Gamelogic& game);
// Lays the level out as the game does when it opens it, every board of it, and brings it to the first move without
// making one. Throws the first error of the rules, for a level that they could not lay out or start.
void LayOut(const rules::ConfigurationSnapshot& configuration);
// The bot plays without purchases, and follows the moves that a level prescribes.
void PlayToEnd(rules::Gamelogic& game, const rules::TobbinBehaviourConfig& bot);
// Both throw the first error that the rules logged on the way: they go on after one, but the game has failed.

// Plays every level on every seed. `onGame` hears them in that order on the calling thread, and only a few games are
// held at a time. A game that fails throws, naming its file and seed.
void PlayGames(const RuleData& data, std::span<const Path> files, SeedRange seeds, int threads,
               const std::function<void(const PlayedGame&)>& onGame);

// Throws when the log does not lead to the state that it records.
rules::GameResult Replay(const RuleData& data, std::shared_ptr<const LevelConfiguration> level, const GameLog& log);

}  // namespace quillby::sim
