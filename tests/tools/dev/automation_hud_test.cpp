#include "tools/dev/automation_hud.h"

#include <filesystem>

#include "framework/input/device_info.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/level/game_scene.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "tests/support/game/game_test.h"

namespace quillby::dev {
namespace {

using namespace game;

using Decision = TobbinAutomationHUD::Decision;

class AutomationHUD : public test::GameTest {
protected:
    static Path Outcome(std::string_view file) { return DeviceInfo::PersistentDataPath().string() + std::string(file); }

    static TobbinAutomationHUD::Config FixedLevel() {
        TobbinAutomationHUD::Config config = TobbinAutomationHUD::Configs().front();
        config.name = "Grind";
        config.fixedLevelId = 13;
        config.endCondition = TobbinAutomationHUD::EndCondition::None;
        return config;
    }
};

TEST_F(AutomationHUD, ForgetsAnEarlierRunsOutcomeAtWake) {
    BootToSplash({.cheats = true});
    WriteFile(Outcome(TobbinAutomationHUD::SUCCESS_FILE), "Quick");
    WriteFile(Outcome(TobbinAutomationHUD::ERROR_FILE), "Could not send error log");
    ASSERT_TRUE(TobbinAutomationHUD::Succeeded() || std::filesystem::exists(Outcome(TobbinAutomationHUD::ERROR_FILE)));

    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::SUCCESS_FILE)));
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::ERROR_FILE)));
    EXPECT_FALSE(TobbinAutomationHUD::Succeeded());
    EXPECT_EQ(TobbinAutomationHUD::Instance(), hud);
    EXPECT_EQ(game::DeveloperHooks::Get().automation, Ref<game::IAutomation>(hud));

    hud->Stop();
    Step();
    EXPECT_FALSE(TobbinAutomationHUD::Instance());
    EXPECT_FALSE(game::DeveloperHooks::Get().automation);
}

// With no console to send the log, the run still leaves its error file and the screen, pauses and ends.
TEST_F(AutomationHUD, LeavesTheErrorFileAndQuitsWithoutAConsole) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({.quitsWhenDone = true});
    hud->ConfigChanged(1);
    Log::Error("Broken on purpose");
    EXPECT_TRUE(hud->IsPaused());
    EXPECT_EQ(ReadFile(Outcome(TobbinAutomationHUD::ERROR_FILE)), TobbinAutomationHUD::COULD_NOT_SEND);
    EXPECT_TRUE(std::filesystem::exists(Outcome(TobbinAutomationHUD::SCREENSHOT_FILE)));
    EXPECT_FALSE(TobbinAutomationHUD::Succeeded());

    // A second error in the same pause writes nothing new.
    std::filesystem::remove(Outcome(TobbinAutomationHUD::ERROR_FILE));
    Log::Error("Broken again");
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::ERROR_FILE)));
    Reach("the end of the run", [&] { return hud->HasQuit(); }, 10);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(
                    "Broken on purpose", testing::StartsWith("Automation encountered an error: Broken on purpose\n"),
                    "Broken again", testing::StartsWith("Automation encountered an error: Broken again\n")));
}

TEST_F(AutomationHUD, WaitsForAConfigurationAndTakesTheNamedOne) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    EXPECT_EQ(hud->Decide(), Decision::Wait);
    // The run's clock goes from the start, whether a configuration has been chosen yet or not.
    Wait(1);
    EXPECT_GE(hud->TimeElapsed(), 0.9);
    EXPECT_EQ(hud->Presses(), 0);
    hud->ConfigChanged(0);
    EXPECT_FALSE(hud->CurrentConfig());
    hud->ConfigChanged(3);
    EXPECT_FALSE(hud->CurrentConfig());
    hud->ConfigChanged(2);
    ASSERT_TRUE(hud->CurrentConfig());
    EXPECT_EQ(hud->CurrentConfig()->name, "Playthrough");
    EXPECT_FALSE(hud->BlockEvents());
    hud->ConfigChanged(1);
    EXPECT_TRUE(hud->BlockEvents());
    EXPECT_FALSE(hud->IsFixedLevel());
}

// A fixed level starts through the map's flow, which the splash has not got: there the run presses on.
TEST_F(AutomationHUD, PressesOnForAFixedLevelOutsideTheMap) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->SetConfig(FixedLevel());
    EXPECT_TRUE(hud->IsFixedLevel());
    EXPECT_EQ(hud->Decide(), Decision::Press);
}

