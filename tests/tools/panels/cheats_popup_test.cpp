/*
 * Exercises the cheats panel inside a booted game. A test writes text or an index into the panel's
 * links, calls the handler that belongs to it, and then reads the outcome from the meta game, the
 * player's data, the server's record or the panel's own texts. The fixture boots to the world,
 * opens the panel and holds it in one Ref, which tests refill whenever the panel has closed or
 * must read its values again. Changes that travel as client operations reach the server's record
 * only after the queue has been sent, so checks on that side go through the helper that empties it
 * first. Scene changes, adverts and server answers take time and are waited for, with a step or a
 * bounded wait before the check.
 */
#include "tools/panels/cheats_popup.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "base/files.h"
#include "engine/application.h"
#include "engine/platform/folders.h"
#include "engine/platform/screen.h"
#include "game/backend/player.h"
#include "game/backend/save_files.h"
#include "game/backend/sdk/firebase_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/common/answer.h"
#include "game/common/developer_hooks.h"
#include "game/content/downloads/download_switches.h"
#include "game/content/file_cache.h"
#include "game/popups/daily_login_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/services/local_notification_manager.h"
#include "game/shop/ads.h"
#include "game/shop/offer_system.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/meta/meta_game.h"
#include "standins/device/device.h"
#include "standins/device/system.h"
#include "tests/support/game/game_test.h"
#include "tools/dev/automation_hud.h"
#include "tools/dev/performance_benchmark.h"
#include "tools/panels/debug_popups.h"
#include "tools/panels/developer_buttons.h"
#include "tools/panels/fps_counter.h"

namespace quillby::panels {
namespace {

using game::ClientOperationManager;

// googletest builds a new fixture for each test, so the boot and the opening of the panel run
// again before each one.
class CheatsPanel : public test::GameTest {
protected:
    CheatsPanel() {
        // The order matters: the master configuration belongs to the booted player, and the star
        // switch has to be off before the panel opens, so that the panel starts out with levels
        // counted chapter by chapter.
        BootToWorld({.cheats = true});
        // The story counts levels won, chapter by chapter, as it does once the stars are over.
        GetPlayer().MasterConfiguration()->progressionConfig.useStarSystem = false;
        m_cheats = CheatsPopup::Show();
        Step();
    }

    static const ProgressionConfiguration& Progression() { return GetMetaGame().Progression(); }
    // Adds up the lengths of the chapters in play order: chapters of 10, 12 and 8 levels give 30.
    // Saga progress counts from zero, so 0 to 29 stand on a level and 30 is the end of the
    // content.
    static int StoryLength() {
        int levels = 0;
        for (const int id : Progression().chapterOrder) levels += Progression().GetChapterEndProgress(id);
        return levels;
    }

    // Sends the queue until it is empty, and gives the state that the server has taken.
    meta::MetaGameSyncedSaveData ServerState() {
        // One send may leave operations behind, so up to three are made, each waiting for its own
        // answer. The bound turns a queue that never empties into a failed expectation instead of
        // an endless loop; an empty queue sends nothing.
        for (int send = 0; send < 3 && ClientOperationManager::Instance()->QueueSize() > 0; ++send) {
            // A new Answer for each round: one kept from the round before would already have come,
            // and the wait would end at once.
            const game::Answer<ServerRequestStatus> status;
            ClientOperationManager::Instance()->Flush(status.Receiver(), ClientOperationManager::RequestType::Optional);
            Reach("the server's answer", [&] { return status.HasCome(); });
        }
        // An EXPECT and not an ASSERT, because the fatal kind can only be used in a function that
        // returns void.
        EXPECT_EQ(ClientOperationManager::Instance()->QueueSize(), 0);
        // Returned by value, so what a test holds is a snapshot that later operations do not
        // change. Call again to see newer state.
        return *Servers().gameServer.Record(GetPlayer().UserId()).state;
    }

    // Opens the panel anew, as after a change that it reads once.
    void Reopen() {
        // The Ref is false when the panel has already closed itself, as after starting the
        // automation run, and then there is nothing to close. The step before Show puts a frame
        // between the old panel and the new one.
        if (m_cheats) m_cheats->Close();
        Step();
        m_cheats = CheatsPopup::Show();
        Step();
        ASSERT_TRUE(m_cheats);
    }

    // Gives the live data by reference: what a test writes here is what the game and the panel
    // read next.
    static game::PlayerData& Data() { return GetPlayer().Data(); }

    // Reads the message of one DebugPopup, whichever the search finds, and notices come through it
    // as well as errors. Tests that look at several messages in turn therefore close the popups in
    // between.
    static std::string ErrorShown() {
        const Ref<DebugPopup> popup = FindObjectOfType<DebugPopup>();
        return popup ? popup->Message() : "";
    }

