/*
 * Measures how fast the rules run by playing seeded random games on a level built in memory.
 * RunBench hands the same games to each thread through a task pool; PlayRandomGames starts each
 * game, makes its moves and folds the end state into a hash. The hashes of all threads have to
 * agree, which also shows whether games running side by side disturb each other.
 */
#include "tools/sim/bench.h"

#include <chrono>
#include <climits>

#include "base/task_pool.h"
#include "shared/board/cell.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/board/lists.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "tools/sim/simulator.h"

namespace quillby::sim {
namespace {

constexpr int SIDE = 9;
constexpr int MOVES_PER_GAME = 100;

// Its objective is out of reach, so every game runs its full length.
std::shared_ptr<const LevelConfiguration> PlainLevel(const RuleData& data) {
    std::vector<std::string> colours;
    for (const char* colour : {"Red", "Green", "Blue", "Purple", "Orange"}) {
        colours.push_back(
            fmt::format(R"({{"tile": {{"tiles": [{{"type": "Matchable{}"}}]}}, "probability": 100}})", colour));
    }
    // Doubled braces come out as single ones. With a SIDE of 9 the lists hold 9 spawners, 81 tiles
    // and 81 empty layer stacks, and the turns match the moves that PlayRandomGames makes.
    const std::string text = fmt::format(
        R"({{"name": "Bench", "width": {0}, "height": {0}, "turns": {1}, "objectives": [{{"type": "Red", "target": {2}}}],
             "tileTypes": [{{"tiles": [{{"type": "MatchableRandom", "tileGroup": 0}}]}}],
             "tileGroups": [{{"tiles": [{3}]}}], "spawnerGroups": [{{"tileGroups": [{{"group": 0, "weight": 100}}]}}],
             "subGrids": [{{"number": 1, "grid": {{"spawners": [{4}], "tiles": [{5}], "layerStacks": [{6}]}}}}]}})",
        SIDE, MOVES_PER_GAME, INT_MAX, fmt::join(colours, ","), fmt::join(std::vector(SIDE, 0), ","),
        fmt::join(std::vector(SIDE * SIDE, 0), ","), fmt::join(std::vector<std::string>(SIDE * SIDE, "[]"), ","));
    return data.ParseLevel(text, "the bench level");
}

void PlayRandomMove(rules::Gamelogic& game, GameRandom& random) {
    rules::MoveFinder& finder = game.GridControl().MoveFinder();
    const int count = finder.CountAvailableMoves();
    if (count == 0) throw std::logic_error("The bench's board has no move");
    const rules::Move& move = finder.CountedMove(random.Range(0, count));
    // The points are taken before the command changes the board; nothing of the move is read after
    // that.
    const Point from = move.source->Position();
    const Point to = move.target->Position();
    // A move whose source and target are the same cell triggers the tile there instead of swapping
    // two.
    if (from == to) {
        game.RunCommand(rules::TriggerTileCommand(to.x, to.y));
    } else {
        game.RunCommand(rules::MoveCommand(from.x, from.y, to.x, to.y));
    }
    // The next call counts moves again, and needs a board that has settled for it.
    game.StepUntilIdle();
}

std::string PlayRandomGames(const RuleData& data, const std::shared_ptr<const LevelConfiguration>& level, int games) {
    FNVHash32 signature;
    // One seed drives both the rules and the choice of moves, so a game repeats exactly. The order
    // of the seeds matters too, as the hash takes the end states one after another.
    for (int seed = 1; seed <= games; ++seed) {
        rules::Gamelogic game(data.Configure(level, seed));
        GameRandom random(seed);
        StartLevel(game);
        for (int move = 0; move < MOVES_PER_GAME; ++move) PlayRandomMove(game, random);
        signature.InputInt(game.GetCurrentStateHash());
    }
    return fmt::format("{:08x}", static_cast<std::uint32_t>(signature.Value()));
}

}  // namespace

void BenchResult::Describe(Fields<BenchResult>& fields) {
    FIELD(movesPerSecond);
    FIELD(signature);
}

BenchResult RunBench(const RuleData& data, int games, int threads) {
    const std::shared_ptr<const LevelConfiguration> level = PlainLevel(data);
    // Declared after the level, the pool is destroyed before it; the tasks hold the level by
    // reference.
    TaskPool tasks(threads);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::shared_future<std::string>> signatures;
    for (int thread = 0; thread < threads; ++thread) {
        signatures.push_back(tasks.Run([&] { return PlayRandomGames(data, level, games); }));
    }
    for (const auto& signature : signatures) {
        // get() also rethrows here what a game threw on its thread.
        if (signature.get() != signatures.front().get()) throw std::logic_error("The threads played different games");
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Four threads with 400 games each make 4 * 400 * 100 = 160,000 moves, which is 80,000 a
    // second if they take two seconds. The product is a double from its first factor on, since the
    // largest arguments would overflow an int.
    const double moves = static_cast<double>(threads) * games * MOVES_PER_GAME;
    return {static_cast<std::int64_t>(moves / elapsed.count()), signatures.front().get()};
}

}  // namespace quillby::sim
