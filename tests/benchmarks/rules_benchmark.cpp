/*
 * Times the rules without any graphics: setting up a game from a configuration, and playing whole
 * games of random moves on it. Both use the same 9 x 9 board of '?' cells with 30 turns.
 */
#include <benchmark/benchmark.h>

#include "shared/rules/finders/move_finder.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;

constexpr int MOVES_PER_LEVEL = 30;

ConfigurationSnapshot PlainLevel() {
    std::string rows(9, '?');
    for (int row = 1; row < 9; ++row) rows += "/" + std::string(9, '?');
    return TestLevel(rows).Turns(MOVES_PER_LEVEL).Snapshot();
}

void LoadLevel(benchmark::State& state) {
    const ConfigurationSnapshot configuration = PlainLevel();
    // Reading MovesLeft gives DoNotOptimize a result that depends on the finished game.
    for (auto _ : state) benchmark::DoNotOptimize(Gamelogic(configuration).MovesLeft());
}
BENCHMARK(LoadLevel);

// Whole levels of random legal moves, each found and then resolved until the board is idle.
void RandomMoves(benchmark::State& state) {
    const ConfigurationSnapshot configuration = PlainLevel();
    // Seeded once outside the loop: successive levels differ, yet the same sequence comes back on
    // each run.
    GameRandom random(1);
    std::vector<Move> moves;
    for (auto _ : state) {
        Gamelogic logic(configuration);
        while (!logic.IsLevelFailed()) {
            moves.clear();
            logic.GridControl().MoveFinder().FindAvailableMoves(moves);
            logic.RunCommand(CommandFor(moves[random.Range(0, Count(moves))]));
            while (!logic.Step()) {
            }
        }
    }
    // Counts each level as 30 moves, so the rate reads as moves per second.
    state.SetItemsProcessed(state.iterations() * MOVES_PER_LEVEL);
}
BENCHMARK(RandomMoves);

}  // namespace
}  // namespace quillby::test