    // Turns false once its panel is gone, which is how tests see that the panel has stepped aside.
    // A test that goes on afterwards must call Reopen before using it.
    Ref<CheatsPopup> m_cheats;
};

// The last chapter is for the chapters' list, which also offers its end: a level typed stops short of it.
TEST_F(CheatsPanel, GoesToAnyLevelBeforeTheLastChapterAndRefusesTheRest) {
    ASSERT_TRUE(m_cheats);
    const int length = StoryLength();
    // With chapters of 10, 12 and 8 levels the length is 30 and this is 22. Typed numbers count
    // from one and progress from zero, so typing 22 gives progress 21, the last level allowed, and
    // 23 is refused.
    const int lastChapterStart = length - Progression().GetChapterEndProgress(Progression().chapterOrder.back());
    // The number 99999 is expected to be cut to the pack's level count plus one, while the story's
    // length plus one is expected to stay as typed. With this bound, both hold only if pack and
    // story are equally long.
    ASSERT_LE(Progression().GetLevelCount(1), length) << "the story's pack holds levels that no chapter plays";
    // The cases run in order on one panel, each starting where the last one left the player. That
    // is why 12 comes twice: it moves the player away from the start again, so that the smallest
    // 32-bit number has a change to make. That number would overflow if one were simply subtracted
    // from it, and must end at the first level like 0.
    const struct {
        std::string typed;
        int sagaProgress;  // Where the player stands after it; -1: unchanged.
        std::string fieldAfter;
        std::string error;
    } cases[] = {
        {"12", 11, "12", ""},
        {"0", 0, "1", ""},
        {"12", 11, "12", ""},
        {"-2147483648", 0, "1", ""},
        {std::to_string(lastChapterStart), lastChapterStart - 1, std::to_string(lastChapterStart), ""},
        {std::to_string(lastChapterStart + 1), -1, std::to_string(lastChapterStart + 1),
         "Level number beyond end of story content"},
        {std::to_string(length), -1, std::to_string(length), "Level number beyond end of story content"},
        {std::to_string(length + 1), -1, std::to_string(length + 1), "Level number beyond end of story content"},
        {"99999", -1, std::to_string(Progression().GetLevelCount(1) + 1), "Level number beyond end of story content"},
        {"twelve", -1, "twelve", "Could not parse level number"},
    };
    for (const auto& [typed, sagaProgress, fieldAfter, error] : cases) {
        SCOPED_TRACE(typed);
        // Read before the level is applied, as the refused cases must leave the player exactly
        // here.
        const int before = GetMetaGame().SagaProgress();
        m_cheats->Links().levelInput = typed;
        m_cheats->ApplyLevel();
        Step();
        EXPECT_EQ(m_cheats->Links().levelInput, fieldAfter);
        EXPECT_EQ(GetMetaGame().SagaProgress(), sagaProgress < 0 ? before : sagaProgress);
        EXPECT_EQ(ErrorShown(), error);
        // Asked only where the level was taken. The call also empties the queue, so the next case
        // does not carry this one's operations.
        if (sagaProgress >= 0) EXPECT_EQ(ServerState().sagaProgress, sagaProgress);
        // A message left open would be found by ErrorShown in the next case and taken for that
        // case's own.
        for (const Ref<DebugPopup>& popup : FindObjectsOfType<DebugPopup>()) popup->Close();
        Step();
    }
}

// A typed level that the meta game refuses halfway leaves the panel's lists and timers answering.
TEST_F(CheatsPanel, ALevelRefusedHalfwayLeavesTheListsAnswering) {
    const int before = GetMetaGame().SagaProgress();
    const int version = GetMetaGame().State().version;
    GetMetaGame().State().version = version + 1;  // A session cannot start on it.
    // Typed numbers count from one, so this aims two levels past the present one: from progress 0
    // it types 3, which means progress 2. The refusal thus interrupts a real move.
    m_cheats->Links().levelInput = std::to_string(before + 3);
    EXPECT_THROW(m_cheats->ApplyLevel(), std::exception);
    // Put back before anything else, since the level change further down has to start a session
    // that is accepted.
    GetMetaGame().State().version = version;
    // Errors logged during the refusal belong to this test's setup, so they are taken here without
    // being compared.
    TakeErrors();

    // Takes the second level where there is one: a list of 12 gives index 1, a list of one gives
    // index 0. Index 0 in a longer list could match without the handler having done anything.
    const int chosen = std::min(int(m_cheats->ChapterLevels().size()) - 1, 1);
    m_cheats->Links().levelsDropdown = chosen;
    m_cheats->LevelChanged();
    EXPECT_EQ(GetMetaGame().LevelProgress(), chosen);
}

TEST_F(CheatsPanel, ChangesConsumablesThroughOperationsThatTheServerAgreesWith) {
    // The number typed is the amount wanted, not an amount to add. The device has it at once,
    // before anything is sent; the server has it only after ServerState has emptied the queue.
    m_cheats->Links().cashInput = "1234";
    m_cheats->CoinAmountModified();
    m_cheats->Links().starsInput = "77";
    m_cheats->StarAmountModified();
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 1234);
    const meta::MetaGameSyncedSaveData server = ServerState();
    EXPECT_EQ(server.GetAmount(ConsumableType::Coins), 1234);
    EXPECT_EQ(server.GetAmount(ConsumableType::Stars), 77);

    // All at once, the XP level in the player's state and the amounts that differ through operations.
    m_cheats->Links().livesInput = "3";
    m_cheats->Links().xpInput = "40";
    // SetPlayerState reads the other fields as well, and those for coins and stars still hold the
    // amounts set above.
    m_cheats->Links().xpLevelInput = "4";
    m_cheats->SetPlayerState();
    Step();
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Energy), 3);
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::XP), 40);
    EXPECT_EQ(GetMetaGame().State().xpLevel, 4);
    // The setting must not leave its spinner over the game once it is done.
    EXPECT_FALSE(PopupHost::IsOpen<game::SpinnerPopup>());
    EXPECT_EQ(ServerState().GetAmount(ConsumableType::XP), 40);

    // A field that is not a number stops the whole setting before anything changes.
    m_cheats->Links().cashInput = "500";
    m_cheats->Links().xpInput = "lots";
    EXPECT_THROW(m_cheats->SetPlayerState(), std::invalid_argument);
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 1234);
}

TEST_F(CheatsPanel, StepsThroughTheChaptersToTheEndOfTheContent) {
    const int chapters = int(Progression().chapterOrder.size());
    // One entry more than there are chapters. The extra one is last, at index `chapters`, and
    // stands for the end of the content.
    ASSERT_EQ(m_cheats->Chapters().size(), std::size_t(chapters + 1));
    EXPECT_EQ(m_cheats->Chapters().back(), "[End of Content]");
    EXPECT_EQ(m_cheats->ChapterLevels().size(),
              std::size_t(Progression().GetChapterEndProgress(Progression().chapterOrder.front())));

    // Index chapters - 1 is the last real chapter. SelectChapter has to run before the level is
    // picked, because it refills the list whose size gives the last level's index.
    m_cheats->Links().chaptersDropdown = chapters - 1;
    m_cheats->SelectChapter();
    m_cheats->Links().levelsDropdown = int(m_cheats->ChapterLevels().size()) - 1;
    m_cheats->LevelChanged();
    EXPECT_EQ(GetMetaGame().SagaProgress(), StoryLength() - 1);
    // From the last level, say progress 29 of a story of 30, one step on gives 30. That is no
    // level but the end entry, so the level list becomes empty.
    m_cheats->NextLevel();
    EXPECT_EQ(m_cheats->Links().chaptersDropdown, chapters);
    EXPECT_TRUE(m_cheats->ChapterLevels().empty());
    EXPECT_TRUE(GetMetaGame().IsEndOfLevelContent());
    EXPECT_EQ(ServerState().sagaProgress, StoryLength());
}

TEST_F(CheatsPanel, SetsABoosterTimerAndStretchesTheOneThatRuns) {
    // The seconds left are worked out anew at each call from the effect's end time. The clock may
    // move between setting and reading, hence the tolerance of one second in the checks.
    const auto discoballSecondsLeft = [] {
        return (GetMetaGame().Inventory().GetTemporaryEffectEndTime(TemporaryEffectGroup::DiscoballRegeneration) -
                GetMetaGame().Now())
            .TotalSeconds();
    };
    m_cheats->Links().discoballTimerInput = "600";
    // Index 0 is the discoball's timer, the same field that an unknown index ends up with below.
    m_cheats->TemporaryBoosterTimerModified(0);
    EXPECT_NEAR(discoballSecondsLeft(), 600, 1);
    // A shorter time over a longer one: the result has to be 60, neither the 600 still running nor
    // 660 from adding the two.
    m_cheats->Links().discoballTimerInput = "60";
    m_cheats->TemporaryBoosterTimerModified(0);
    EXPECT_NEAR(discoballSecondsLeft(), 60, 1);
    // The running effect was changed in place; a second state beside it would make this 2.
    EXPECT_EQ(GetMetaGame().Inventory().FindTemporaryEffectStates(TemporaryEffectGroup::DiscoballRegeneration).size(),
              1);

    // An unknown booster falls back on the discoball's field, and says so.
    m_cheats->Links().discoballTimerInput = "30";
    m_cheats->TemporaryBoosterTimerModified(9);
    EXPECT_NEAR(discoballSecondsLeft(), 30, 1);
}

