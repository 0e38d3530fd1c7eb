#include "tools/dev/automation_hud.h"

#include <filesystem>
#include <set>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "framework/data/build_info.h"
#include "framework/input/device_info.h"
#include "framework/runtime/time_manager.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "tests/support/game/game_test.h"

namespace quillby::dev {
namespace {

using namespace game;

using Decision = TobbinAutomationHUD::Decision;

// Notes which of its buttons was pressed.
class PressDiary final : public Component {
public:
    static void Describe(Fields<PressDiary>& fields) { METHOD(Note); }

    void Note(const std::string& name) { ++presses[name]; }

    std::map<std::string, int> presses;
};
COMPONENT(PressDiary);

class AutomationHUD : public test::GameTest {
protected:
    // Three tagged buttons over the whole screen, above whatever the scene shows.
    Ref<PressDiary> SpawnButtons() {
        return Spawn(R"(
presses:
  Canvas: {overrideSorting: true, order: 30000}
  PressDiary:
  /Cover: {anchor: Stretch, Image: {color: "#00000000"}}
  /A: {position: [-300, 0], size: [120, 120], Image: , Button: Note(A), TobbinAutomationButton: {element: QuestPlay}}
  /B: {size: [120, 120], Image: , Button: Note(B), TobbinAutomationButton: {element: WorldPlay}}
  /C: {position: [300, 0], size: [120, 120], Image: , Button: Note(C), TobbinAutomationButton: {element: LocationPlay}}
)")
            ->GetComponent<PressDiary>();
    }

    static TobbinAutomationHUD::Config Weighted(int a, int b, int c) {
        using Element = TobbinAutomationButton::Element;
        return {.name = "Weighted",
                .defaultWeight = 0,
                .items = {{Element::QuestPlay, a}, {Element::WorldPlay, b}, {Element::LocationPlay, c}}};
    }

    static Path Outcome(std::string_view file) { return DeviceInfo::PersistentDataPath().string() + std::string(file); }

    static TobbinAutomationHUD::Config FixedLevel() {
        TobbinAutomationHUD::Config config = TobbinAutomationHUD::DefaultConfigs().front();
        config.name = "Grind";
        config.fixedLevelId = 13;
        config.endCondition = TobbinAutomationHUD::EndCondition::None;
        return config;
    }

