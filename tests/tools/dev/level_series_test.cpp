#include "tools/dev/level_series.h"

#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scenes/world_scene.h"
#include "tests/support/game/game_test.h"

namespace quillby::dev {
namespace {

using namespace game;

class Series : public test::GameTest {};

// Every level of the series is opened from the map and ends back on it; a lost level is the player's next level still,
// so it is played again, and a win moves the story on to the next.
TEST_F(Series, PlaysThePlayersNextLevelFromTheMapAndALostOneAgain) {
    BootToSplash();
    const Ref<LevelSeries> series = LevelSeries::Start(3, false);
    for (const bool wins : {false, true, true}) {
        Reach("the map", [] { return WorldScene::Instance() && !GameScene::Instance(); });
        Reach("a level from the map", [] {
            const Ref<GameScene> scene = GameScene::Instance();
            return scene && scene->GetGameStateManager() && scene->GetGameStateManager()->IsLevelLoaded();
        });
        GameStateManager& session = *GameScene::Instance()->GetGameStateManager();
        session.SetTobbinEnabled(false);
        if (wins) {
            session.CheatWin();
        } else {
            session.CheatLose();
        }
    }
    Reach("the end of the series on the map", [&] { return series->IsOver(); }, 120);
    EXPECT_TRUE(WorldScene::Instance());
    EXPECT_FALSE(GameScene::Instance());
    ASSERT_EQ(series->Results().size(), 3u);
    const std::vector<std::pair<int, bool>> expected{{1, false}, {1, true}, {2, true}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(series->Results()[i].number, expected[i].first) << i;
        EXPECT_EQ(series->Results()[i].isWon, expected[i].second) << i;
        EXPECT_GT(series->Results()[i].usedBytes, 0) << i;
    }
}

}  // namespace
}  // namespace quillby::dev