TEST_F(CheatsPanel, LeavesTheLeagueAloneOutsideItsTiers) {
    const int league = GetMetaGame().State().leagueSaveData.currentLeague;
    // Both values lie outside the tiers. Besides leaving the league alone, the handler writes the
    // present league back into the field, so the panel does not go on showing a tier that was not
    // taken.
    for (const char* tier : {"0", "7"}) {
        m_cheats->Links().zudezIzadLeagueTierInput = tier;
        m_cheats->LeagueTierChanged();
        EXPECT_EQ(GetMetaGame().State().leagueSaveData.currentLeague, league);
        EXPECT_EQ(m_cheats->Links().zudezIzadLeagueTierInput, std::to_string(league));
    }
}

TEST_F(CheatsPanel, StartsTheAutomationRunAndTheBenchmarkAndStepsAside) {
    // The panel starts both runs through these hooks, so they are filled in first and the panel is
    // opened anew afterwards.
    game::DeveloperHooks::Get().startAutomation = [] { dev::TobbinAutomationHUD::Start({}); };
    game::DeveloperHooks::Get().startPerformanceBenchmark = [] { dev::PerformanceBenchmarkRunner::Start({}); };
    Reopen();
    m_cheats->StartTobbinAutomation();
    Step();
    EXPECT_FALSE(m_cheats);
    const Ref<dev::TobbinAutomationHUD> hud = dev::TobbinAutomationHUD::Instance();
    ASSERT_TRUE(hud);
    EXPECT_FALSE(hud->CurrentConfig()) << "the run waits for the developer to choose what it plays";
    // The run is stopped and its object destroyed before the second half, so that the benchmark
    // does not start with the automation still on the screen.
    hud->Stop();
    Destroy(hud->GetSceneObject());

    Reopen();
    m_cheats->BenchmarkPerformance();
    Step();
    EXPECT_FALSE(m_cheats);
    EXPECT_TRUE(FindObjectOfType<dev::PerformanceBenchmarkRunner>());
}

TEST_F(CheatsPanel, ListsTheAdPlacementsAndFollowsTheirStates) {
    const Ref<game::Ads> ads = game::Ads::Instance();
    // Readiness takes time to come, and the panel is reopened only after it, so that the first
    // reading of the list already shows the placement as ready.
    Reach("a ready video", [&] { return ads->IsReady("RewardVideo.GiftBox"); });
    Reopen();
    // Looks the line up at each call, since its text changes with the placement's state. The colon
    // in the prefix keeps a placement with a longer name from matching, and a missing line gives a
    // text that is easy to read in a failure.
    const auto giftBox = [this] {
        const std::vector<std::string>& items = m_cheats->AdPlacementStateItems();
        const auto found = std::ranges::find_if(
            items, [](const std::string& item) { return item.starts_with("RewardVideo.GiftBox: "); });
        return found == items.end() ? std::string("(none)") : *found;
    };
    EXPECT_EQ(giftBox(), "RewardVideo.GiftBox: <color=#009900>Ready</color>");
    EXPECT_EQ(m_cheats->AdPlacementStateItems().size(), ads->Placements().size());
    for (const std::string& item : m_cheats->AdPlacementStateItems()) {
        // The pattern has to match the whole line, so an unknown state, another colour or trailing
        // text fails here.
        EXPECT_THAT(item, testing::MatchesRegex("[A-Za-z.]+: <color=#(009900|DD0000|999900)>"
                                                "(Hidden|Shown|Expanded|Ready|Failed)</color>"));
    }

    // The list follows the placements while the panel is open.
    ASSERT_TRUE(ads->ShowVideoReward("RewardVideo.GiftBox", {}, {}));
    // Showing the video takes its readiness away a little later. The step after the wait gives the
    // open panel a frame in which to take the new state into its list.
    Reach("the advert", [&] { return !ads->IsReady("RewardVideo.GiftBox"); });
    Step();
    // Only the colour is compared, because the state named after it depends on how far the advert
    // has come.
    EXPECT_THAT(giftBox(), testing::StartsWith("RewardVideo.GiftBox: <color=#999900>"));
}

// The toggles show what the player's data holds, caching the other way round; turning caching off empties the cache.
TEST_F(CheatsPanel, TogglesShowTheFlagsAndTurningCachingOffEmptiesTheCache) {
    // Set before the panel is opened anew, because the toggles take their values as it opens. The
    // flags come from three places: the player's debug data, its runtime data and the meta game's
    // state.
    Data().debug.disableCaching = true;
    Data().debug.delaySync = true;
    Data().runtime.cheatCorruptSaveFile = true;
    GetMetaGame().State().isNewDayStartAfterLevelFail = true;
    Reopen();
    const CheatsPopup::ObjectLinks& links = m_cheats->Links();
    EXPECT_FALSE(links.cachingToggle);
    EXPECT_TRUE(links.syncDelayToggle);
    EXPECT_TRUE(links.corruptSaveFileToggle);
    EXPECT_TRUE(links.tunerNewDayStartAfterFail);
    EXPECT_FALSE(links.debugAnalyticsToggle);
    EXPECT_TRUE(links.worldViewElements);

    m_cheats->ToggleCaching(true);
    EXPECT_FALSE(Data().debug.disableCaching);
    // Written only after caching has been turned on, so that it is the turning off that removes
    // it.
    const Path cached = game::FileCache::LevelCachePath() / "kept.json";
    WriteFile(cached, "{}");
    m_cheats->ToggleCaching(false);
    EXPECT_TRUE(Data().debug.disableCaching);
    EXPECT_FALSE(std::filesystem::exists(cached));
}

// The save that follows is cut short where it stands, and the next load sets it aside and starts afresh.
TEST_F(CheatsPanel, CorruptsTheSaveThatFollows) {
    m_cheats->ToggleCorruptSaveFile(true);
    GetPlayer().Save();
    const std::string userId = GetPlayer().UserId();
    // The broken file gives no player and logs exactly one error. Taking the errors here also
    // keeps them from being counted later.
    EXPECT_FALSE(game::SaveFiles::ReadPlayer(userId));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Failed to load save file")));

    // With the switch off, the next save replaces the broken file, and the same user can be read
    // again.
    m_cheats->ToggleCorruptSaveFile(false);
    GetPlayer().Save();
    EXPECT_TRUE(game::SaveFiles::ReadPlayer(userId));
}

