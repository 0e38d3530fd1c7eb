// What the maker learns of a played level, as the cloud receives it.

#include "game/services/analytics/analytics.h"
#include "engine/platform/device.h"
#include "game/common/developer_hooks.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/popups/pause_popup.h"
#include "game/level_ui/running_level.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/analytics/args.h"
#include "game/services/analytics/names.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Key;
using testing::Pair;
using Event = standins::Cloud::Event;

TEST(AnalyticsArgs, KeepTheFirstOrderAndSkipOnlyWhatIsAbsent) {
    AnalyticsArgs args;
    args.Add("level", 3);
    // An empty optional counts as absent and gets no entry, while the empty string of "chapter"
    // below is a value and stays as "".
    args.Add("quest", std::optional<std::string>());
    args.Add("hints_enabled", true);
    args.Add("chapter", std::string());
    // 0.0625 s is 62.5 ms and 0.1875 s is 187.5 ms, both exact in binary and so true ties. The
    // expected 62 and 188 pin rounding to the even neighbour: rounding half up would give 63,
    // cutting off would give 187.
    args.AddMilliseconds("starting_time", 0.0625f);
    args.AddMilliseconds("network_delay", 0.1875f);
    // A flag is written as a digit, here "0", unlike the bool passed to Add above, which becomes
    // the word "True".
    args.AddFlag("streak_event", false);
    // The key is already present, so 4 replaces 3 while the entry keeps its place at the front.
    args.Add("level", std::optional<int>(4));
    std::vector<std::pair<std::string, std::string>> entries(args.All().begin(), args.All().end());
    EXPECT_THAT(entries, testing::ElementsAre(Pair("level", "4"), Pair("hints_enabled", "True"), Pair("chapter", ""),
                                              Pair("starting_time", "62"), Pair("network_delay", "188"),
                                              Pair("streak_event", "0")));
}

// Each give-up reason is reported as its own shop source, with the number and the name that the reports carry; a number
// that is no reason is the plain out-of-moves source, not the next in the list.
TEST(AnalyticsShopSources, EachGiveUpReasonIsReportedAsItsOwnSource) {
    using Reason = LevelLeavingInterruptReason;
    // The source is the reason's number plus one, from None (0 to 1) up to DoubleToken (9 to 10).
    // The numbers are written out so that a renumbered enum fails here instead of shifting both
    // sides unnoticed.
    const struct {
        Reason reason;
        int number;
        int source;
        std::string_view name;
    } cases[] = {
        {Reason::None, 0, 1, "out_of_moves"},
        {Reason::CaseCollection, 1, 2, "out_of_moves_case_collection"},
        {Reason::WinStreakFail, 2, 3, "out_of_moves_win_streak_fail"},
        {Reason::WinStreakNextTier, 3, 4, "out_of_moves_win_streak_next_tier"},
        {Reason::ZudezIzadDonut, 4, 5, "out_of_moves_zudez_izad_donut"},
        {Reason::ZudezIzadPersonalGoal, 5, 6, "out_of_moves_zudez_izad_personal_goal"},
        {Reason::SecretsTokens, 6, 7, "out_of_moves_secrets_tokens"},
        {Reason::SecretsTile, 7, 8, "out_of_moves_secrets_tile"},
        {Reason::SecretsCollection, 8, 9, "out_of_moves_secrets_collection"},
        {Reason::DoubleToken, 9, 10, "out_of_moves_double_token"},
    };
    // The loop sees just the rows that exist, so a reason added without a row would slip through
    // if the counts were not compared.
    EXPECT_EQ(std::size(cases), AllValues<Reason>().size()) << "every reason has its row";
    for (const auto& [reason, number, source, name] : cases) {
        EXPECT_EQ(static_cast<int>(reason), number) << NameOf(reason);
        const ShopOpenSource reported = Analytics::LevelLeavingInterruptReasonToShopOpenSource(reason);
        EXPECT_EQ(static_cast<int>(reported), source) << NameOf(reason);
        EXPECT_EQ(AnalyticsName(reported), name) << NameOf(reason);
    }
    EXPECT_EQ(Analytics::LevelLeavingInterruptReasonToShopOpenSource(static_cast<Reason>(999)),
              ShopOpenSource::OutOfMoves);
}

