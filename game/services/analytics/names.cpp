/*
 * Turns enumeration values into the fixed texts that analytics events carry. Each AnalyticsName
 * overload, picked by the argument's type, holds its own constant table of value and text and
 * passes it to Require, which throws when the value has no row. ShopOpenSource also has texts
 * derived from the enumerators' own names, tried after its table. ObjectiveGroupTitle uses Find
 * instead, so a missing row there is an ordinary answer and not an error. The returned views point
 * at literals or at a map that lives as long as the program, so callers need not copy them.
 */
#include "game/services/analytics/names.h"

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace quillby::game {
namespace {

// One row of a table: the value first, the text second. Find searches by the first member, so the
// order within the pair matters.
template <class Enum>
using Entry = std::pair<Enum, std::string_view>;

// The array's size is deduced from the argument, so a row can be added to a table without changing
// a count elsewhere. Returns nullopt when no row matches.
template <class Enum, size_t SIZE>
std::optional<std::string_view> Find(const Entry<Enum> (&table)[SIZE], Enum value) {
    // A linear scan that stops at the first match: the rows may stand in any order, but a second
    // row for the same value would never be reached.
    const auto found = std::ranges::find(table, value, &Entry<Enum>::first);
    return found == std::end(table) ? std::nullopt : std::optional(found->second);
}

// For enumerations in which a missing text is a mistake in the program: it throws instead of
// letting an event go out with an empty or invented name.
template <class Enum, size_t SIZE>
std::string_view Require(const Entry<Enum> (&table)[SIZE], Enum value) {
    if (const std::optional<std::string_view> name = Find(table, value)) return *name;
    // The message gives the value's number, since a scoped enumeration has no text of its own to
    // format here.
    throw std::out_of_range(fmt::format("There is no analytics name for the value {}", static_cast<int>(value)));
}

// A give-up reason's shop source, `OutOfMoves_<reason>`, is reported as "out_of_moves_" and the reason's name in
// snake case: `OutOfMoves_CaseCollection` as "out_of_moves_case_collection".
std::optional<std::string_view> GiveUpSourceName(ShopOpenSource value) {
    // Built once, on the first call, and not changed afterwards. That is what lets the function
    // return views into its strings.
    static const std::map<ShopOpenSource, std::string> NAMES = [] {
        // The underscore is part of the prefix, so plain `OutOfMoves` is not matched here and
        // takes its text from the table in AnalyticsName.
        constexpr std::string_view PREFIX = "OutOfMoves_";
        std::map<ShopOpenSource, std::string> names;
        for (const EnumTable::Entry& entry : DescribeEnum(ShopOpenSource{}).Entries()) {
            if (!entry.name.starts_with(PREFIX)) continue;
            // No trailing underscore, because the first capital of the reason adds it. With one
            // here, `OutOfMoves_CaseCollection` would begin with "out_of_moves__case".
            std::string name = "out_of_moves";
            for (const char letter : entry.name.substr(PREFIX.size())) {
                // Each capital starts a new word, so a run of capitals is split letter by letter:
                // a reason ABTest would become "_a_b_test". The cast to unsigned char is needed
                // because std::isupper and std::tolower are undefined for negative char values.
                if (std::isupper(static_cast<unsigned char>(letter))) name += '_';
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            }
            names.emplace(static_cast<ShopOpenSource>(entry.value), std::move(name));
        }
        return names;
    }();
    const auto found = NAMES.find(value);
    // The view refers to the string inside the static map, not to a copy, and so outlives this
    // call.
    return found == NAMES.end() ? std::nullopt : std::optional<std::string_view>(found->second);
}

}  // namespace

// The pattern that the overloads below share: `using enum` is confined to the function, because
// names such as Splash, Level and Purchase occur in several enumerations, and the table is static
// so that it is not rebuilt on each call.
std::string_view AnalyticsName(Analytics::GDPREvent value) {
    using enum Analytics::GDPREvent;
    static constexpr Entry<Analytics::GDPREvent> GDPR_EVENT_NAMES[] = {
        {TosShown, "tos_dialog_shown"}, {TosAccepted, "tos_dialog_accepted"}, {TosUrlOpened, "tos_dialog_url_opened"}};
    return Require(GDPR_EVENT_NAMES, value);
}

std::string_view AnalyticsName(Analytics::OfferEntryPoint value) {
    using enum Analytics::OfferEntryPoint;
    static constexpr Entry<Analytics::OfferEntryPoint> OFFER_ENTRY_POINT_NAMES[] = {{OfferButton, "offer_button"},
                                                                                    {Trigger, "trigger"}};
    return Require(OFFER_ENTRY_POINT_NAMES, value);
}

std::string_view AnalyticsName(Analytics::CurrencyUseAction value) {
    using enum Analytics::CurrencyUseAction;
    static constexpr Entry<Analytics::CurrencyUseAction> CURRENCY_USE_ACTION_NAMES[] = {
        {Purchase, "purchase"}, {LevelEntry, "level_entry"}, {Activation, "activation"}, {Claim, "claim"}};
    return Require(CURRENCY_USE_ACTION_NAMES, value);
}

// CurrencyUseTarget::None has no row, so passing it throws. Callers must have a real target before
// they ask for its name.
std::string_view AnalyticsName(CurrencyUseTarget value) {
    using enum CurrencyUseTarget;
    // Level is spelled "level_entry", the same text as CurrencyUseAction::LevelEntry, while
    // Booster and PowerUp become plurals. The texts can't be worked out from the enumerators.
    static constexpr Entry<CurrencyUseTarget> CURRENCY_USE_TARGET_NAMES[] = {
        {Moves, "moves"},           {Energy, "energy"},          {Level, "level_entry"},
        {Activation, "activation"}, {Purchase, "purchase"},      {Booster, "boosters"},
        {PowerUp, "powerups"},      {SecretTile, "secret_tile"}, {SagaQuest, "saga_quest"},
    };
    return Require(CURRENCY_USE_TARGET_NAMES, value);
}

std::string_view AnalyticsName(CurrencyGainAction value) {
    using enum CurrencyGainAction;
    static constexpr Entry<CurrencyGainAction> CURRENCY_GAIN_ACTION_NAMES[] = {
        {InitialBalance, "initial_balance"}, {IAP, "iap"}, {Reward, "reward"}};
    return Require(CURRENCY_GAIN_ACTION_NAMES, value);
}

std::string_view AnalyticsName(CurrencyGainSource value) {
    using enum CurrencyGainSource;
    // Every value of CurrencyGainSource has a row at present; one added to the enumeration throws
    // here until it gets its own. Some texts differ from the enumerator, as ProgressionRewardBox
    // does with "mysterybox" and Experiment with "experiment_end".
    static constexpr Entry<CurrencyGainSource> CURRENCY_GAIN_SOURCE_NAMES[] = {
        {InitialBalance, "initial_balance"},
        {Shop, "shop"},
        {Purchase, "purchase"},
        {ProgressionRewardBox, "mysterybox"},
        {SecretsProgressionRewardBox, "secrets_mysterybox"},
        {Gameplay, "gameplay"},
        {Collection, "collection"},
        {Level, "level"},
        {Quest, "quest"},
        {LevelUp, "levelup"},
        {ClientUpdate, "client_update"},
        {ExtraMovesAd, "extra_moves_ad"},
        {GiftBoxAd, "gift_box_ad"},
        {Donation, "donation"},
        {SecretsTokenTrack, "secrets_token_track"},
        {SecretsLeaderboardUnlock, "secrets_leaderboard_unlock"},
        {DailyLoginWeekly, "daily_login_weekly"},
        {DailyLoginLongTerm, "daily_login_long_term"},
        {WelcomeBackGift, "welcome_back_gift"},
        {ZudezIzadPersonalGoal, "zudez_izad_personal_goal"},
        {ZudezIzadEventReward, "zudez_izad_event_reward"},
        {ZudezIzadLeaderboard, "zudez_izad_leaderboard"},
        {FacebookLike, "facebook_like"},
        {Experiment, "experiment_end"},
    };
    return Require(CURRENCY_GAIN_SOURCE_NAMES, value);
}

std::string_view AnalyticsName(InventoryGroup value) {
    using enum InventoryGroup;
    // Boosters, power-ups and energy carry the same texts as in the CurrencyUseTarget table, so a
    // change to one spelling would make the two disagree.
    static constexpr Entry<InventoryGroup> CONSUMABLE_CATEGORY_NAMES[] = {
        {Energy, "energy"}, {Booster, "boosters"}, {PowerUp, "powerups"}, {Currency, "currency"}};
    return Require(CONSUMABLE_CATEGORY_NAMES, value);
}

std::string_view AnalyticsName(Analytics::LoadingTimeStep value) {
    using enum Analytics::LoadingTimeStep;
    // Two steps are named by the span they cover and not by the enumerator: PlayerLogin is
    // "gamestart_to_ready" and SagaLoad is "ready_to_sagamap".
    static constexpr Entry<Analytics::LoadingTimeStep> LOADING_TIME_STEPS[] = {
        {EngineStart, "engine_start"}, {PlayerLogin, "gamestart_to_ready"}, {SagaLoad, "ready_to_sagamap"},
        {Resume, "resume_to_ready"},   {TosAndErasure, "tos_and_erasure"},  {Assets, "assets"},
    };
    return Require(LOADING_TIME_STEPS, value);
}

// Looks in the table first, then among the derived give-up names, so a row in the table would win
// over a derived text for the same value.
std::string_view AnalyticsName(ShopOpenSource value) {
    using enum ShopOpenSource;
    // OutOfEnergy is reported as "out_of_lives", although energy is called "energy" in the other
    // tables.
    static constexpr Entry<ShopOpenSource> SHOP_OPEN_SOURCE_NAMES[] = {
        {ShopButton, "shop_button"},     {OutOfMoves, "out_of_moves"},    {OutOfEnergy, "out_of_lives"},
        {CraftingItem, "crafting_item"}, {CraftingSlot, "crafting_slot"}, {CraftingSkip, "crafting_skip"},
        {Encounter, "encounter"},        {Inventory, "inventory"},        {Collection, "collection"},
        {Location, "location"},          {ItemInfo, "item_info"},
    };
    if (const std::optional<std::string_view> name = Find(SHOP_OPEN_SOURCE_NAMES, value)) return *name;
    if (const std::optional<std::string_view> name = GiveUpSourceName(value)) return *name;
    // Reached only when both lookups have failed, so this search fails too and serves to throw the
    // same exception as the other overloads.
    return Require(SHOP_OPEN_SOURCE_NAMES, value);
}

std::string_view AnalyticsName(Analytics::ErrorType value) {
    using enum Analytics::ErrorType;
    static constexpr Entry<Analytics::ErrorType> ERROR_TYPE_NAMES[] = {
        {SessionStartNetworkDisconnected, "session_start_network_disconnected"}};
    return Require(ERROR_TYPE_NAMES, value);
}

std::string_view AnalyticsName(LoginEntryPoint value) {
    using enum LoginEntryPoint;
    static constexpr Entry<LoginEntryPoint> LOGIN_ENTRY_POINT_NAMES[] = {{Splash, "splash"}, {Settings, "settings"}};
    return Require(LOGIN_ENTRY_POINT_NAMES, value);
}

std::string_view AnalyticsName(FacebookLoginResult value) {
    using enum FacebookLoginResult;
    // Error is reported as "failure" and Canceled with a double l. The Apple table below uses the
    // same three texts, so both kinds of login can be compared in one report.
    static constexpr Entry<FacebookLoginResult> FACEBOOK_LOGIN_RESULT_NAMES[] = {
        {Success, "success"}, {Error, "failure"}, {Canceled, "cancelled"}};
    return Require(FACEBOOK_LOGIN_RESULT_NAMES, value);
}

std::string_view AnalyticsName(AppleSignInManager::Result value) {
    using enum AppleSignInManager::Result;
    static constexpr Entry<AppleSignInManager::Result> APPLE_LOGIN_RESULT_NAMES[] = {
        {Success, "success"}, {Error, "failure"}, {Canceled, "cancelled"}};
    return Require(APPLE_LOGIN_RESULT_NAMES, value);
}

std::string_view AnalyticsName(Analytics::LevelStartPopupOrigin value) {
    using enum Analytics::LevelStartPopupOrigin;
    static constexpr Entry<Analytics::LevelStartPopupOrigin> LEVEL_START_POPUP_ORIGIN_NAMES[] = {
        {Quest, "quest"},
        {CasePopup, "case_popup"},
        {CasePopupTooltip, "case_popup_tooltip"},
        {CollectionDrawerTooltip, "collection_drawer_tooltip"},
        {PlayButton, "play_button"},
    };
    return Require(LEVEL_START_POPUP_ORIGIN_NAMES, value);
}

std::string_view AnalyticsName(Analytics::CaseStepType value) {
    using enum Analytics::CaseStepType;
    static constexpr Entry<Analytics::CaseStepType> CASE_STEP_TYPE_NAMES[] = {
        {QuestCompleted, "quest_completed"},
        {ItemCollected, "item_collected"},
        {CollectionCompleted, "collection_completed"},
        {PhaseCompleted, "phase_completed"}};
    return Require(CASE_STEP_TYPE_NAMES, value);
}

std::string_view AnalyticsName(Analytics::FacebookLikeAction value) {
    using enum Analytics::FacebookLikeAction;
    static constexpr Entry<Analytics::FacebookLikeAction> FACEBOOK_LIKE_ACTION_NAMES[] = {
        {OpenedAutomatically, "auto_open"}, {OpenedManually, "manual_open"}, {Liked, "liked"}, {Closed, "closed"}};
    return Require(FACEBOOK_LIKE_ACTION_NAMES, value);
}

std::string_view AnalyticsName(Analytics::LevelEntryScreen value) {
    using enum Analytics::LevelEntryScreen;
    // The retry texts "failed_retry" and "pause_retry" also stand in the exit table below, so
    // leaving a level to retry it and entering it again read alike. Change them together or not at
    // all.
    static constexpr Entry<Analytics::LevelEntryScreen> ENTRY_SCREEN_NAMES[] = {
        {Splash, "splash"}, {MapLocation, "map"}, {LevelFailedRetry, "failed_retry"}, {LevelExitRetry, "pause_retry"}};
    return Require(ENTRY_SCREEN_NAMES, value);
}

std::string_view AnalyticsName(Analytics::LevelExitScreen value) {
    using enum Analytics::LevelExitScreen;
    static constexpr Entry<Analytics::LevelExitScreen> EXIT_SCREEN_NAMES[] = {
        {LevelCompleted, "completed"},   {LevelFailedRetry, "failed_retry"}, {LevelFailedToMap, "failed_map"},
        {LevelExitRetry, "pause_retry"}, {LevelExitToMap, "pause_map"},      {LevelCompletedRematch, "rematch"},
    };
    return Require(EXIT_SCREEN_NAMES, value);
}

std::string_view AnalyticsName(Analytics::CutsceneStep value) {
    using enum Analytics::CutsceneStep;
    static constexpr Entry<Analytics::CutsceneStep> CUTSCENE_STEP_NAMES[] = {
        {Started, "started"}, {Skipped, "skipped"}, {Finished, "finished"}};
    return Require(CUTSCENE_STEP_NAMES, value);
}

std::string_view AnalyticsName(Analytics::AppRatingResponse value) {
    using enum Analytics::AppRatingResponse;
    static constexpr Entry<Analytics::AppRatingResponse> APP_RATING_RESPONSE_NAMES[] = {
        {Yes, "yes"}, {Later, "later"}, {Never, "never"}};
    return Require(APP_RATING_RESPONSE_NAMES, value);
}

std::string_view AnalyticsName(NetworkReachability value) {
    using enum NetworkReachability;
    // Having no connection is a value with its own text, "none", and does not throw.
    static constexpr Entry<NetworkReachability> NETWORK_TYPE_NAMES[] = {
        {NotReachable, "none"}, {ViaCarrierData, "mobile"}, {ViaLocalArea, "wifi"}};
    return Require(NETWORK_TYPE_NAMES, value);
}

// Uses Find and not Require, so an objective without a row gives nullopt, which the caller must
// check before it uses the text.
std::optional<std::string_view> ObjectiveGroupTitle(ObjectiveType type) {
    using enum ObjectiveType;
    // The spelling is not uniform: most texts are lower case, but "lineBlocker" and "Pie" are not,
    // and ElevatingBalloon is "flying_target". CascadingBox and CascadingBoxReskin are kept apart
    // as "box" and "catering_cover". Copy the texts exactly when moving rows.
    static constexpr Entry<ObjectiveType> OBJECTIVE_GROUPS[] = {
        {Red, "red"},
        {Green, "green"},
        {Blue, "blue"},
        {Orange, "orange"},
        {Purple, "purple"},
        {Violet, "violet"},
        {CascadingBox, "box"},
        {Brick, "brick"},
        {PicketFence, "fence"},
        {DonutBox, "donuts"},
        {Bookshelf, "bookshelf"},
        {Reveal, "reveal"},
        {CaseFile, "casefile"},
        {Walnut, "walnut"},
        {Dust, "dust"},
        {Rescue, "rescue"},
        {Score, "score"},
        {BubbleWrap, "bubblewrap"},
        {LightBulb, "lightbulb"},
        {Chain, "chain"},
        {Carpet, "carpet"},
        {Camera, "camera"},
        {FireHose, "firehose"},
        {TNT, "tnt"},
        {ColorTNT, "color_tnt"},
        {Mud, "mud"},
        {Locket, "locket"},
        {Water, "water"},
        {CustomShapeBlocker, "customshapeblocker"},
        {DetectableSuitcase, "suitcase"},
        {Rope, "rope"},
        {InflatingBalloon, "balloon"},
        {Net, "net"},
        {Blinders, "blinders"},
        {Mist, "mist"},
        {ElevatingBalloon, "flying_target"},
        {CascadingBoxReskin, "catering_cover"},
        {Hedgehog, "hedgehog"},
        {DoubleCarpet, "doublecarpet"},
        {ThreadWall, "threadwall"},
        {LaundryMachine, "laundrymachine"},
        {LineBlocker, "lineBlocker"},
        {Pie, "Pie"},
        {CascadingTNT, "cascadingtnt"},
        {Safe, "safe"},
        {FlowerPot3HP, "flowerpot"},
        {PoisonBottle2HP, "poisonbottle"},
        {WineGlass1HP, "wineglass"},
        {Bush, "bush"},
        {LogShredder, "logshredder"},
    };
    return Find(OBJECTIVE_GROUPS, type);
}

}  // namespace quillby::game