// The screen follows the saved switch, also when the game starts with it on, and is never halved twice.
TEST_F(CheatsPanel, HalvesTheScreenAndDoublesItBack) {
    const Vec2 full = engine::Screen::Size();
    m_cheats->ToggleHalfResolution();
    EXPECT_EQ(engine::Screen::Size(), full / 2);
    EXPECT_TRUE(Data().localData.halfResolution);
    m_cheats->ToggleHalfResolution();
    EXPECT_EQ(engine::Screen::Size(), full);
    EXPECT_FALSE(Data().localData.halfResolution);

    // A save that says half, read as the game starts, and read again as the session restarts.
    Data().localData.halfResolution = true;
    DeveloperButtons::Start();
    Step();
    EXPECT_EQ(engine::Screen::Size(), full / 2);
    // Loading announces the save again while the screen is already halved. A second halving would
    // turn 1080 by 1920 into 270 by 480 instead of leaving it at 540 by 960.
    EventManager::Fire<game::GameEvents::LocalSaveLoaded>();
    EXPECT_EQ(engine::Screen::Size(), full / 2);
    // A single press brings the full size back, which confirms that the screen was halved just
    // once.
    m_cheats->ToggleHalfResolution();
    EXPECT_EQ(engine::Screen::Size(), full);
}

TEST_F(CheatsPanel, ResetsTheOffersAndSaysSo) {
    const Ref<game::OfferSystem> offers = game::OfferSystem::Instance();
    offers->SetTriggeredOffer(Offer::Placement::Meta, Offer{.OfferID = "Starter"});
    // Makes sure there is an offer to lose; without it, the last check would pass even if the
    // reset did nothing.
    ASSERT_TRUE(offers->GetTriggeredOffer(Offer::Placement::Meta));
    m_cheats->ResetOffers();
    Step();
    EXPECT_EQ(ErrorShown(), "Offers were reset");
    EXPECT_FALSE(offers->GetTriggeredOffer(Offer::Placement::Meta));
}

// The crash ends the program and leaves its report, as a real one would.
TEST_F(CheatsPanel, CrashesAndLeavesAReport) {
    const Path reports = engine::Folders::PersistentData() / "standins" / "crashes";
    // EXPECT_DEATH runs the call in a child process, so the program that ends is not this one. The
    // report reaches this process through the file system, which is why it is looked for on disk.
    EXPECT_DEATH(m_cheats->LogCrash(), "");
    std::vector<std::string> causes;
    // The search goes through the subfolders because the reports need not lie directly in this
    // one. Finding exactly one cause means that one crash left one report.
    for (const auto& report : std::filesystem::recursive_directory_iterator(reports)) {
        if (report.path().filename() == "report.txt") causes.push_back(ReadFile(report.path()));
    }
    EXPECT_THAT(causes, testing::ElementsAre(testing::StartsWith("Test crash")));
}

// Each setting of a login time is sent, answered by what the server's day gives, and fetched back before the text
// shows it.
TEST_F(CheatsPanel, ShowsALoginTimeChangeOnceTheServerHasCountedIt) {
    // Kept from before the change, since the wait compares against one day more: from 0 it looks
    // for a text that begins with Day: 1.
    const int days = GetMetaGame().State().longTermLoginBonusState.totalDaysPlayed;
    m_cheats->Links().longTermLoginPrevIncrementInput = "48";
    m_cheats->LongTermLoginSetTimeFromPrevIncrement();
    const std::string counted = fmt::format("Day: {} \n", days + 1);
    // The links are read again on each try, because the panel replaces the text only when the
    // fetched state has arrived.
    Reach("the day counted", [&] { return m_cheats->Links().longTermLoginInfo.starts_with(counted); });
}

TEST_F(CheatsPanel, MarksWhatIsOffOrNotYetOpenInRed) {
    EXPECT_THAT(m_cheats->Links().welcomeBackGiftInfo,
                testing::HasSubstr("<color=#DD0000> saga-progress < 36 </color>"));
    GetPlayer().MasterConfiguration()->economyConfig.dailyLoginBonusConfig.enabled = false;
    // Level 40 is progress 39, which is past the 36 that the gift asks for, so the red condition
    // must be gone from the text. At the start of the test the player is still below it.
    m_cheats->Links().levelInput = "40";
    m_cheats->ApplyLevel();
    // The changed configuration and the new progress show only in a panel opened after them.
    Reopen();
    EXPECT_THAT(m_cheats->Links().welcomeBackGiftInfo, testing::Not(testing::HasSubstr("saga-progress")));
    EXPECT_THAT(m_cheats->Links().dailyLoginInfo, testing::EndsWith("<color=#DD0000> Disabled </color>"));
    // Switching off the daily bonus must not mark the long-term one, which has a text of its own.
    EXPECT_THAT(m_cheats->Links().longTermLoginInfo, testing::Not(testing::HasSubstr("Disabled")));
    // Finds a tag by the first half of its pair and gives the second, or a readable text when
    // there is no such tag.
    const auto tag = [this](std::string_view name) {
        const auto& tags = m_cheats->VersionTags();
        const auto found = std::ranges::find(tags, name, &std::pair<std::string, std::string>::first);
        return found == tags.end() ? std::string("(none)") : found->second;
    };
    EXPECT_THAT(tag("configVersion"), testing::MatchesRegex(".*  <size=25>\\(.*\\)</size>"));
    EXPECT_EQ(tag("hasUpdatedMasterConfig"), "False");
}

TEST_F(CheatsPanel, PutsTheSecretsFirstInTheSecretsMode) {
    using enum CheatsPopup::Section;
    EXPECT_EQ(m_cheats->Sections(), (std::vector{Player, Story, Secrets, Events, Flags, Tools}));
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    GetMetaGame().Cheats().SetChapterProgress(99);
    // The secrets switch and the chapter progress together have to lead to this state. If they did
    // not, the order checked below would say nothing about the mode.
    ASSERT_EQ(GetMetaGame().GameState(), meta::GameState::Secrets);
    Reopen();
    EXPECT_EQ(m_cheats->Sections(), (std::vector{Player, Secrets, Story, Events, Flags, Tools}));
}

