/*
 * Sends analytics events and holds the parts that the feature-specific reports share. A typical
 * report goes through Report, which builds the player's state, lets the caller add its facts and
 * passes the result to Log, all inside Attempt so that a failure ends in the error log. Events
 * that may come too early wait in a routine until the meta-game exists. Milestones are driven by
 * progress and login events registered in Initialize, or by threshold checks, and one of them is
 * remembered in the player's local data.
 */
#include "game/services/analytics/analytics.h"

#include <stdexcept>

#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// The suffix "_in_48h" in LogSingularWith48H is written out there and does not follow this number.
constexpr int MILESTONE_WINDOW_HOURS = 48;
// This threshold and the two below are formatted into event names, so a new value also makes a new
// event: 9 gives "9h_since_first_start".
constexpr int FIRST_START_THRESHOLD_HOURS = 9;
constexpr int64_t HARD_CURRENCY_THRESHOLD = 12000;
constexpr int ITEM_CONSUMPTION_THRESHOLD = 5;

void ShowToDeveloper(const std::string& eventName, const Analytics::Args& args) {
    std::string text = "Analytics: " + eventName + "\n";
    std::string richText;
    // The same pairs are written twice: plain for the logs, and with colour tags for the debug
    // popup.
    for (const auto& [key, value] : args.All()) {
        text += fmt::format("{}: {}\n", key, value);
        richText += fmt::format("<color=#2D6DE6FF>{}:</color> {}\n", key, value);
    }
    Log::Info("{}", text);
    Analytics::WriteToLog(text);
    if (Player::Instance()->Data().debug.debugAnalytics) {
        DeveloperHooks::Get().showDebugPopup(eventName, richText.empty() ? "No parameters" : richText);
    }
}

}  // namespace

COMPONENT(Analytics);

Analytics::Analytics() = default;
Analytics::~Analytics() = default;

void Analytics::Initialize() {
    EventManager::Register<GameEvents::ProgressIncreased>(this, &Analytics::OnProgressIncreased);
    EventManager::Register<GameEvents::FacebookLoggedIn>(this, &Analytics::OnFacebookLoggedIn);
    ClearLogs();
}

void Analytics::Log(const std::string& eventName, const Args& args) {
    // The developer's copy comes before the sending, so it is written even when the session
    // manager then throws.
    if (BuildInfo::Get()->cheats) ShowToDeveloper(eventName, args);
    SessionManager::Instance()->Analytics().Log(eventName, args.All());
}

void Analytics::Log(const std::string& eventName) {
    if (BuildInfo::Get()->cheats) ShowToDeveloper(eventName, {});
    SessionManager::Instance()->Analytics().LogPostInstallEvent(eventName);
}

// While the application quits, the report is dropped unless both services still exist, so that
// neither is asked for after its end. Exceptions derived from std::exception are logged here and
// go no further.
void Analytics::Attempt(std::string_view what, const std::function<void()>& report) {
    // The services go in no particular order as the application ends.
    if (Application::IsQuitting() && !(SessionManager::ExistingInstance() && Player::ExistingInstance())) return;
    try {
        report();
    } catch (const std::exception& error) {
        quillby::Log::Error("Failed to {}\n{}", what, error.what());
    }
}

void Analytics::Report(const std::string& eventName, const AddFacts& addFacts, std::string_view failureName) {
    Attempt(fmt::format("log {}", failureName.empty() ? eventName : failureName), [&] {
        // The arguments are built inside the guard, so a throw from the player's state or from
        // addFacts is logged too, and the event is then not sent.
        Args args = CreatePlayerStateArgs();
        if (addFacts) addFacts(args);
        Log(eventName, args);
    });
}

void Analytics::ReportOnceMetaGameExists(std::string eventName, AddFacts addFacts) {
    // The name and facts are captured by value, because the report may run long after the caller
    // has returned.
    RunRoutine(this, CoWaitForMetaGame([=] { Report(eventName, addFacts); }));
}

Steps Analytics::CoWaitForMetaGame(Callback<> callback) {
    const auto exists = [] { return static_cast<bool>(Player::Instance()->MetaGame()); };
    // When the meta-game is already there, the callback runs without any wait.
    if (!exists()) co_yield Co::WaitUntil(exists);
    callback();
}

std::string Analytics::GetConsumableName(const std::string& type) {
    const Ref<ConsumableData> data = ContentDatabase::FindConsumable(type);
    if (!data) return "[missing]";
    // The alias wins when there is one; a consumable without an alias is reported under its id.
    return data->AnalyticsAlias().empty() ? data->Id() : data->AnalyticsAlias();
}

CurrencyUseTarget Analytics::GetCurrencyUseTargetFromInventoryGroup(InventoryGroup group) {
    switch (group) {
        case InventoryGroup::Energy: return CurrencyUseTarget::Energy;
        case InventoryGroup::Booster: return CurrencyUseTarget::Booster;
        case InventoryGroup::PowerUp: return CurrencyUseTarget::PowerUp;
        default: return CurrencyUseTarget::None;
    }
}

