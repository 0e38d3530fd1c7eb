/*
 * Checks the benchmark runner in two ways. Its figures and report text are worked out from fixed
 * input with no game booted, so exact values can be compared. A whole run is then played in a
 * booted game: the runner opens the levels, while the test ends each one, first lost and then won,
 * and watches the list of results grow until the results popup is closed and the map is back.
 */
#include "tools/dev/performance_benchmark.h"

#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "tests/support/game/game_test.h"
#include "tools/panels/debug_popups.h"

namespace quillby::dev {
namespace {

using namespace game;

using Runner = PerformanceBenchmarkRunner;

// With an even count the median is the mean of the two middle samples: 5, 0, 3, 0 sorts to 0, 0,
// 3, 5, so it is (0 + 3) / 2 = 1.5, and the average is 8 / 4 = 2. A phase without samples gives
// default figures.
TEST(BenchmarkFigures, SummariseTheSamplesOfAPhase) {
    EXPECT_EQ(Runner::StatsOf({}), Runner::Stats{});
    EXPECT_EQ(Runner::StatsOf({5, 0, 3, 0}), (Runner::Stats{.min = 0, .max = 5, .average = 2, .median = 1.5f}));
    EXPECT_EQ(Runner::StatsOf({7, 1, 4}), (Runner::Stats{.min = 1, .max = 7, .average = 4, .median = 4}));
}

// Figures that a run leaves out print as 0.0, for a failed run too, so each seed takes the same
// five lines under its heading.
TEST(BenchmarkFigures, NameEachLevelOnceAboveItsSeeds) {
    const Runner::Stats stats{.min = 1, .max = 3, .average = 2, .median = 2.5f};
    const std::string report = Runner::ReportText({
        {.levelName = "Level 13", .seed = 1, .loadTime = 0.3f, .levelFps = stats},
        {.levelName = "Level 13", .seed = 2, .isFailed = true},
        {.levelName = "Level 16", .seed = 1},
    });
    EXPECT_EQ(report,
              "  * Level: Level 13\n"
              "    - Seed: 1\n"
              "      - Load time: 0.3\n"
              "      - Level FPS: 2.0 (1.0-3.0, median: 2.5)\n"
              "      - Level Instantiations: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Completion FPS: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Completion Instantiations: 0.0 (0.0-0.0, median: 0.0)\n"
              "    - Seed: 2 (failed)\n"
              "      - Load time: 0.0\n"
              "      - Level FPS: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Level Instantiations: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Completion FPS: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Completion Instantiations: 0.0 (0.0-0.0, median: 0.0)\n"
              "  * Level: Level 16\n"
              "    - Seed: 1\n"
              "      - Load time: 0.0\n"
              "      - Level FPS: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Level Instantiations: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Completion FPS: 0.0 (0.0-0.0, median: 0.0)\n"
              "      - Completion Instantiations: 0.0 (0.0-0.0, median: 0.0)\n");
}

class Benchmark : public test::GameTest {};

// A lost level goes down as failed, and the next run goes on. The results stay over the last level until they are
// closed; then the map opens again and the runner is gone.
TEST_F(Benchmark, RecordsALostLevelAsFailedAndGoesOnToTheMap) {
    BootToWorld({.cheats = true});
    const Ref<Runner> runner = Runner::Start({.levels = {13}, .seeds = {1, 2}});
    for (const bool wins : {false, true}) {
        // The level just lost may still be up when the second wait begins, so the wait asks for a
        // scene other than this one; otherwise the test could end the same level twice.
        const Ref<game::GameScene> previous = game::GameScene::Instance();
        Reach("the level", [&] {
            const Ref<game::GameScene> scene = game::GameScene::Instance();
            return scene && scene != previous && scene->GameStateManager()->IsLevelLoaded();
        });
        game::GameStateManager& session = *game::GameScene::Instance()->GameStateManager();
        session.SetTobbinEnabled(false);
        if (wins) {
            session.CheatWin();
        } else {
            session.CheatLose();
        }
        // Seed 1 is the lost run and seed 2 the won one, so the list must hold one result after
        // the first pass and two after the second.
        Reach("the end of the run", [&] { return runner->Results().size() == (wins ? 2u : 1u); }, 120);
    }
    Reach("the report", [&] { return runner->IsOver(); });
    ASSERT_EQ(runner->Results().size(), 2u);
    EXPECT_TRUE(runner->Results()[0].isFailed);
    EXPECT_FALSE(runner->Results()[1].isFailed);
    EXPECT_EQ(runner->Results()[1].seed, 2);
    EXPECT_GT(runner->Results()[1].loadTime, 0);
    EXPECT_GT(runner->Results()[1].levelFps.max, 0);

    Step(5);
    const std::vector<Ref<panels::DebugPopup>> popups = FindObjectsOfType<panels::DebugPopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Title(), "Results");
    EXPECT_TRUE(GameScene::Instance()) << "the map waits for the results to be read";
    EXPECT_TRUE(runner);
    popups[0]->ConfirmClicked();
    Reach("the map", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    // A Ref tests false once its object is gone, which is how the runner's end is seen here.
    EXPECT_FALSE(runner);
}

}  // namespace
}  // namespace quillby::dev