    // Starts a run that presses nothing, with its error switches off, and gives the errors once its watch has fired.
    std::vector<std::string> ErrorsOfAWatch(TobbinAutomationHUD::Options options) {
        const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start(std::move(options));
        hud->SetPauseOnError(false);
        hud->SetSendLogOnError(false);
        hud->SetConfig(Weighted(0, 0, 0));
        std::vector<std::string> errors;
        Reach(
            "the watch",
            [&] {
                for (std::string& error : TakeErrors()) errors.push_back(std::move(error));
                return !errors.empty();
            },
            30);
        return errors;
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
    hud->ConfigChanged(static_cast<int>(hud->Configs().size()) + 1);
    EXPECT_FALSE(hud->CurrentConfig());
    hud->ConfigChanged(2);
    ASSERT_TRUE(hud->CurrentConfig());
    EXPECT_EQ(hud->CurrentConfig()->name, "Playthrough");
    EXPECT_FALSE(hud->BlockEvents());
    hud->ConfigChanged(1);
    EXPECT_TRUE(hud->BlockEvents());
    EXPECT_FALSE(hud->IsFixedLevel());
}

// A fixed level starts from any screen at rest once the player is in, the splash's too, and is played there.
TEST_F(AutomationHUD, StartsAFixedLevelFromTheSplash) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    TobbinAutomationHUD::Config config = FixedLevel();
    config.fixedLevelId = LevelId::Make(1, 3);
    hud->SetConfig(config);
    EXPECT_TRUE(hud->IsFixedLevel());
    Reach("the player in", [] {
        const Ref<game::Player> player = game::Player::Instance();
        return player && player->MetaGame() && player->MetaGame()->IsPlayerInitialized() && PopupHost::Empty();
    });
    EXPECT_EQ(hud->Decide(), Decision::StartFixedLevel);
    Reach("the fixed level", [] { return bool(game::GameScene::Instance()); }, 60);
    EXPECT_EQ(game::GameScene::Instance()->SceneData().levelData.levelFlow->LevelId(), LevelId::Make(1, 3));
}

// While the map's arrival runs, a lesson that waits for a press would wait for ever: the run grinds from the map.
TEST_F(AutomationHUD, StartsAFixedLevelFromTheMapAtRest) {
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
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
    TobbinAutomationHUD::Config config = TobbinAutomationHUD::DefaultConfigs().front();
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

// With its switch on, the run leaves a picture of the map as its flows start, of a level's start and of its end, each
// named by the kind of screen; the window is hidden while it is taken. Off, it leaves none.
TEST_F(AutomationHUD, TakesPicturesOfTheScreensItPassesWhenToldTo) {
    BootToWorld({.cheats = true});
    const Path folder = DeviceInfo::PersistentDataPath() / TobbinAutomationHUD::SCREENSHOT_DIR;
    const auto kinds = [&] {
        std::set<int> found;
        if (!std::filesystem::exists(folder)) return found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // level_chapter_quest_kind_number.jpg
            const std::string name = entry.path().stem().string();
            found.insert(std::stoi(name.substr(name.size() - 5, 2)));
        }
        return found;
    };
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->ConfigChanged(1);
    Reach("a level won", [&] { return hud->LevelsPlayed() > 0 && game::WorldScene::Instance(); }, 180);
    EXPECT_THAT(kinds(), testing::IsEmpty());

    hud->SetTakeScreenshots(true);
    EXPECT_TRUE(TobbinAutomationHUD::IsTakingScreenshots());
    bool hidden = false;
    Reach(
        "pictures of the map and of a level's start and end",
        [&] {
            hidden = hidden || !hud->Window()->IsActiveSelf();
            const std::set<int> found = kinds();
            return found.contains(static_cast<int>(TobbinScreenshotType::WorldScene)) &&
                   found.contains(static_cast<int>(TobbinScreenshotType::LevelStart)) &&
                   found.contains(static_cast<int>(TobbinScreenshotType::LevelComplete)) &&
                   hud->Window()->IsActiveSelf();
        },
        240);
    EXPECT_TRUE(hidden);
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

// Each valid tag is pressed with the share of its weight; a weight of 0 leaves it alone whatever the default.
TEST_F(AutomationHUD, PressesTheTagsByTheirWeights) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({.seed = 5});
    const Ref<PressDiary> diary = SpawnButtons();
    Step();
    hud->SetConfig(Weighted(300, 100, 100));
    const std::vector<Ref<TobbinAutomationButton>> valid = hud->GetValidButtons();
    ASSERT_EQ(valid.size(), 3u);
    for (int i = 0; i < 1000; ++i) hud->PressRandomButton(valid);
    EXPECT_NEAR(diary->presses["A"], 600, 60);
    EXPECT_NEAR(diary->presses["B"], 200, 50);
    EXPECT_NEAR(diary->presses["C"], 200, 50);
    EXPECT_EQ(hud->Presses(), 1000);

    TobbinAutomationHUD::Config config = Weighted(0, 100, 100);
    config.defaultWeight = 100;
    hud->SetConfig(config);
    EXPECT_EQ(hud->GetButtonWeight(valid[0]),
              valid[0]->ElementType() == TobbinAutomationButton::Element::QuestPlay ? 0 : 100);
    for (const Ref<TobbinAutomationButton>& button : hud->GetValidButtons()) {
        EXPECT_NE(button->ElementType(), TobbinAutomationButton::Element::QuestPlay);
    }
    // The splash's own button lies under the cover, and is not valid either.
    EXPECT_EQ(hud->GetValidButtons().size(), 2u);
}

// With nothing to press no time is taken down, so that the watch outside levels sees the run stand still.
TEST_F(AutomationHUD, PressesNothingWhenNothingIsValid) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    SpawnButtons();
    Step();
    hud->SetConfig(Weighted(0, 0, 0));
    EXPECT_THAT(hud->GetValidButtons(), testing::IsEmpty());
    hud->PressRandomButton();
    EXPECT_EQ(hud->Presses(), 0);
}

// A list of tags is brought to one of its rows; any other list is scrolled anywhere.
TEST_F(AutomationHUD, ScrollsEveryListAtRandom) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({.seed = 2});
    Spawn(R"(
lists:
  Canvas: {overrideSorting: true, order: 30000}
  /Plain:
    size: [300, 300]
    Image:
    RectMask:
    ScrollView: {content: Content, vertical: true}
    /Content: {anchor: Top, pivot: [.5, 1], size: [300, 3000]}
)");
    Step();
    const Ref<ScrollView> scroll = Find<ScrollView>("lists/Plain");
    std::set<int> positions;
    for (int i = 0; i < 5; ++i) {
        hud->MoveScrollRects();
        positions.insert(static_cast<int>(scroll->VerticalNormalizedPosition() * 1000));
    }
    EXPECT_GE(positions.size(), 4u);
}