// Each toggle shows, as the panel opens, what the player's data holds, and sets what the game reads.
TEST_F(CheatsPanel, EveryToggleSetsWhatTheGameReads) {
    using Links = CheatsPopup::ObjectLinks;
    // Taken before any toggle is pressed, as the avatar row can only tell that marketing avatars
    // are on by comparing with it.
    const std::string ownAvatar = game::Player::Avatar();
    // Each row ties a handler to the field that shows it and to a reading from the game itself.
    // The reading does not go through the panel, so a toggle that changed only its own field would
    // be noticed.
    const struct {
        const char* name;
        void (CheatsPopup::*toggle)(bool);
        bool Links::* shown;
        std::function<bool()> read;
    } cases[] = {
        {"debug analytics", &CheatsPopup::ToggleDebugAnalytics, &Links::debugAnalyticsToggle,
         [] { return Data().debug.debugAnalytics; }},
        {"caching", &CheatsPopup::ToggleCaching, &Links::cachingToggle,
         [] { return !game::DownloadSwitches::IsCachingDisabled(); }},
        {"short session timers", &CheatsPopup::ToggleShortSessionTimers, &Links::shortSessionTimersToggle,
         [] { return Data().debug.shortSessionRestartTimers; }},
        {"marketing avatars", &CheatsPopup::ToggleUseMarketingAvatars, &Links::useMarketingAvatarsToggle,
         [&] { return game::Player::Avatar() != ownAvatar; }},
        {"validate operations", &CheatsPopup::ToggleOperationValidation, &Links::validateOperationsToggle,
         [] { return ClientOperationManager::Instance()->IsValidationCheatEnabled(); }},
        {"corrupt the save", &CheatsPopup::ToggleCorruptSaveFile, &Links::corruptSaveFileToggle,
         [] { return Data().runtime.cheatCorruptSaveFile; }},
        {"no level downloads", &CheatsPopup::ToggleDisableLevelDownloads, &Links::disableLevelDownloadsToggle,
         [] { return game::DownloadSwitches::AreLevelDownloadsDisabled(); }},
        {"no chapter downloads", &CheatsPopup::ToggleDisableChapterDownloads, &Links::disableChapterDownloadsToggle,
         [] { return game::DownloadSwitches::AreChapterDownloadsDisabled(); }},
        {"no asset downloads", &CheatsPopup::ToggleDisableAllAssetDownloads, &Links::disableAllAssetDownloadsToggle,
         [] { return Data().debug.disableAllAssetDownloads; }},
        {"delay syncs", &CheatsPopup::ToggleSyncDelay, &Links::syncDelayToggle, [] { return Data().debug.delaySync; }},
        {"force the analytics service", &CheatsPopup::ToggleForceEnableFirebase, &Links::forceEnableFirebase,
         [] { return game::FirebaseManager::ForceEnable(); }},
        {"new day after a failure", &CheatsPopup::ToggleNewDayStartAfterFail, &Links::tunerNewDayStartAfterFail,
         [] { return GetMetaGame().State().isNewDayStartAfterLevelFail; }},
    };
    for (const auto& [name, toggle, shown, read] : cases) {
        // On first and then off, so both positions are checked whatever the switch was at the
        // start, and each row ends with its switch off.
        for (const bool isOn : {true, false}) {
            SCOPED_TRACE(fmt::format("{} {}", name, isOn ? "on" : "off"));
            ((*m_cheats).*toggle)(isOn);
            EXPECT_EQ(read(), isOn);
            // A new panel takes its toggles from the data, which shows that the setting was
            // stored. It also replaces m_cheats, so the links have to be fetched again after it.
            Reopen();
            EXPECT_EQ(m_cheats->Links().*shown, isOn);
        }
    }
}

// With the delay on, a send reaches the server but its answer waits; turning the delay off lets it through.
TEST_F(CheatsPanel, HoldsTheServersAnswerUntilTheDelayIsTurnedOff) {
    m_cheats->ToggleSyncDelay(true);
    m_cheats->Links().cashInput = "4321";
    m_cheats->CoinAmountModified();
    const game::Answer<ServerRequestStatus> status;
    ClientOperationManager::Instance()->Flush(status.Receiver(), ClientOperationManager::RequestType::Mandatory);
    // Here the wait is meant to run out: the answer must not come while the delay is on.
    EXPECT_FALSE(StepUntilReal([&] { return status.HasCome(); }, 3));
    m_cheats->ToggleSyncDelay(false);
    // The same Answer as above, with no second send: what arrives is the answer that was held
    // back.
    Reach("the answer", [&] { return status.HasCome(); });
    EXPECT_EQ(*status, ServerRequestStatus::Success);
}

// Every value of an event's line is coloured: true green, false red, the rest blue.
TEST_F(CheatsPanel, ColoursTheEventsValuesAndDatesTheLastSync) {
    const CheatsPopup::ObjectLinks& links = m_cheats->Links();
    // Counts the lines over all four texts, so that the loop cannot pass merely because there was
    // nothing to look at.
    int lines = 0;
    for (const std::string* info :
         {&links.secretsEventInfo, &links.winStreakEventInfo, &links.zudezIzadEventInfo, &links.doubleTokenEventInfo}) {
        std::istringstream text(*info);
        for (std::string line; std::getline(text, line); ++lines) {
            // The pattern ties each colour to its word: True in the red or False in the green
            // would not match. The id must hold at least one character.
            EXPECT_THAT(line, testing::MatchesRegex("[A-Za-z]+Event Id: <color=#000099>[^<]+</color> \\| "
                                                    "Running: <color=#(009900>True|990000>False)</color> \\| .*"));
            EXPECT_THAT(line, testing::MatchesRegex(".* Starts: <color=#000099>[0-9][^<]*</color> \\|.*"));
        }
    }
    EXPECT_GT(lines, 0) << "the servers run no event";
    EXPECT_THAT(links.lastSyncLabel, testing::MatchesRegex("Last sync: [A-Za-z]+, last response: [A-Za-z]+, at "
                                                           "[0-9][^\\n]*\nCurrent sync: [A-Za-z]+"));
}

// The daily reward and the welcome-back gift are shown as the map shows them, and their texts read anew after.
TEST_F(CheatsPanel, ShowsTheLoginRewardsAndReadsTheirStatesAfter) {
    // The game's economy gives no such gift yet; the server hands one out as it would to a player back after days.
    GetPlayer().MasterConfiguration()->economyConfig.welcomeBackGiftConfig =
        WelcomeBackGiftConfiguration{.enabled = true, .rewards = {{.day = 3, .rewards = {{"Coins", 50}}}}};
    // Changes the record on the server only. The device learns of the gift through the sync that
    // follows, and the panel's text is then read by opening it anew.
    Servers().gameServer.EditState(GetPlayer().UserId(), [](meta::MetaGameSyncedSaveData& state) {
        state.bundles.push_back(ItemBundle{.id = "WelcomeBackGift-3",
                                           .source = ItemBundle::SourceType::WelcomeBackGift,
                                           .sourceId = "WelcomeBackGift-3",
                                           .consumables = {{"Coins", 50}}});
    });
    m_cheats->SyncNow();
    Reach("the gift on the device",
          [] { return GetMetaGame().GetBundle(ItemBundle::SourceType::WelcomeBackGift).has_value(); });
    Reopen();
    EXPECT_THAT(m_cheats->Links().welcomeBackGiftInfo, testing::HasSubstr("Unclaimed=True"));
    // Read before the box opens, as the claim has to add the gift's 50 coins to whatever the
    // player holds.
    const int64_t coins = GetMetaGame().GetConsumables(ConsumableType::Coins);

    m_cheats->DisplayWelcomBackGift();
    Reach("the gift shown", [] { return PopupHost::IsOpen<game::BoxedRewardPopup>(); });
    const Ref<game::BoxedRewardPopup> box = PopupHost::Get<game::BoxedRewardPopup>();
    // The box needs two clicks, with time before each for it to be ready. Afterwards the open
    // panel has to change its text by itself, so the wait looks at the links without a Reopen.
    Wait(1.5);
    box->Clicked();
    Wait(1);
    box->Clicked();
    Reach("the gift claimed",
          [&] { return m_cheats->Links().welcomeBackGiftInfo.find("Unclaimed=False") != std::string::npos; });
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), coins + 50);

    // Set behind the panel's back, so its text is now out of date. It has to stay so while the
    // daily popup is open and change only once that popup has been closed.
    GetMetaGame().Cheats().SetDailyLoginState(2, 3);
    EXPECT_THAT(m_cheats->Links().dailyLoginInfo, testing::Not(testing::HasSubstr("Day: 3 \n")));
    m_cheats->DisplayDailyLoginBonusPopup();
    Reach("the daily reward shown", [] { return PopupHost::IsOpen<game::DailyLoginPopup>(); });
    EXPECT_THAT(m_cheats->Links().dailyLoginInfo, testing::Not(testing::HasSubstr("Day: 3 \n")));
    Wait(1.5);
    PopupHost::Get<game::DailyLoginPopup>()->Close();
    Reach("the daily text read",
          [&] { return m_cheats->Links().dailyLoginInfo.find("Day: 3 \n") != std::string::npos; });
}