// Every shop source keeps its number, the name that a purchase's source is kept by, and the name that the reports
// carry, the give-up reasons' among them, though those are made from the list of reasons.
TEST(AnalyticsShopSources, KeepTheirNumbersAndNames) {
    // The two names are separate contracts and cannot be derived from each other: number 11 is
    // "OutOfEnergy" by name but "out_of_lives" in the reports.
    const struct {
        int number;
        std::string_view name;
        std::string_view reported;
    } cases[] = {
        {0, "ShopButton", "shop_button"},
        {1, "OutOfMoves", "out_of_moves"},
        {2, "OutOfMoves_CaseCollection", "out_of_moves_case_collection"},
        {3, "OutOfMoves_WinStreakFail", "out_of_moves_win_streak_fail"},
        {4, "OutOfMoves_WinStreakNextTier", "out_of_moves_win_streak_next_tier"},
        {5, "OutOfMoves_ZudezIzadDonut", "out_of_moves_zudez_izad_donut"},
        {6, "OutOfMoves_ZudezIzadPersonalGoal", "out_of_moves_zudez_izad_personal_goal"},
        {7, "OutOfMoves_SecretsTokens", "out_of_moves_secrets_tokens"},
        {8, "OutOfMoves_SecretsTile", "out_of_moves_secrets_tile"},
        {9, "OutOfMoves_SecretsCollection", "out_of_moves_secrets_collection"},
        {10, "OutOfMoves_DoubleToken", "out_of_moves_double_token"},
        {11, "OutOfEnergy", "out_of_lives"},
        {12, "CraftingItem", "crafting_item"},
        {13, "CraftingSlot", "crafting_slot"},
        {14, "CraftingSkip", "crafting_skip"},
        {15, "Encounter", "encounter"},
        {16, "Inventory", "inventory"},
        {17, "Collection", "collection"},
        {18, "Location", "location"},
        {19, "ItemInfo", "item_info"},
    };
    EXPECT_EQ(std::size(cases), AllValues<ShopOpenSource>().size()) << "every source has its row";
    for (const auto& [number, name, reported] : cases) {
        // Starting from the number ties it to both names, so two enumerators that swap places fail
        // even though their names are unchanged.
        const auto source = static_cast<ShopOpenSource>(number);
        EXPECT_EQ(NameOf(source), name) << number;
        EXPECT_EQ(AnalyticsName(source), reported) << name;
    }
    // Naming an unknown source throws, whereas mapping an unknown reason falls back to OutOfMoves.
    EXPECT_THROW(AnalyticsName(static_cast<ShopOpenSource>(999)), std::out_of_range);
}

// A value that is zero, or becomes zero at the requested decimals, has to lose its minus sign; a
// negative value that survives the rounding keeps it.
TEST(AnalyticsArgs, WriteNoNegativeZero) {
    AnalyticsArgs args;
    args.Add("seconds", -0.0f);
    args.Add("moves", -0.0);
    args.Add("ratio", -0.25f);
    // At two decimals -0.001 rounds to zero, which printf-style formatting would write as "-0.00";
    // "0.00" is expected.
    args.AddFixed("fps", -0.001, 2);
    args.AddFixed("duration", -0.04f, 1);
    // The counterpart to the line above: -0.06 rounds to -0.1 at one decimal, so the sign has to
    // stay.
    args.AddFixed("delay", -0.06, 1);
    // Rounding carries over into the whole part, 59.996 to 60.00, and the trailing zeros are kept.
    args.AddFixed("median", 59.996, 2);
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"seconds", "0"},    {"moves", "0"},    {"ratio", "-0.25"}, {"fps", "0.00"},
                 {"duration", "0.0"}, {"delay", "-0.1"}, {"median", "60.00"}};
    for (const auto& [key, text] : cases) EXPECT_EQ(*FindValue(args.All(), key), text) << key;
}

class LevelAnalytics : public test::GameTest {
protected:
    // One without a tutorial.
    static constexpr int LEVEL = 13;

    // Waits until the popup of type T is open, lets a little more time pass, then clicks the
    // button found inside that popup. The search starts at the popup because PausePopup and
    // LevelExitPopup both have a "GiveUp".
    template <class T>
    void Answer(std::string_view button) {
        Reach("the popup", [] { return PopupHost::IsOpen<T>(); });
        Wait(0.7);
        Click(PopupHost::Get<T>()->FindDescendant(button));
    }

    // The bot makes the moves, and the player leaves the level through the pause popup.
    void PlayAndLeave(int moves, const std::function<void()>& onceInLevel) {
        BootToLevel(LEVEL);
        // Runs after the boot and before the bot's first move, so whatever it changes holds for
        // the play and the exit but not for loading the level.
        onceInLevel();
        RunningSession()->SetTobbinEnabled(true);
        // The count may already be past the wanted number when it is looked at, so callers can
        // rely on a lower bound only.
        Reach("the bot's moves", [&] { return RunningSession()->Gamelogic()->GameStats().moves >= moves; }, 120);
        // The bot goes off before the turn is awaited; left on, it could go on playing while the
        // popups are answered.
        RunningSession()->SetTobbinEnabled(false);
        ReachTurn();
        Click("Pause");
        Answer<PausePopup>("GiveUp");
        Answer<LevelExitPopup>("GiveUp");
        // Both conditions are needed, since the world scene's instance may exist while the change
        // of scene is still running.
        Reach("the map", [] { return WorldScene::Instance() && !SceneManager::Instance()->IsChangingScene(); });
    }

    // Asks the cloud afresh at each call, which lets it serve as the condition of a wait.
    static std::vector<Event> Received(const std::string& type) { return Servers().cloud.Events(type); }
};