TEST_F(AutomationHUD, StartsAFixedLevelFromTheMapAtRest) {
    BootToWorld({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->SetConfig(FixedLevel());
    Reach("the map at rest", [] { return !game::WorldScene::Instance()->IsEntryFlow() && PopupHost::Empty(); });
    EXPECT_EQ(hud->Decide(), Decision::StartFixedLevel);
}

// The map tells the run which quest it chose: the quest whose level it then wins.
TEST_F(AutomationHUD, KnowsWhichQuestItPlays) {
    BootToWorld({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    EXPECT_FALSE(hud->ActiveQuest());
    hud->ConfigChanged(1);
    Reach("a quest's level", [] { return SceneManager::IsIn<game::GameScene>(); }, 120);
    ASSERT_TRUE(hud->ActiveQuest());
    const int quest = hud->ActiveQuest()->id;
    EXPECT_FALSE(GetMetaGame().HasCompletedQuest(quest));
    Reach("the quest done", [&] { return GetMetaGame().HasCompletedQuest(quest); }, 120);
}

// A run that starts over at its end takes the player back to the first chapter, with the lessons and the intro to
// see again, and plays on instead of ending.
TEST_F(AutomationHUD, StartsOverAtTheEndOfTheContentWhenToldTo) {
    BootToWorld({.cheats = true});
    GetPlayer().Data().localData.tutorialNamesShown.insert("match");
    GetMetaGame().Cheats().SetChapterProgress(99);
    ASSERT_TRUE(GetMetaGame().IsEndOfContent());
    SceneManager::LoadScene<game::WorldScene>();
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({.quitsWhenDone = true});
    TobbinAutomationHUD::Config config = TobbinAutomationHUD::Configs().front();
    config.resetProrgressOnEnd = true;
    hud->SetConfig(config);

    Reach("the run's end", [&] { return hud->Restarts() == 1; }, 120);
    EXPECT_FALSE(GetMetaGame().IsEndOfContent());
    EXPECT_EQ(GetMetaGame().ChapterProgress(), 1);
    EXPECT_EQ(GetMetaGame().LevelProgress(), 0);
    EXPECT_TRUE(GetPlayer().Data().localData.tutorialNamesShown.empty());
    EXPECT_FALSE(GetPlayer().Data().localData.hasSeenIntro);
    EXPECT_FALSE(hud->IsPaused());
    Reach("the map again", [] { return game::WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    Wait(3);
    EXPECT_FALSE(hud->HasQuit());
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::SUCCESS_FILE)));
    EXPECT_EQ(hud->Restarts(), 1);
}

// The copy that the run keeps of the player's state is made from the live state, which already holds the operation
// that made it needed: the operation counts once, and the two states agree.
TEST_F(AutomationHUD, ReplaysEachOperationOnItsCopyOnce) {
    BootToWorld({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->SetMetaGameOperationValidationEnabled(true);
    ASSERT_FALSE(hud->ValidationState());
    const int errors = Log::ErrorCount();
    const int64_t coins = GetMetaGame().GetConsumables(ConsumableType::Coins);
    GetMetaGame().GainConsumables(ConsumableType::Coins, 100, ConsumableGainType::Free);
    ASSERT_TRUE(hud->ValidationState());
    EXPECT_EQ(hud->ValidationState()->GetAmount(ConsumableType::Coins), coins + 100);
    GetMetaGame().GainConsumables(ConsumableType::Coins, 50, ConsumableGainType::Free);
    EXPECT_EQ(hud->ValidationState()->GetAmount(ConsumableType::Coins), coins + 150);
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_FALSE(hud->IsPaused());

    // Nothing is replayed while the check is off.
    hud->SetMetaGameOperationValidationEnabled(false);
    GetMetaGame().GainConsumables(ConsumableType::Coins, 1, ConsumableGainType::Free);
    EXPECT_EQ(hud->ValidationState()->GetAmount(ConsumableType::Coins), coins + 150);
}

// The server hands out some bundles by itself, as the day's login reward, a purchase or the prize of an ended event,
// and they reach the game with its answer and no operation: the copy takes them up, so claiming one agrees.
TEST_F(AutomationHUD, TakesUpWhatTheServerHandsOut) {
    BootToWorld({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->SetMetaGameOperationValidationEnabled(true);
    GetMetaGame().GainConsumables(ConsumableType::Coins, 1, ConsumableGainType::Free);
    ASSERT_TRUE(hud->ValidationState());
    TakeErrors();

    const ItemBundle login{.id = "DailyLoginWeekly9-9",
                           .source = ItemBundle::SourceType::DailyLoginWeekly,
                           .sourceId = "DailyLoginWeekly-9-9",
                           .consumables = {{"Coins", 50}}};
    const ItemBundle bought{.id = "CoinsPack",
                            .source = ItemBundle::SourceType::HardIAP,
                            .sourceId = "order-1",
                            .consumables = {{"Coins", 700}}};
    Servers().gameServer.EditState(GetPlayer().UserId(), [&](meta::MetaGameSyncedSaveData& state) {
        state.bundles.push_back(login);
        state.bundles.push_back(bought);
    });
    const Routine sent = ClientOperationManager::Instance()->Flush();
    Reach("the server's answer", [sent] { return sent.IsFinished(); });
    ASSERT_TRUE(GetPlayer().Data().metaGameState.GetBundle(bought.id));

    GetMetaGame().ClaimBundle(login.id);
    GetMetaGame().ClaimBundle(bought.id);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    const meta::MetaGameSyncedSaveData& live = GetPlayer().Data().metaGameState;
    EXPECT_EQ(hud->ValidationState()->GetAmount(ConsumableType::Coins), live.GetAmount(ConsumableType::Coins));
    EXPECT_FALSE(hud->ValidationState()->GetBundle(bought.id));
    EXPECT_FALSE(hud->IsPaused());
}

}  // namespace
}  // namespace quillby::dev
