/*
 * Gathers what is known about the player, the session and the screen into the args with which the
 * level events begin. CreatePlayerStateArgs takes the meta-game and the screen context once and
 * hands them to one helper for each topic, so all parts describe the same moment. The helpers only
 * write into the args, except AddTimedEffects, which may also update the meta-game. Keys keep the
 * order of these calls, and an event may replace a value later by adding the same key.
 */
#include <stdexcept>

#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/file_cache.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/analytics_level.h"
#include "game/services/analytics/names.h"
#include "game/services/screen_context.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

using Args = Analytics::Args;

void AddNetwork(Args& args, const AnalyticsData& counters) {
    const int total = counters.sessionTotalNetworkRequests;
    args.Add("offline_sessions", counters.sessionsWithNoNetwork);
    // With no request made yet the quality is 1, which also avoids a division by zero. Otherwise
    // it is the share that succeeded: 9 of 12 gives 0.75.
    args.Add("network_quality", total < 1 ? 1.0f : float(counters.sessionSuccessfulNetworkRequests) / float(total));
    args.Add("more_offers_shop", counters.moreOffersClicks);
    args.Add("network_type", AnalyticsName(Device::Reachability()));
}

void AddVersions(Args& args, const MasterConfiguration& configuration, const AnalyticsData& counters) {
    const BuildInfo& build = *BuildInfo::Get();
    // Both conditions count: a production build with cheats is sent as 0, like any build for
    // another environment.
    args.AddFlag("distribution_build", build.serverEnvironment == BuildInfo::Environment::Production && !build.cheats);
    args.Add("build_revision", build.commitShort);
    args.Add("conf_version", configuration.version);
    args.Add("conf_experiment", configuration.experiment);
    args.Add("conf_variant", configuration.abGroup);
    args.Add("conf_timestamp", counters.configTimestamp / 1000);
    args.Add("level_tag", FileCache::Instance()->LevelTag());
    args.Add("level_tag_hash", FileCache::Instance()->LevelTagHash());
}

// The first active quest that the progression knows and that has levels decides. Quests with an
// unknown id or without levels are passed over, and 0 means that none was left.
int StarsRequired(const meta::MetaGame& metaGame) {
    for (const QuestState& state : metaGame.State().activeQuests) {
        const Quest* quest = metaGame.Progression().TryFindQuest(state.id);
        if (quest && quest->LevelCount() > 0) return quest->LevelCount();
    }
    return 0;
}

void AddProgress(Args& args, const meta::MetaGame& metaGame, const AnalyticsData& counters,
                 const IAnalyticsLevel* flow) {
    args.Add("chapter", Player::Instance()->CurrentChapterId());
    // Only the first active quest is named. With none active the key is left out.
    if (const auto& quests = metaGame.State().activeQuests; !quests.empty()) args.Add("quest", quests.front().id);
    // The progress counts from zero here, so a progress of 41 is sent as level 42.
    args.Add("level_max", metaGame.SagaProgress() + 1);
    args.Add("playthrough", counters.playthrough);
    // A running flow names its own level; outside of one, the label is the number of the player's
    // current level.
    args.Add("level_label", flow ? flow->AnalyticsLevelLabel() : std::to_string(metaGame.CurrentLevelNumber()));
    if (metaGame.IsStarSystem()) args.Add("stars_required", StarsRequired(metaGame));
    args.Add("level_attempts", counters.levelAttempts);
}

void AddGameMode(Args& args, const ScreenContext& screen) {
    const IAnalyticsLevel* flow = screen.Flow();
    // Without a flow there is no level to describe, so game_mode is the only key added and the
    // keys for the level are absent, not empty.
    if (!flow) {
        return args.Add("game_mode", screen.kind == ScreenContext::Kind::Splash  ? "splash"
                                     : screen.kind == ScreenContext::Kind::World ? "map"
                                                                                 : "UNDEFINED");
    }
    args.Add("game_mode", flow->AnalyticsGameMode());
    args.Add("level_pack", flow->AnalyticsLevelPack());
    args.Add("level", flow->AnalyticsLevelNumber());
    // A flow can be there without its gamelogic, in which case the level's name and revision are
    // left out. The stem drops folders and the last extension: "pack/0042.json" becomes "0042".
    if (const rules::Gamelogic* gamelogic = screen.Gamelogic()) {
        args.Add("level_name", Path(gamelogic->LevelConfiguration().name).stem().string());
        args.Add("level_revision", gamelogic->LevelConfiguration().revision);
    }
}