TEST_F(AutomationHUD, ChangesSpeedOnlyWithinRangeAndOnlyInALevel) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    EXPECT_EQ(hud->Speed(), 1);
    hud->SetSpeed(2);
    EXPECT_EQ(hud->Speed(), hud->SpeedItems()[2].speed);
    EXPECT_TRUE(hud->SpeedItems()[2].selectedImage);
    EXPECT_FALSE(hud->SpeedItems()[0].selectedImage);
    hud->SetSpeed(-1);
    hud->SetSpeed(static_cast<int>(hud->SpeedItems().size()));
    EXPECT_EQ(hud->Speed(), hud->SpeedItems()[2].speed);
    // The splash keeps its own pace.
    EXPECT_EQ(TimeManager::DefaultClock()->TimeScale(), 1);
}

TEST_F(AutomationHUD, ShowsItsStateInItsWindow) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    ASSERT_TRUE(hud->Window());
    panels::AutomationHUDState state = hud->HUDState();
    EXPECT_EQ(state.configNames.front(), "[Select]");
    EXPECT_EQ(state.configNames.size(), hud->Configs().size() + 1);
    EXPECT_EQ(state.pauseText, "Pause");
    EXPECT_FALSE(state.moreVisible);
    EXPECT_TRUE(hud->Blocker()->IsActiveSelf());

    hud->ToggleMore();
    hud->UpdateStats();
    state = hud->HUDState();
    EXPECT_TRUE(state.moreVisible);
    EXPECT_TRUE(hud->GetContentValue<bool>("moreVisible"));
    EXPECT_THAT(state.fpsText, testing::StartsWith("FPS: "));
    EXPECT_THAT(state.runTimeText, testing::StartsWith("Run time: 0:0"));
    EXPECT_THAT(state.memoryText, testing::HasSubstr("\nTotal:\t"));
    EXPECT_THAT(state.memoryText, testing::ContainsRegex("\nGPU:\t[0-9]+\\.[0-9] MiB$"));

    hud->TogglePaused();
    EXPECT_EQ(hud->HUDState().pauseText, "Resume");
    EXPECT_FALSE(hud->Blocker()->IsActiveSelf());
    hud->TogglePaused();
    EXPECT_EQ(hud->HUDState().pauseText, "Pause");
    EXPECT_TRUE(hud->Blocker()->IsActiveSelf());
}

// The first rate is 0, since no second has been counted yet; later ones count the frames of a second.
TEST_F(AutomationHUD, CountsTheFramesOfEachSecond) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->ToggleMore();
    Step();
    EXPECT_THAT(hud->HUDState().fpsText, testing::StartsWith("FPS: 0.0\n"));
    Wait(2.5);
    EXPECT_THAT(hud->HUDState().fpsText, testing::Not(testing::StartsWith("FPS: 0.0\n")));
}