// The counter outlives the panel that made it, and the next panel's button takes it away.
TEST_F(CheatsPanel, TheFrameRateStaysUntilPressedAgain) {
    m_cheats->ToggleFPSCounter();
    // Closes the panel that turned the counter on, so the second press comes from a panel that did
    // not make it.
    Reopen();
    EXPECT_TRUE(FpsCounter::IsShown());
    m_cheats->ToggleFPSCounter();
    Step();
    EXPECT_FALSE(FpsCounter::IsShown());
}

// The tuner's fields take whole numbers and leave the player alone on anything else.
TEST_F(CheatsPanel, TunerFieldsTakeNumbersAndIgnoreTheRest) {
    using Links = CheatsPopup::ObjectLinks;
    // A reference to the live state, so the readings in the rows see each change as it is made.
    const meta::OfflineMetaGameState& state = GetMetaGame().State();
    const struct {
        std::string Links::* field;
        void (CheatsPopup::*edited)();
        std::function<double()> read;
    } cases[] = {
        {&Links::tunerLevelFailsInput, &CheatsPopup::LevelFailsModified, [&] { return state.currentLevelFailures; }},
        {&Links::tunerFailsTodayInput, &CheatsPopup::FailsTodayModified,
         [&] { return state.newDayCurrentLevelFailures; }},
        {&Links::tunerMinutesSincePurchaseInput, &CheatsPopup::MinutesSincePurchaseModified,
         [&] { return (SystemClock().UtcNow() - state.lastPurchaseTime).TotalMinutes(); }},
    };
    for (const auto& [field, edited, read] : cases) {
        // The rows have no names, so a failure is told apart by what the field held at the start
        // of its pass.
        SCOPED_TRACE(testing::PrintToString(m_cheats->Links().*field));
        m_cheats->Links().*field = "4";
        ((*m_cheats).*edited)();
        // The tolerance is for the row in minutes, where the clock goes on between the edit and
        // the reading: 0.1 of a minute is six seconds.
        EXPECT_NEAR(read(), 4, 0.1);
        m_cheats->Links().*field = "four";
        ((*m_cheats).*edited)();
        EXPECT_NEAR(read(), 4, 0.1);
    }

    // The minutes since the last purchase are shown to the nearest whole minute.
    GetMetaGame().State().lastPurchaseTime = GetMetaGame().Now() - TimeSpan::FromSeconds(4 * 60 + 40);
    Reopen();
    EXPECT_EQ(m_cheats->Links().tunerMinutesSincePurchaseInput, "5");
}

TEST_F(CheatsPanel, ResetsTheLocalRecordsAndSaysSo) {
    // Presses one reset and gives back the message it shows. The popups are closed again before
    // returning, so that the next reset's message is not mistaken for this one's.
    const auto shown = [this](void (CheatsPopup::*reset)()) {
        ((*m_cheats).*reset)();
        Step();
        const std::string message = ErrorShown();
        for (const Ref<DebugPopup>& popup : FindObjectsOfType<DebugPopup>()) popup->Close();
        Step();
        return message;
    };
    game::LocalData& local = Data().localData;
    // Set to the present so that the reset has something to undo; it goes back to a fixed time in
    // 2018.
    local.lastShownBoosterAdvicePopup = SystemClock().UtcNow();
    EXPECT_EQ(shown(&CheatsPopup::ResetBoosterAdivceCooldown), "Booster advice popup cooldown were reset");
    EXPECT_EQ(local.lastShownBoosterAdvicePopup, DateTime::FromParts({.year = 2018}));

    local.tutorialNamesShown = {"Swap"};
    local.hasSeenIntro = true;
    // The quest intros are kept in the runtime data, not with the local records, yet the tutorial
    // reset has to clear them too.
    Data().runtime.questIntrosShown = {1001};
    EXPECT_EQ(shown(&CheatsPopup::ResetTutorials), "Shown tutorials have been reset.");
    EXPECT_TRUE(local.tutorialNamesShown.empty());
    EXPECT_FALSE(local.hasSeenIntro);
    EXPECT_TRUE(Data().runtime.questIntrosShown.empty());

    local.oldQuests = {"1001"};
    local.questListQuests = {"1001"};
    m_cheats->ResetQuestShownStates();
    EXPECT_TRUE(local.oldQuests.empty());
    EXPECT_TRUE(local.questListQuests.empty());

    EXPECT_EQ(shown(&CheatsPopup::ResetFacebookLikeState), "Facebook Like Reset");

    // The reward box counts as claimed up to the last one the player has passed.
    m_cheats->Links().levelInput = "30";
    m_cheats->ApplyLevel();
    int passed = 0;
    // Keeps the last box at or below the player's level: with boxes at 10, 20 and 35 and the
    // player at 30, that is 20. This relies on the boxes being listed in rising order.
    for (const auto& box : GetMetaGame().MasterConfig().economyConfig.progressionRewardBoxes) {
        if (box.calculatedLevelNumber <= GetMetaGame().CurrentLevelNumber()) passed = box.calculatedLevelNumber;
    }
    ASSERT_GT(passed, 0) << "no reward box lies within the first 30 levels";
    m_cheats->SyncProgressionRewardBox();
    EXPECT_EQ(GetMetaGame().State().lastClaimedProgressionRewardBoxLevel, passed);
    m_cheats->ResetProgressionRewardBox();
    EXPECT_EQ(GetMetaGame().State().lastClaimedProgressionRewardBoxLevel, 0);

    // An economy without boxes has none to match, and the mark stays as it was.
    GetMetaGame().State().lastClaimedProgressionRewardBoxLevel = passed;
    auto& boxes = GetPlayer().MasterConfiguration()->economyConfig.progressionRewardBoxes;
    // Empties the live list, which is the one the panel reads, and keeps its contents so that they
    // can be put back straight after the call.
    const auto kept = std::exchange(boxes, {});
    m_cheats->SyncProgressionRewardBox();
    boxes = kept;
    EXPECT_EQ(GetMetaGame().State().lastClaimedProgressionRewardBoxLevel, passed);
}

