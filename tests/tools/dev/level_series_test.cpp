#include "tools/dev/level_series.h"

#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/popups/force_update_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/widgets/message_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::dev {
namespace {

using namespace game;

class Series : public test::GameTest {
protected:
    // A level on screen that the test has not ended yet.
    Ref<GameStateManager> NextLevel() {
        const Ref<GameScene> scene = GameScene::Instance();
        const Ref<GameStateManager> session = scene ? scene->GameStateManager() : nullptr;
        return session && session->IsLevelLoaded() && session != m_ended ? session : nullptr;
    }

    // Ends every level that the series opens at once, won, until it is over.
    void WinUntilOver(const Ref<LevelSeries>& series, double seconds) {
        Reach(
            "the end of the series",
            [&] {
                if (const Ref<GameStateManager> session = NextLevel()) {
                    m_ended = session;
                    session->SetTobbinEnabled(false);
                    session->CheatWin();
                }
                return series->IsOver();
            },
            seconds);
    }

    // On the map of that case, as a player who has won every level of it but the last few.
    void StartNearTheEndOfCase(int chapterNumber, int levelsLeft) {
        meta::MetaGame& metaGame = GetMetaGame();
        metaGame.Cheats().SetChapterProgress(chapterNumber);
        const ProgressionConfiguration& progression = metaGame.Progression();
        const int chapterId = progression.GetChapterId(chapterNumber);
        metaGame.Cheats().SetLevelProgress(progression.GetChapterEndProgress(chapterId) - levelsLeft);
        ReloadTheMap();
    }

    void ReloadTheMap() {
        SceneManager::LoadScene<WorldScene>();
        Reach("the map", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    }

    void PlaysTwoLevelsAfterTheStory(bool hasSecrets) {
        BootToWorld({.cheats = true});
        ArriveOnTheMap();
        GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = hasSecrets;
        GetMetaGame().Cheats().SetChapterProgress(99);
        ReloadTheMap();
        ASSERT_TRUE(GetMetaGame().IsEndOfContent());
        const Ref<LevelSeries> series = LevelSeries::Start(2, false);
        WinUntilOver(series, 600);
        EXPECT_FALSE(series->HasFailed());
        ASSERT_EQ(series->Results().size(), 2u);
        for (const LevelSeries::Played& played : series->Results()) EXPECT_EQ(played.isSecrets, hasSecrets);
        EXPECT_EQ(series->Replays(), hasSecrets ? 0 : 2);
        if (!hasSecrets) {
            EXPECT_EQ(series->Results()[0].number, 1);
            EXPECT_EQ(series->Results()[1].number, 2);
        }
    }

    Ref<GameStateManager> m_ended;
};

// Every level of the series is opened from the map and ends back on it; a lost level is the player's next level still,
// so it is played again, and a win moves the story on to the next.
TEST_F(Series, PlaysThePlayersNextLevelFromTheMapAndALostOneAgain) {
    BootToSplash();
    const Ref<LevelSeries> series = LevelSeries::Start(3, false);
    for (const bool wins : {false, true, true}) {
        Reach("a level from the map", [&] { return NextLevel() != nullptr; });
        m_ended = NextLevel();
        m_ended->SetTobbinEnabled(false);
        if (wins) {
            m_ended->CheatWin();
        } else {
            m_ended->CheatLose();
        }
    }
    Reach("the end of the series on the map", [&] { return series->IsOver(); }, 120);
    EXPECT_FALSE(series->HasFailed());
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

// What the first screen tells over its play button, as that the device keeps nothing, is answered on the way to the
// map.
TEST_F(Series, AnswersWhatTheFirstScreenTellsOverItsPlayButton) {
    BootToSplash();
    MessagePopup::Show(MessagePopup::Message::SaveError);
    const Ref<LevelSeries> series = LevelSeries::Start(1, false);
    WinUntilOver(series, 120);
    EXPECT_FALSE(series->HasFailed());
    EXPECT_EQ(series->Results().size(), 1u);
    LevelSeries::ReportUnfinished();
    EXPECT_FALSE(series->HasFailed());
}

// A game that leaves before the series has played its levels fails the series, which says where it stood: here the
// back key, which answers a popup with nothing to press and on the first screen leaves the game.
TEST_F(Series, FailsWhenTheGameQuitsBeforeItsLevelsArePlayed) {
    BootToSplash();
    PopupHost::Show<ForceUpdatePopup>();
    const Ref<LevelSeries> series = LevelSeries::Start(1, false);
    Reach("the game quitting", [] { return Application::Current().IsQuitRequested(); }, 60);
    EXPECT_FALSE(series->IsOver());
    LevelSeries::ReportUnfinished();
    EXPECT_TRUE(series->IsOver());
    EXPECT_TRUE(series->HasFailed());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::AllOf(
                                  testing::StartsWith("--levels ended after 0 of 1 levels, as the game quit: "),
                                  testing::HasSubstr("under ForceUpdatePopup"))));
}

// The last levels of a case, its culprit, its arrest and its conclusion are played from their own quests, and the
// series goes on in the next case with the levels that follow, as a player's would.
TEST_F(Series, GoesThroughACasesEndIntoTheNextCase) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    StartNearTheEndOfCase(2, 2);
    const int first = GetMetaGame().CurrentLevelNumber();
    const Ref<LevelSeries> series = LevelSeries::Start(4, false);
    WinUntilOver(series, 3600);
    EXPECT_FALSE(series->HasFailed());
    EXPECT_TRUE(GetMetaGame().IsChapterCompleted(GetMetaGame().Progression().GetChapterId(2)));
    EXPECT_EQ(GetMetaGame().ChapterProgress(), 3);
    ASSERT_EQ(series->Results().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(series->Results()[i].number, first + i) << i;
    EXPECT_EQ(series->Replays(), 0);
}

// After the story the series goes on with what the map offers: the Secrets weeks, or, without them, nothing, when the
// story's levels are played again from the first. Either way it ends after as many levels as it was asked for.
TEST_F(Series, GoesOnIntoTheSecretsWeeksAfterTheStory) {
    PlaysTwoLevelsAfterTheStory(true);
}

TEST_F(Series, ReplaysTheStoryFromTheFirstLevelWhenTheMapOffersNothingAfterIt) {
    PlaysTwoLevelsAfterTheStory(false);
}

}  // namespace
}  // namespace quillby::dev
