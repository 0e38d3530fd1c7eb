/*
 * Drives the cheat popups through a booted game and checks what they do to the running session.
 * Each test boots to the world with cheats on, and those of the level cheats then enter a level
 * before opening the popup. A popup call only starts a change, so the tests step a frame or wait
 * with Reach before they read the session, the saga progress or the popup again. The level select
 * tests start from the world and check the list of buttons, then what a choice starts.
 */
#include <gmock/gmock.h>
#include "game/backend/player.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"
#include "tests/support/game/game_test.h"

#include "base/crypto.h"
#include "base/files.h"
#include "game/level/input_log.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/session_configuration.h"
#include "tools/panels/cheats_level_select_popup.h"
#include "tools/panels/input_runner.h"
#include "tools/panels/level_cheats_popup.h"

namespace quillby::panels {
namespace {

class LevelPanels : public test::GameTest {
protected:
    // Looks the manager up on every call and dereferences it unchecked, so call it only once a
    // level scene is up.
    static game::GameStateManager& Session() { return *game::GameScene::Instance()->GameStateManager(); }
};

TEST_F(LevelPanels, LevelCheatsWinLoseAndStopTheClockWhileOpen) {
    BootToWorld({.cheats = true});
    BootToLevel(3, {.skipTutorials = true});
    ASSERT_TRUE(game::GameScene::Instance());
    // Meant to lie past the end of the list: the popup should then select the last configuration,
    // size - 1.
    GetPlayer().Data().localData.tobbinIndex = 99;
    Ref<LevelCheatsPopup> cheats = LevelCheatsPopup::Show();
    Step();
    ASSERT_TRUE(cheats);
    EXPECT_TRUE(game::GameTimeManager::GameClock()->IsPaused());
    EXPECT_EQ(cheats->SelectedTobbinConfiguration(), int(cheats->TobbinConfigurations().size()) - 1);
    EXPECT_EQ(cheats->Tag("seed"), fmt::format("Current seed: {}", Session().RandomSeed()));
    EXPECT_EQ(cheats->Tag("tobbinLabel"), "START TOBBIN");
    EXPECT_NE(cheats->DynamicTunerInfo().find("Enabled: "), std::string::npos);

    cheats->SeedInput() = "4242";
    cheats->SetSeed();
    EXPECT_EQ(cheats->Tag("seed"), "Current seed: 4242");
    // The board starts again once the turn is over, which needs the clock.
    cheats->Close();
    Step();
    EXPECT_FALSE(game::GameTimeManager::GameClock()->IsPaused());
    // Both conditions are needed: the old board may have ended its turn already, and the seed
    // alone does not tell that the new board has settled.
    Reach("the new board", [] { return Session().RandomSeed() == 4242 && Session().HasTurnEnded(); });

    cheats = LevelCheatsPopup::Show();
    Step();
    cheats->Lose();
    Step();
    // The Ref turns false once its popup is destroyed, so this shows that Lose closes the popup
    // without a call to Close.
    EXPECT_FALSE(cheats);
    EXPECT_FALSE(game::GameTimeManager::GameClock()->IsPaused());
    Reach("the loss", [] { return Session().Gamelogic()->IsLevelFailed(); });
}

TEST_F(LevelPanels, LevelCheatsWinTheLevel) {
    BootToWorld({.cheats = true});
    BootToLevel(2, {.skipTutorials = true});
    const int before = GetMetaGame().SagaProgress();
    LevelCheatsPopup::Show();
    Step();
    FindObjectOfType<LevelCheatsPopup>()->Win();
    Reach("the win", [] { return Session().HasLevelCompleted(); });
    EXPECT_FALSE(FindObjectOfType<LevelCheatsPopup>());
    // Not strictly greater: the check only rules out a win that lowers the progress.
    EXPECT_GE(GetMetaGame().SagaProgress(), before);
}

// A pasted log rebuilds the board from its own seed, whether it came as JSON, with blanks before it, or in base64; a
// text that is no log replays nothing and leaves the level as it was.
TEST_F(LevelPanels, LevelCheatsReplayAPastedInputLog) {
    BootToWorld({.cheats = true});
    BootToLevel(3, {.skipTutorials = true});
    Reach("the board", [] { return Session().HasTurnEnded(); });
    const auto logWithSeed = [](int seed) {
        game::InputLog log = Session().InputLog();
        // Copying the log copies only the pointer to its configuration, so the configuration is
        // cloned before the seed changes; otherwise the edit would reach the one that the
        // session's own log holds.
        log.sessionConfig = std::make_shared<SessionConfiguration>(*log.sessionConfig);
        log.sessionConfig->randomSeed = seed;
        log.inputs.clear();
        return ToJson(log);
    };
    // Each case has its own seed, so a replay that did nothing would show the previous one. The
    // last has no inputs key at all and must still replay.
    const struct {
        std::string text;
        int seed;
    } cases[] = {
        {"  \n " + logWithSeed(777), 777},
        {ToBase64(logWithSeed(778)), 778},
        {R"({"levelName": "no inputs", "sessionConfig": {"randomSeed": 779}})", 779},
    };
    for (const auto& [text, seed] : cases) {
        Ref<LevelCheatsPopup> cheats = LevelCheatsPopup::Show();
        Step();
        ASSERT_TRUE(cheats && cheats->Runner());
        cheats->Runner()->inputJson = text;
        cheats->ReplayInputLog();
        Step();
        EXPECT_FALSE(cheats) << seed;
        EXPECT_TRUE(Session().IsRunningInputs()) << seed;
        EXPECT_EQ(Session().RandomSeed(), seed);
        Reach("the replayed board", [] { return Session().HasTurnEnded(); });
    }

    const Ref<LevelCheatsPopup> cheats = LevelCheatsPopup::Show();
    Step();
    cheats->PrintInputLog();
    EXPECT_THAT(TryReadFile(game::Analytics::LevelInputsLogFile()).value_or(""),
                testing::HasSubstr(R"("randomSeed":779)"));
    // The second text is well-formed JSON, so its refusal has to come from what it holds. After
    // either one the popup stays open and the seed is still 779, from the last replay.
    for (const std::string text : {"not a log", R"({"sessionConfig": {}, "inputs": [{"command": {"command": 99}}]})"}) {
        cheats->Runner()->inputJson = text;
        EXPECT_ANY_THROW(cheats->ReplayInputLog()) << text;
        EXPECT_TRUE(cheats) << text;
        EXPECT_EQ(Session().RandomSeed(), 779) << text;
    }
    TakeErrors();
}

TEST_F(LevelPanels, LevelSelectListsAChapterToTheNextOnesFirstLevel) {
    BootToWorld({.cheats = true});
    std::vector<int> clicked;
    // With playLevel off a choice only reaches the callback, which is why no game scene may exist
    // at the end.
    const Ref<CheatsLevelSelectPopup> select = CheatsLevelSelectPopup::Show(
        {.playLevel = false, .onLevelClicked = [&clicked](int levelId) { clicked.push_back(levelId); }});
    Step();
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const int first = progression.chapterOrder.front();
    // The list runs one level past the chapter: an end progress of 10 would give 11 buttons and
    // the title [1-11]. Ids count from 0 and labels from 1, so the last button has id 10 and
    // number 11.
    const int length = progression.GetChapterEndProgress(first);
    ASSERT_EQ(select->SelectedChapterId(), first);
    ASSERT_EQ(select->ActiveLevelButtons().size(), std::size_t(length + 1));
    EXPECT_EQ(select->ActiveLevelButtons().front()->levelNumber, "1.");
    EXPECT_EQ(select->ActiveLevelButtons().back()->levelId, LevelId::Make(1, length));
    EXPECT_EQ(select->TableOf(first).tableName, fmt::format("Chapter {} [1-{}]", first, length + 1));
    EXPECT_EQ(select->TableOf(first).children, select->ActiveLevelButtons());

    // Selecting the open chapter again closes it, and 0 then stands for no selection.
    select->ChapterSelected(first);
    EXPECT_EQ(select->SelectedChapterId(), 0);
    EXPECT_TRUE(select->ActiveLevelButtons().empty());
    EXPECT_TRUE(select->TableOf(first).children.empty());

    // Another chapter's table takes the same buttons, and makes only those that it lacks.
    const int second = progression.chapterOrder.at(1);
    const int secondLength = progression.GetChapterEndProgress(second);
    select->ChapterSelected(second);
    // With end progresses of 10 and 15, the first table makes 11 buttons and the second adds 5, so
    // 16 in all and not 27.
    EXPECT_EQ(select->LevelButtonsMade(), std::max(length, secondLength) + 1);
    EXPECT_EQ(select->ActiveLevelButtons().front()->levelNumber, fmt::format("{}.", length + 1));
    EXPECT_TRUE(select->TableOf(first).children.empty());
    EXPECT_EQ(select->TableOf(second).children.size(), std::size_t(secondLength + 1));

    select->ChapterSelected(first);
    select->PlayLevel(first, select->ActiveLevelButtons()[4]->levelId);
    Step();
    EXPECT_EQ(clicked, std::vector<int>{LevelId::Make(1, 4)});
    EXPECT_FALSE(select);
    EXPECT_FALSE(game::GameScene::Instance());
}

TEST_F(LevelPanels, LevelSelectPlaysALevelOutsideTheProgress) {
    BootToWorld({.cheats = true});
    const int progress = GetMetaGame().SagaProgress();
    const Ref<CheatsLevelSelectPopup> select = CheatsLevelSelectPopup::Show();
    Step();
    select->PlayLevel(select->SelectedChapterId(), LevelId::Make(1, 6));
    Reach("the level", [] {
        // The order matters: Session() dereferences the scene and its manager, so both are tested
        // before it is called.
        return game::GameScene::Instance() && game::GameScene::Instance()->GameStateManager() && Session().Gamelogic();
    });
    EXPECT_EQ(GetMetaGame().SagaProgress(), progress);
}

}  // namespace
}  // namespace quillby::panels