// A reason's source bears its name after "OutOfMoves_", made from the same line of the list of reasons. `None`, or a
// number that is no reason, is the plain out-of-moves source, never a neighbour's.
ShopOpenSource Analytics::LevelLeavingInterruptReasonToShopOpenSource(LevelLeavingInterruptReason reason) {
    if (reason == LevelLeavingInterruptReason::None) return ShopOpenSource::OutOfMoves;
    const std::string name = fmt::format("OutOfMoves_{}", NameOf(reason));
    if (const std::optional<ShopOpenSource> source = ParseEnum<ShopOpenSource>(name)) return *source;
    Log::Warning("No shop source for the give-up reason {}", static_cast<int>(reason));
    return ShopOpenSource::OutOfMoves;
}

CurrencyGainSource Analytics::ItemBundleSourceToCurrencyGainSource(ItemBundle::SourceType sourceType) {
    using From = ItemBundle::SourceType;
    using To = CurrencyGainSource;
    // Written out pair by pair since the names on the two sides can differ: GiftBox becomes
    // GiftBoxAd. A new source type needs its own line here, or its conversion throws.
    switch (sourceType) {
        case From::MysteryBox: return To::ProgressionRewardBox;
        case From::SecretsMysteryBox: return To::SecretsProgressionRewardBox;
        case From::GiftBox: return To::GiftBoxAd;
        case From::SecretsTokenTrack: return To::SecretsTokenTrack;
        case From::Donation: return To::Donation;
        case From::SecretsLeaderboardUnlocked: return To::SecretsLeaderboardUnlock;
        case From::Quest: return To::Quest;
        case From::DailyLoginWeekly: return To::DailyLoginWeekly;
        case From::DailyLoginLongTerm: return To::DailyLoginLongTerm;
        case From::WelcomeBackGift: return To::WelcomeBackGift;
        case From::ZudezIzadPersonalGoal: return To::ZudezIzadPersonalGoal;
        case From::ZudezIzadEventReward: return To::ZudezIzadEventReward;
        case From::ZudezIzadLeaderboard: return To::ZudezIzadLeaderboard;
        case From::FacebookLike: return To::FacebookLike;
        case From::Experiment: return To::Experiment;
        default:
            throw std::runtime_error(
                fmt::format("Missing item bundle source to currency gain source mapping for: {}", sourceType));
    }
}

void Analytics::LogSingular(const std::string& eventName) {
    Guarded([&] {
        Log(eventName);
        // Comes after Log, so listeners hear nothing of an event whose sending threw.
        EventManager::Fire<GameEvents::SingularEventSent>(eventName);
    });
}

void Analytics::LogSingularWith48H(const std::string& eventName) {
    LogSingular(eventName);
    // Inside the window two events go out, such as "level_30_completed" and
    // "level_30_completed_in_48h"; later just the first.
    if (IsWithingHoursFromStart(MILESTONE_WINDOW_HOURS)) LogSingular(eventName + "_in_48h");
}

bool Analytics::IsWithingHoursFromStart(int hours) {
    // The limit itself still counts: with 48, a total of exactly 48 hours is within.
    return (FrameTime::UtcNow() - Counters().firstStartTime).TotalHours() <= hours;
}

AnalyticsData& Analytics::Counters() {
    return Player::Instance()->Data().localData.analytics;
}

void Analytics::OnProgressIncreased() {
    const int progress = Player::Instance()->SagaProgress();
    const std::string eventName = fmt::format("level_{}_completed", progress);
    // Progress 1 has a name of its own, 5 sends "level_5_completed", and 30 may add the 48-hour
    // event. Values that are not listed send nothing.
    switch (progress) {
        case 1: return LogSingular("tutorial_completed");
        case 5:
        case 20: return LogSingular(eventName);
        case 30:
        case 50:
        case 79:
        case 80: return LogSingularWith48H(eventName);
        default: return;
    }
}

void Analytics::TryLogFirstGameStartTimeThresholdReached() {
    // The counter holds the threshold that was reported, not a flag. A player with 9 stored would
    // therefore be reported again if the constant rose to 12.
    if (Counters().firstStartTimeThresholdLogged >= FIRST_START_THRESHOLD_HOURS) return;
    if (IsWithingHoursFromStart(FIRST_START_THRESHOLD_HOURS)) return;
    const std::string eventName = fmt::format("{}h_since_first_start", FIRST_START_THRESHOLD_HOURS);
    Attempt("log " + eventName, [&] {
        Log(eventName, CreatePlayerStateArgs());
        // Only once the event is on its way: after a failure the next login tries again.
        Counters().firstStartTimeThresholdLogged = FIRST_START_THRESHOLD_HOURS;
    });
}

void Analytics::TryLogHardCurrencyThresholdReached(int64_t amount) {
    // No record is kept here, so each call with 12000 or more sends the event, while 11999 sends
    // nothing.
    if (amount >= HARD_CURRENCY_THRESHOLD) Report(fmt::format("hc_reached_{}", HARD_CURRENCY_THRESHOLD));
}

void Analytics::TryLogLevelItemConsumptionThresholdReached(int itemsUsed) {
    // Below 5 items nothing is sent. The name carries the threshold and not the count, so 5 and 8
    // items both give "level_item_consumption_reached_5".
    if (itemsUsed < ITEM_CONSUMPTION_THRESHOLD) return;
    Report(fmt::format("level_item_consumption_reached_{}", ITEM_CONSUMPTION_THRESHOLD));
}

}  // namespace quillby::game