TEST_F(LevelAnalytics, APlayedLevelReachesTheCloudAfterAnOfflineSpellAndARestart) {
    PlayAndLeave(4, [] { engine::Device::OverrideReachability(NetworkReachability::NotReachable); });
    // Long enough for another try at sending.
    Wait(70);
    // Shows that the summary was really held back; otherwise the one found later could have been
    // delivered before the restart.
    ASSERT_THAT(Received("level_summary"), IsEmpty());

    // The connection returns only after the restart, so the first run gets no chance to send. A
    // summary that arrives now must have been kept across the restart.
    Restart();
    engine::Device::OverrideReachability(NetworkReachability::ViaLocalArea);  // Back online.
    BootToSplash();
    ASSERT_TRUE(StepUntilReal([] { return !Received("level_summary").empty(); }, 60));

    const std::vector<Event> summaries = Received("level_summary");
    // Besides guarding the index below, this catches a summary sent twice. The second run stops at
    // the splash and plays no level of its own.
    ASSERT_EQ(summaries.size(), 1u);
    const std::map<std::string, std::string>& summary = summaries[0].parameters;
    // Written while the device was offline.
    EXPECT_THAT(summary, Contains(Pair("network_type", "none")));
    EXPECT_THAT(summary, Contains(Pair("level_max", std::to_string(LEVEL))));
    EXPECT_THAT(summary, Contains(Key("level_name")));
    // A level opened by its number is reported as the saga level that it is.
    for (const auto& [key, value] : {std::pair{"level", std::to_string(LEVEL)},
                                     {"level_label", std::to_string(LEVEL)},
                                     {"game_mode", "level"},
                                     {"level_pack", "SagaPackOrder"}}) {
        EXPECT_THAT(summary, Contains(Pair(key, value)));
    }
    EXPECT_THAT(summary, Contains(Pair("exit_screen", "pause_map")));
    // At least 4, because the bot may have made another move before it was stopped.
    EXPECT_GE(std::stoi(summary.at("moves_used")), 4);
    EXPECT_THAT(summary, Contains(Key("failed_match_attemps")));

    const std::vector<Event> starts = Received("level_start");
    ASSERT_EQ(starts.size(), 1u);
    // The equal seed ties the start and the summary to the same attempt, and the player id ties
    // them to the same player.
    EXPECT_EQ(starts[0].parameters.at("seed"), summary.at("seed"));
    EXPECT_EQ(starts[0].playerId, summaries[0].playerId);
}

// A send that fails leaves the nine hours unreported, so that the next login tries again; one that goes through is
// the only one.
TEST_F(LevelAnalytics, ADeveloperLogThatCannotBeWrittenIsWarnedOfOnce) {
    BootToWorld({.cheats = true});
    const Path log = Analytics::AnalyticsLogFile();
    std::filesystem::remove_all(log);
    // A directory in the log's place cannot be opened for writing as a file, and having a child it
    // cannot be removed by a plain single-path remove either.
    std::filesystem::create_directories(log / "a folder where the log should be");
    int warnings = 0;
    // Attached after the boot and matched by text, so that the count covers the three writes below
    // and no unrelated warning.
    const LogListener listener([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning && message.find("analytics log") != std::string_view::npos) ++warnings;
    });
    for (int line = 0; line < 3; ++line) Analytics::WriteToLog("level_start");
    EXPECT_EQ(warnings, 1);
    // The failed write has to stay a warning and leave no error behind.
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // Clears the path again, since the directory would block later writes to the log.
    std::filesystem::remove_all(log);
}

// Three calls tell the story: the first fails and leaves the counter at 0, the second sends and
// sets it to 9, the third finds the 9 and sends nothing.
TEST_F(LevelAnalytics, TheNinthHourIsReportedOnceAndAgainAfterAFailedSend) {
    BootToSplash({.cheats = true});
    AnalyticsData& counters = GetPlayer().Data().localData.analytics;
    // Half an hour past the mark, so the threshold is clearly reached; the counter later holds the
    // threshold, 9, not the hours elapsed.
    counters.firstStartTime = FrameTime::UtcNow() - TimeSpan::FromHours(9.5);
    // The developer's copy of the event goes first, and is made to fail.
    GetPlayer().Data().debug.debugAnalytics = true;
    bool failing = true;
    // Throws for this one title only, so the debug popups of other events pass, and reads the flag
    // by reference, so clearing it below is enough to let the send through.
    DeveloperHooks::Get().showDebugPopup = [&](const std::string& title, const std::string&) {
        if (failing && title == "9h_since_first_start") throw std::runtime_error("The popup could not be shown");
    };

    Analytics::Instance()->TryLogFirstGameStartTimeThresholdReached();
    EXPECT_EQ(counters.firstStartTimeThresholdLogged, 0);
    // The exception does not leave the call; it surfaces as a logged error.
    EXPECT_THAT(TakeErrors(), Contains(testing::HasSubstr("Failed to log 9h_since_first_start")));

    failing = false;
    for (int login = 0; login < 2; ++login) Analytics::Instance()->TryLogFirstGameStartTimeThresholdReached();
    EXPECT_EQ(counters.firstStartTimeThresholdLogged, 9);
    Reach("the cloud", [] { return !Received("9h_since_first_start").empty(); }, 90);
    // Gives a second copy time to arrive; counting right after the first would miss it.
    Wait(2);
    EXPECT_EQ(Received("9h_since_first_start").size(), 1u);
}

}  // namespace
}  // namespace quillby::game