TEST_F(CheatsPanel, SetsTheEventsStartLevelsAndTheLoginStates) {
    // Stops here if the fields are closed to editing, as the levels written below would then prove
    // nothing.
    ASSERT_TRUE(m_cheats->Links().isSecretsLevelEditable);
    ASSERT_TRUE(m_cheats->Links().isWinStreakLevelEditable);
    m_cheats->Links().secretsLevelInput = "70";
    m_cheats->SecretsLevelModified();
    m_cheats->Links().winStreakLevelInput = "9";
    m_cheats->WinStreakLevelModified();
    EXPECT_EQ(GetMetaGame().Cheats().GetSecretsLevel(), 70);
    EXPECT_EQ(GetMetaGame().Cheats().GetWinStreakStartLevel(), 9);
    // The event's text follows the edit at once, without the panel being opened anew.
    EXPECT_THAT(m_cheats->Links().secretsEventInfo, testing::HasSubstr(" End of content: <color=#000099>70</color>"));

    m_cheats->Links().dailyLoginCycleInput = "2";
    m_cheats->Links().dailyLoginDayInput = "3";
    m_cheats->DailyLoginModsApply();
    m_cheats->Links().longTermLoginDayInput = "9";
    m_cheats->LongTermLoginModsApply();
    EXPECT_THAT(m_cheats->Links().dailyLoginInfo, testing::StartsWith("cycleOrder: 2 \nDay: 3 \n"));
    EXPECT_THAT(m_cheats->Links().longTermLoginInfo, testing::StartsWith("Day: 9 \n"));
    const meta::MetaGameSyncedSaveData server = ServerState();
    // The day typed becomes the streak in the present cycle, while the cycle typed becomes the
    // count of cycles completed, which the last check of this test reads.
    EXPECT_EQ(server.dailyLoginBonusState.currentCycleStreak, 3);
    EXPECT_EQ(server.longTermLoginBonusState.totalDaysPlayed, 9);

    // A day that is not a number changes neither.
    m_cheats->Links().dailyLoginCycleInput = "5";
    m_cheats->Links().dailyLoginDayInput = "";
    EXPECT_THROW(m_cheats->DailyLoginModsApply(), std::invalid_argument);
    EXPECT_EQ(GetMetaGame().State().dailyLoginBonusState.cyclesComplete, 2);
}

TEST_F(CheatsPanel, StepsBackIntoTheChapterBefore) {
    // At the very first level there is nothing before it, so the step must leave chapter, level
    // and progress at zero.
    m_cheats->PreviousLevel();
    EXPECT_EQ(m_cheats->Links().chaptersDropdown, 0);
    EXPECT_EQ(m_cheats->Links().levelsDropdown, 0);
    EXPECT_EQ(GetMetaGame().SagaProgress(), 0);

    const int first = Progression().GetChapterEndProgress(Progression().chapterOrder.front());
    // The first level of the second chapter has the first chapter's length as its progress. With
    // 10 levels there, that is 10, and one step back gives chapter index 0, level index 9 and a
    // typed number of 10.
    m_cheats->Links().chaptersDropdown = 1;
    m_cheats->SelectChapter();
    m_cheats->Links().levelsDropdown = 0;
    m_cheats->LevelChanged();
    ASSERT_EQ(GetMetaGame().SagaProgress(), first);
    m_cheats->PreviousLevel();
    EXPECT_EQ(m_cheats->Links().chaptersDropdown, 0);
    EXPECT_EQ(m_cheats->Links().levelsDropdown, first - 1);
    EXPECT_EQ(GetMetaGame().SagaProgress(), first - 1);
    EXPECT_EQ(m_cheats->Links().levelInput, std::to_string(first));
}

// The next energy comes as many seconds from now as the field says.
TEST_F(CheatsPanel, SetsWhenTheNextEnergyComes) {
    m_cheats->Links().livesInput = "1";
    m_cheats->EnergyAmountModified();
    // The timer has to be running for its field to mean anything, and setting the energy to 1 is
    // what gets it going here.
    ASSERT_TRUE(GetMetaGame().State().isEnergyTimerRunning);
    m_cheats->Links().livesTimerInput = "120";
    m_cheats->EnergyTimerModified();
    // The seconds are worked out from the state as the panel opens, so a new panel shows that the
    // time was stored and not just left in the field.
    Reopen();
    EXPECT_NEAR(std::stoi(m_cheats->Links().livesTimerInput), 120, 1);
}

TEST_F(CheatsPanel, ShowsAndSetsAnyOtherConsumable) {
    const std::vector<std::string>& others = m_cheats->OtherConsumables();
    ASSERT_FALSE(others.empty());
    // These are kept out of the list, so each must occur zero times in it.
    for (const char* common : {"Coins", "XP", "Moves", "Energy", "Stars", ""}) {
        EXPECT_EQ(std::ranges::count(others, common), 0) << common;
    }
    const int last = int(others.size()) - 1;
    m_cheats->Links().otherConsumableDropdown = last;
    // Selecting fills the field with the amount the player holds, which is why this comes before a
    // new amount is typed.
    m_cheats->OtherConsumableSelected();
    EXPECT_EQ(m_cheats->Links().otherConsumableInput, std::to_string(GetMetaGame().GetConsumables(others[last])));
    m_cheats->Links().otherConsumableInput = "7";
    m_cheats->OtherConsumableAmountModified();
    EXPECT_EQ(GetMetaGame().GetConsumables(others[last]), 7);
}

// The map is loaded again when the chapter has changed under it, or for a player back at the very start; not for
// a change of consumables.
TEST_F(CheatsPanel, ReloadsTheMapOnlyForAnotherChapter) {
    m_cheats->CloseButtonPressed();
    // The start of the change has to be seen before its end is waited for: just after the press
    // the old map is still there, and the second wait would be satisfied at once.
    Reach("the map again at the start", [] { return game::SceneManager::Instance()->IsChangingScene(); });
    Reach("the map", [] { return game::WorldScene::Instance() && !game::SceneManager::Instance()->IsChangingScene(); });
    Reopen();
    m_cheats->Links().levelInput = "3";
    m_cheats->ApplyLevel();
    // Opened anew after the move to level 3, so that this panel begins with the player off the
    // start and sees only the change of coins.
    Reopen();
    const Ref<game::WorldScene> world = game::WorldScene::Instance();
    m_cheats->Links().cashInput = "999";
    m_cheats->CoinAmountModified();
    m_cheats->CloseButtonPressed();
    // A few frames in which a reload would have begun, before the check that none has. The Ref
    // still being true shows that the same map is there.
    Step(3);
    EXPECT_FALSE(game::SceneManager::Instance()->IsChangingScene());
    EXPECT_TRUE(world);

    Reopen();
    // From here the map belongs to another chapter. The wait needs both halves: the old map gone
    // and a new one in its place.
    m_cheats->Links().chaptersDropdown = 1;
    m_cheats->SelectChapter();
    m_cheats->CloseButtonPressed();
    Reach("the map again", [&] { return !world && game::WorldScene::Instance(); });
}