// Both switches are on at first; with both off an error is only logged.
TEST_F(AutomationHUD, PausesAndSendsOnErrorOnlyWhenSwitchedTo) {
    BootToSplash({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    EXPECT_TRUE(hud->PausesOnError());
    EXPECT_TRUE(hud->SendsLogOnError());
    hud->SetPauseOnError(false);
    hud->SetSendLogOnError(false);
    Log::Error("Broken on purpose");
    EXPECT_FALSE(hud->IsPaused());
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::ERROR_FILE)));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Broken on purpose"));

    // Pausing alone sends nothing.
    hud->SetPauseOnError(true);
    Log::Error("Broken again");
    EXPECT_TRUE(hud->IsPaused());
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::ERROR_FILE)));
    TakeErrors();
}

// A build made to play by itself takes the configuration it names, or the first one for a name that none has.
TEST_F(AutomationHUD, TakesTheBuildsConfigurationOrTheFirst) {
    BootToSplash({.cheats = true});
    BuildInfo info = *BuildInfo::Get();
    info.automationConfig = "Nothing of that name";
    info.automationSpeedIndex = 1;
    BuildInfo::Set(info);
    Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::StartFromBuild({});
    ASSERT_TRUE(hud->CurrentConfig());
    EXPECT_EQ(hud->CurrentConfig()->name, hud->Configs().front().name);
    EXPECT_EQ(hud->Speed(), hud->SpeedItems()[1].speed);
    EXPECT_TRUE(hud->ValidatesMetaGameOperations());
    EXPECT_TRUE(hud->HUDState().moreVisible);
    hud->Stop();
    Step();

    info.automationConfig = "Playthrough";
    BuildInfo::Set(info);
    hud = TobbinAutomationHUD::StartFromBuild({});
    EXPECT_EQ(hud->CurrentConfig()->name, "Playthrough");
}

// Grinding plays one level over and over, with the current configuration's weights, and never ends by itself.
TEST_F(AutomationHUD, GrindsTheLevelChosenInTheLevelSelect) {
    BootToWorld({.cheats = true});
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->GrindLevelClicked();
    EXPECT_FALSE(hud->Window()->IsActiveSelf());
    hud->GrindLevel(13);
    ASSERT_TRUE(hud->CurrentConfig());
    EXPECT_THAT(hud->CurrentConfig()->name, testing::StartsWith("Grind: "));
    EXPECT_EQ(hud->CurrentConfig()->fixedLevelId, 13);
    EXPECT_EQ(hud->CurrentConfig()->endCondition, TobbinAutomationHUD::EndCondition::None);
    EXPECT_EQ(hud->CurrentConfig()->items.size(), hud->Configs()[1].items.size());
    EXPECT_FALSE(hud->ConfigDropdown().interactable);
    EXPECT_EQ(hud->ConfigDropdown().caption, hud->CurrentConfig()->name);
    EXPECT_TRUE(hud->IsFixedLevel());
}

// The watch names the level that stands still, and outside levels the screen on which nothing can be pressed.
TEST_F(AutomationHUD, NamesTheLevelThatTimesOut) {
    BootToLevel(3);
    const std::string level = game::GameScene::Instance()->GameStateManager()->LevelConfiguration().name;
    const std::vector<std::string> errors = ErrorsOfAWatch({.stuckInLevelSeconds = 4});
    EXPECT_THAT(errors, testing::Contains("Level timed out: " + level));
}

TEST_F(AutomationHUD, NamesTheScreenWithNothingToPress) {
    BootToSplash({.cheats = true});
    const std::vector<std::string> errors = ErrorsOfAWatch({.noInputsSeconds = 3});
    EXPECT_THAT(errors, testing::Contains(testing::StartsWith("Waiting for valid buttons timed out in scene: ")));
}

