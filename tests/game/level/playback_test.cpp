// The playback of reports that the board cannot show as asked: a booster whose view is gone, a power-up without its
// data, a hit inside a consumption, a tile that falls out of sight. Each still plays what it holds, gives its actions
// back, and leaves the board ready for the next move. The trees are reported here as the rules report them. And a
// level that the map did not enter ends like any other.

#include "game/board_view/views/tile_view.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/popups/out_of_moves_popup.h"
#include "game/level_ui/running_level.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "shared/meta/meta_game.h"
#include "tests/game/level/playback_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Playback, ABoosterWhoseViewIsGoneStillPlaysItsStepsAndLetsThePlayerMove) {
    const Ref<TileView> target = TileAt({4, 4});
    ASSERT_TRUE(target);
    Report([] { Reports().BoosterChain(BoosterType::Bomb, BoosterCombinations::None); },
           [&] {
               for (const int step : {0, 2}) {
                   Report([&] { Reports().BoosterStep(NO_VIEW, step); },
                          [&] {
                              Report(
                                  [&] { Reports().BoosterHit(NO_VIEW, BoosterType::Bomb, target->Position(), true); },
                                  [&] { ReportDamage(*target); });
                          });
               }
           });
    EXPECT_TRUE(Handler().HasUpcomingBoosterHits());

    Play();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(fmt::format("Booster view missing: {}", NO_VIEW))));
    EXPECT_FALSE(Handler().HasUpcomingBoosterHits());
    EXPECT_THAT(Handler().Leftovers(), IsEmpty());
    ReachTurn();
}

TEST_F(Playback, APowerUpEndsItsActivationWithOrWithoutItsData) {
    const struct {
        PowerUpType type;
        bool hasData;
    } cases[] = {{PowerUpType::Hammer, true}, {PowerUpType::None, false}};
    for (const auto& [type, hasData] : cases) {
        const Ref<TileView> target = TileAt({3, 3});
        ASSERT_TRUE(target);
        Report([&] { Reports().PowerUpActivated(type, target->Position().x, target->Position().y); },
               [&] { ReportDamage(*target); });
        EXPECT_TRUE(Handler().HasUpcomingPowerUpActivations()) << NameOf(type);

        Play();
        if (hasData) {
            EXPECT_THAT(TakeErrors(), IsEmpty()) << NameOf(type);
        } else {
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Missing power-up data"))) << NameOf(type);
        }
        EXPECT_FALSE(Handler().HasUpcomingPowerUpActivations()) << NameOf(type);
        EXPECT_THAT(Handler().Leftovers(), IsEmpty()) << NameOf(type);
        ReachTurn();
    }
}

// A piece flies into another, which takes the hit on its arrival, out of turn. A later hit on the same piece then
// does not wait for the first. (Pooled actions come back in turn, so a hit on a third piece takes the first hit's
// place, and the later one is another action.)
TEST_F(Playback, AHitOnAConsumerLeavesTheTurnToTheNextHit) {
    const Ref<TileView> consumed = TileAt({2, 2});
    const Ref<TileView> consumer = TileAt({5, 5});
    const Ref<TileView> third = TileAt({4, 4});
    ASSERT_TRUE(consumed && consumer && third);
    Report([] { Reports().GroupActions(); },
           [&] {
               Report([&] { Reports().TileConsumed(consumed->id, consumer->id); }, [&] { ReportDamage(*consumer); });
               Report([&] { Reports().TileCollected(consumed->id, 0, 0); });
           });
    Play();

    ReportDamage(*third);
    ReportDamage(*consumer);
    Play();
    EXPECT_THAT(Handler().Leftovers(), IsEmpty());
    ReachTurn();
}