void AddBalances(Args& args, const meta::MetaGame& metaGame) {
    if (!metaGame.State().consumables) return;
    const bool hasInventory = Inventory::HasFinished();
    // A copy, since asking for the energy may add to it.
    const std::vector<ConsumableState> states = *metaGame.State().consumables;
    for (const ConsumableState& state : states) {
        const std::string key = "bal_" + Analytics::GetConsumableName(state.type);
        // Energy is asked of the player, not read from the saved state, and is 0 until the
        // inventory has finished. The other consumables fall back on the amount in the saved state
        // instead.
        if (state.type == ConsumableType::Energy) {
            args.Add(key, hasInventory ? Player::GetEnergy() : 0);
        } else {
            args.Add(key, hasInventory ? Inventory::GetAmount(state.type) : state.Amount());
        }
        // Coins are also split into the free and the paid ones, straight from the saved state,
        // beside the balance sent above.
        if (state.type == ConsumableType::Coins) {
            args.Add("bal_hc_free", state.amountFree);
            args.Add("bal_hc_paid", state.amountPaid);
        }
    }
}

void AddTimedEffects(Args& args, meta::MetaGame& metaGame) {
    if (metaGame.IsPlayerInitialized()) metaGame.Update();
    OrderedMap<TemporaryEffectGroup, int64_t> minutesLeft;
    for (const TemporaryEffectState& state : metaGame.State().temporaryEffects) {
        // Whole minutes, cut and not rounded: 90 seconds count as 1, and 59 seconds as 0. The test
        // below then drops effects with less than a minute left, and with them those already past
        // their end.
        const auto minutes = static_cast<int64_t>((state.EndTime() - metaGame.Now()).TotalMinutes());
        const bool hasGroup = std::ranges::any_of(
            state.effects, [](const TemporaryEffect& effect) { return effect.group != TemporaryEffectGroup::None; });
        if (!hasGroup || minutes < 1) continue;
        // Effects of one group are not added up. With 20 and 45 minutes left in the same group, 45
        // is sent.
        int64_t& longest = minutesLeft[state.effects.front().group];
        longest = std::max(longest, minutes);
    }
    for (const auto& [group, minutes] : minutesLeft) args.Add(fmt::format("ul_{}", group), minutes);
}

// Each kind of event says what it adds.
void AddEvents(Args& args, const meta::MetaGame& metaGame) {
    for (const auto& [key, value] : metaGame.EventsPlayerState()) args.Add(std::string(key), value);
}

}  // namespace

// Throws when the player has no meta-game, so call it inside an Attempt, as LevelStarted and
// LevelEnded do.
Args Analytics::CreatePlayerStateArgs() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) throw std::runtime_error("The player has no meta-game yet");
    const ScreenContext screen = ScreenContext::Current();

    Args args;
    args.Add("session_id", SessionManager::Instance()->GetSessionID());
    args.Add("life_cap", metaGame->MaxEnergy());
    args.Add("player_profile_level", metaGame->XPLevel());
    AddNetwork(args, Counters());
    AddVersions(args, metaGame->MasterConfig(), Counters());
    AddProgress(args, *metaGame, Counters(), screen.Flow());
    AddGameMode(args, screen);
    AddBalances(args, *metaGame);
    // The meta-game may be updated in here, so the progress and balances above were read before
    // that update and the events below are read after it.
    AddTimedEffects(args, *metaGame);
    AddEvents(args, *metaGame);
    return args;
}

}  // namespace quillby::game