// The panel is no popup, yet the map takes in what it changed once it is put away, as it does for nothing else.
TEST_F(CheatsPanel, TheMapRefreshesItsFlowsOnceThePanelIsPutAway) {
    m_cheats->Close();
    ArriveOnTheMap();
    const Ref<game::WorldScene> world = game::WorldScene::Instance();
    // The callback holds this by reference, so it has to live as long as events can still fire in
    // this test.
    int refreshes = 0;
    game::EventManager::Register<game::GameEvents::RefreshFlowsAfterCheatPopupClosed>(world.Get(),
                                                                                      [&refreshes] { ++refreshes; });
    // The comparison case: an ordinary popup opens and closes, and the count must stay at zero, so
    // the refresh comes from the cheats panel alone.
    const Ref<Popup> other = game::PopupHost::Show<game::MessagePopup>({{"title", std::string("A word")}});
    ASSERT_TRUE(other);
    other->Close();
    Wait(1);
    EXPECT_EQ(refreshes, 0) << "another popup closed";

    m_cheats = CheatsPopup::Show();
    Step();
    ASSERT_TRUE(m_cheats);
    m_cheats->Links().levelInput = "3";
    m_cheats->ApplyLevel();
    // The map takes it in only at rest, with nothing over it.
    Reach("the map at rest", [] {
        PopupHost::CloseAll();
        return !game::FTUE::IsRunning() && !game::WorldScene::Instance()->IsEntryFlow();
    });
    m_cheats->CloseButtonPressed();
    Reach("the flows made anew", [&] { return refreshes > 0; }, 5);
    // One closing makes one refresh, even though the wait above would also accept more.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(world) << "the same chapter's map stays";
}

// Each level of the story names the quest that plays it and the evidence that the quest gives.
TEST_F(CheatsPanel, NamesEachLevelByItsQuestAndItsEvidence) {
    const std::vector<std::string>& levels = m_cheats->ChapterLevels();
    ASSERT_EQ(levels.size(), std::size_t(Progression().GetChapterEndProgress(Progression().chapterOrder.front())));
    int withEvidence = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A line such as [1] Q12. i3. Title fits. The part with the i is optional, as a quest need
        // not give evidence, and the number in brackets counts from one.
        EXPECT_THAT(levels[i], testing::MatchesRegex(fmt::format("\\[{}\\] Q[0-9]+\\. (i[0-9]+\\. )?.+", i + 1)));
        withEvidence += levels[i].find(". i") != std::string::npos;
    }
    // The pattern above accepts lines without evidence, so at least one has to be counted here to
    // show that evidence is named at all.
    EXPECT_GT(withEvidence, 0);
}

// In the Secrets mode the reports and their levels are listed and stepped through as the story's are.
TEST_F(CheatsPanel, StepsThroughTheSecretsLevels) {
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    GetMetaGame().Cheats().SetChapterProgress(99);
    ASSERT_EQ(GetMetaGame().GameState(), meta::GameState::Secrets);
    Reopen();
    ASSERT_FALSE(m_cheats->SecretReports().empty());
    // The last report, so the progress read below equals the number of reports: it counts from
    // one, while the dropdown counts from zero.
    m_cheats->Links().secretReportsDropdown = int(m_cheats->SecretReports().size()) - 1;
    m_cheats->SelectSecretReport();
    const std::vector<std::string>& levels = m_cheats->SecretReportLevels();
    // Stepping forward and back needs at least two levels to move between.
    ASSERT_GE(levels.size(), 2u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_THAT(levels[i], testing::MatchesRegex(fmt::format("\\[{}\\] P[0-9]+ Q[0-9]+ [0-9]+/[0-9]+", i + 1)));
    }
    const int report = GetMetaGame().SecretReportProgress();
    EXPECT_EQ(report, int(m_cheats->SecretReports().size()));
    m_cheats->NextSecretsLevel();
    EXPECT_EQ(GetMetaGame().SecretsLevelProgress(), m_cheats->Links().secretReportLevelsDropdown);
    // The place last visited has to follow the step, and not only the progress.
    EXPECT_EQ(Data().localData.lastVisitedLocation, GetMetaGame().CurrentSecretsLocationId());
    const int stepped = GetMetaGame().SecretsLevelProgress();
    m_cheats->PreviousSecretsLevel();
    EXPECT_EQ(GetMetaGame().SecretsLevelProgress(), stepped - 1);
    // Compares the server with the device after all the steps, so each of them must have gone out
    // as an operation.
    EXPECT_EQ(ServerState().secrets.progress, GetMetaGame().State().secrets.progress);
}

// Past the end of the content, after asking; the game quits, as it cannot go on from there.
TEST_F(CheatsPanel, GoesBeyondTheEndOfTheContentOnlyWhenConfirmed) {
    m_cheats->GoBeyondEndOfContent();
    Step();
    Ref<DebugPopup> question = FindObjectOfType<DebugPopup>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Title(), "Are you sure?");
    // In this question the first button is the way out: neither the progress nor the running game
    // may change.
    question->ConfirmClicked();
    Step();
    EXPECT_EQ(GetMetaGame().SagaProgress(), 0);
    EXPECT_FALSE(engine::Application::Current().IsQuitRequested());

    m_cheats->GoBeyondEndOfContent();
    Step();
    question = FindObjectOfType<DebugPopup>();
    ASSERT_TRUE(question);
    // The second button goes ahead. The end of the content is progress 30 in a story of 30 levels,
    // and this goes one past it, to 31.
    question->Confirm2Clicked();
    EXPECT_EQ(GetMetaGame().State().sagaProgress, StoryLength() + 1);
    EXPECT_TRUE(engine::Application::Current().IsQuitRequested());
}

// A new day: the session starts again from the splash, and the panel steps aside.
TEST_F(CheatsPanel, StartsANewDayBackAtTheSplash) {
    m_cheats->StartNewDay();
    Step();
    EXPECT_FALSE(m_cheats);
    // The panel goes first and the scene change takes longer, so the splash is waited for
    // separately.
    Reach("the splash", [] { return game::SceneManager::IsIn<game::SplashScene>(); });
}

// Without a level played there is nothing to replay, and the panel stays.
TEST_F(CheatsPanel, ReplaysNothingBeforeALevelIsPlayed) {
    // The test depends on there being no recorded level yet; with one, the replay would have
    // something to start.
    ASSERT_FALSE(GetPlayer().LastLevelInputLog());
    m_cheats->ReplayLastLevel();
    Step();
    EXPECT_TRUE(m_cheats);
    EXPECT_FALSE(game::SceneManager::Instance()->IsChangingScene());
}

TEST_F(CheatsPanel, LogsATestErrorAndThrows) {
    EXPECT_THROW(m_cheats->LogError(), std::runtime_error);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Test Error")));
}

// The test notification is sent even when the player had turned the game's notifications off.
TEST_F(CheatsPanel, SendsTheTestNotification) {
    game::LocalNotificationManager::Instance()->SetLocalNotificationsEnabled(false);
    m_cheats->TestLocalNotification();
    const auto& scheduled = Device().notifications->scheduled;
    // Has to stop the test when nothing was scheduled, as back() on an empty vector is undefined.
    ASSERT_FALSE(scheduled.empty());
    EXPECT_EQ(scheduled.back().notification.title, "Test notification");
    EXPECT_EQ(scheduled.back().channelId, "TEST_CHANNEL_ID");
}

}  // namespace
}  // namespace quillby::panels