// A piece is made in one branch of a step and hit in another, which comes to it first: the hit waits for the piece
// however long the first branch takes. Here the piece is a pre-game booster, whose arrival takes longer than a moment;
// in a slow window a booster's steps stretch as long before they free a piece from its frame.
TEST_F(Playback, AHitWaitsForAPieceThatAnotherBranchIsStillToMake) {
    const Ref<TileView> replaced = TileAt({4, 4});
    ASSERT_TRUE(replaced);
    const int replacedId = replaced->id;
    Report([] { Reports().GroupActions(); },
           [&] {
               Report([] { Reports().PreGameBoosterCreated("PreGameBoosterBomb", 0); },
                      [&] {
                          Report([&] { Reports().TileReplaced(replacedId); });
                          Report([&] {
                              Reports().TileCreated(NO_VIEW, GroupedTileType(TileType::BoosterBomb), TileType::None,
                                                    MatchGroup::None, 1, {4, 4}, 0, 0, false);
                          });
                      });
               Report([] { Reports().TileDamaged(NO_VIEW, 1, MatchGroup::None, 0, 0); });
           });
    Report([&] { Reports().GridObjectDisposed(replacedId); });
    Play();
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_TRUE(Board().GetGridObjectView<TileView>(NO_VIEW));
    EXPECT_THAT(Handler().Leftovers(), IsEmpty());
}

// A board taller than the screen, whose upper rows are out of sight.
class SlidingBoardPlayback : public Playback {
protected:
    SlidingBoardPlayback() : Playback(19) {}
};

// What happens to a tile on the cells of its fall happens in order, even when the fall is out of sight and so not
// shown.
TEST_F(SlidingBoardPlayback, ATileThatFallsOutOfSightStillPlaysWhatHappensOnItsWay) {
    std::vector<Ref<TileView>> hidden;
    for (const Ref<TileView>& tile : Board().GetGridObjectViews<TileView>()) {
        if (Board().IsOffScreen(tile->Position())) hidden.push_back(tile);
    }
    ASSERT_GE(hidden.size(), 2u);
    const Ref<TileView> tile = hidden[0];
    const Point home = tile->Position();
    const Point onTheWay = hidden[1]->Position();

    Report([] { Reports().CascadeStarted(); },
           [&] {
               for (const auto& [cell, value] : {std::pair{onTheWay, 5}, std::pair{home, 7}}) {
                   Report([] { Reports().CascadeStep(); },
                          [&] {
                              Report([&] { Reports().TileCascaded(tile->id, cell); });
                              Report([&] { Reports().GridObjectObjectiveValueChanged(tile->id, value); });
                          });
               }
           });
    Play();
    EXPECT_EQ(tile->Position(), home);
    EXPECT_EQ(tile->ObjectiveValue(), 7);
    EXPECT_EQ(Handler().UpcomingCascadeSteps(), 0);
    EXPECT_THAT(Handler().Leftovers(), IsEmpty());
    ReachTurn();
    EXPECT_THAT(Board().LockedTiles(), IsEmpty());
}

// A level entered for no reason of the map's: however it ends, it goes back to the map and counts for nothing.
TEST_F(Playback, ALevelEnteredWithoutAFlowGoesBackToTheMapHoweverItEnds) {
    GameScene::Data flowless = GameScene::Instance()->SceneData();
    flowless.levelData.levelFlow = nullptr;
    const int progress = GetMetaGame().State().sagaProgress;

    const struct {
        const char* way;
        std::function<void(GameStateManager&)> end;
    } cases[] = {
        {"won", [](GameStateManager& session) { session.CheatWin(); }},
        {"given up",
         [this](GameStateManager& session) {
             session.CheatLose();
             Reach("the offer of moves", [] { return PopupHost::IsOpen<OutOfMovesPopup>(); });
             Wait(0.6);
             PopupHost::Get<OutOfMovesPopup>()->GiveUp();
         }},
        {"left",
         [this](GameStateManager& session) {
             session.ExitLevel();
             Reach("the question whether to leave", [] { return PopupHost::IsOpen<LevelExitPopup>(); });
             Wait(0.6);
             PopupHost::Get<LevelExitPopup>()->GiveUp();
         }},
    };
    for (const auto& [way, end] : cases) {
        SceneManager::LoadScene<GameScene>(flowless);
        Reach("the level without a flow", [] { return GameScene::Instance() && !GameScene::Instance()->LevelFlow(); });
        ReachTurn();

        end(*RunningSession());
        Reach("the map",
              [] { return SceneManager::IsIn<WorldScene>() && !SceneManager::Instance()->IsChangingScene(); });
        EXPECT_EQ(GetMetaGame().State().sagaProgress, progress) << way;
    }
}

}  // namespace
}  // namespace quillby::game