class RunChecks : public AutomationHUD {
protected:
    static void Summaries(const std::string& rows) {
        WriteFile(game::Analytics::AnalyticsLevelSummaryValidationFile(), rows);
    }
    static void Funnel(const std::string& lines) { WriteFile(game::Analytics::AnalyticsFunnelLogFile(), lines); }
};

TEST_F(RunChecks, PairEachLevelsStartWithItsEnd) {
    BootToSplash({.cheats = true});
    std::filesystem::remove(game::Analytics::AnalyticsLevelSummaryValidationFile());
    EXPECT_TRUE(TobbinAutomationHUD::ValidateLevelSummaries());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    Summaries("");
    EXPECT_TRUE(TobbinAutomationHUD::ValidateLevelSummaries());
    Summaries("Start,False,4,5,1\nEnd,True,5,5,1\nStart,False,5,6,1\n");
    EXPECT_TRUE(TobbinAutomationHUD::ValidateLevelSummaries());

    const struct {
        const char* summaries;
        const char* error;
    } faults[] = {
        {"Start,False,4,5,1\nEnd,True,5,5,1\nStart,False,5,6,1\nEnd,True,6,6,2\n",
         "Invalid level summary validation level_attempts: 2"},
        {"Start,False,4,5,1\nEnd,True,5,7,1\n", "Invalid level summary validation level_max: 7"},
        {"End,True,5,5,1\n", "Invalid level summary validation step: End"},
        {"Start,False,4,5,1\nStart,False,4,5,1\n", "Invalid level summary validation step: Start"},
    };
    for (const auto& [summaries, error] : faults) {
        Summaries(summaries);
        EXPECT_FALSE(TobbinAutomationHUD::ValidateLevelSummaries()) << summaries;
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(error));
    }
}

TEST_F(RunChecks, NumberTheFunnelsStepsFromOne) {
    BootToSplash({.cheats = true});
    std::filesystem::remove(game::Analytics::AnalyticsFunnelLogFile());
    EXPECT_TRUE(TobbinAutomationHUD::ValidateFunnelSteps());
    Funnel("001_match\n002_swap\n003_booster\n\n009_after_the_end\n");
    EXPECT_TRUE(TobbinAutomationHUD::ValidateFunnelSteps());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    const struct {
        const char* funnel;
        const char* error;
    } faults[] = {
        {"001_match\n002_swap\n004_booster\n", "Invalid funnel step: 004_booster, expected: 3"},
        {"001_match\nswap\n", "Invalid funnel file contents"},
        {"one_match\n", "Invalid funnel line index"},
    };
    for (const auto& [funnel, error] : faults) {
        Funnel(funnel);
        EXPECT_FALSE(TobbinAutomationHUD::ValidateFunnelSteps()) << funnel;
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(error));
    }
}

// A run whose summaries do not pair up does not end: it tries again on its next pass.
TEST_F(RunChecks, KeepTheRunFromEndingUntilTheSummariesPairUp) {
    BootToWorld({.cheats = true});
    GetMetaGame().Cheats().SetChapterProgress(99);
    SceneManager::LoadScene<game::WorldScene>();
    const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({});
    hud->SetPauseOnError(false);
    hud->SetSendLogOnError(false);
    TobbinAutomationHUD::Config config = TobbinAutomationHUD::DefaultConfigs().front();
    config.validateFunnel = true;
    hud->SetConfig(config);
    Summaries("End,True,5,5,1\n");
    Reach("a failed check", [this] { return !TakeErrors().empty(); }, 60);
    EXPECT_FALSE(std::filesystem::exists(Outcome(TobbinAutomationHUD::SUCCESS_FILE)));
    Summaries("");
    Reach("the run's end", [] { return std::filesystem::exists(Outcome(TobbinAutomationHUD::SUCCESS_FILE)); }, 60);
}

}  // namespace
}  // namespace quillby::dev
