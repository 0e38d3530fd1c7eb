/*
 * Turns the statistics of a played level into analytics parameters. The Add functions each write
 * one group of keys into the caller's args and change nothing in the gamelogic. Many keys carry a
 * number that comes from the order of a list, so that order is part of what the reports mean.
 * Objectives count only if ObjectiveGroupTitle has a title for them, a rule that AddObjectives and
 * ClearedPercentage share so that goals and percentages agree.
 */
#include "game/services/analytics/level_statistics.h"

#include <cmath>

#include "game/services/analytics/names.h"
#include "shared/config/session_configuration.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game::LevelStatistics {
namespace {

using rules::GameStats;

// From this size on, matches share one key. That key spells the 10 out in its own text, so both
// have to change together.
constexpr int LARGE_MATCH_SIZE = 10;

// A key that was never counted is a zero, so callers can send a value for each kind without asking
// whether it occurred. The count is returned as a copy.
template <class Map, class Key>
auto CountOf(const Map& counts, const Key& key) {
    const auto* count = FindValue(counts, key);
    return count ? *count : 0;
}

void AddPowerUps(AnalyticsArgs& args, const OrderedMap<PowerUpType, int>& activations, std::string_view suffix) {
    int number = 0;
    // The position in this list is the number in the key: Hammer is powerup_1, Sledgehammer
    // powerup_2, Glove powerup_3. Changing the order would give old keys a new meaning, so a new
    // type belongs at the end. Unused ones are sent as 0.
    for (const PowerUpType type : {PowerUpType::Hammer, PowerUpType::Sledgehammer, PowerUpType::Glove}) {
        args.Add(fmt::format("powerup_{}_{}", ++number, suffix), CountOf(activations, type));
    }
}

void AddBoosters(AnalyticsArgs& args, const OrderedMap<TileType, int>& byType, std::string_view suffix) {
    const GameStats::BoosterActivations counts(byType);
    int number = 0;
    // Numbered by position like the power-ups, from boost_1 for the horizontal line cleaner to
    // boost_5 for the butterfly.
    for (const int count :
         {counts.horzLineCleaner, counts.vertLineCleaner, counts.bomb, counts.lightning, counts.butterfly}) {
        args.Add(fmt::format("boost_{}_{}", ++number, suffix), count);
    }
}

// Sizes 3 to 9 get a key each, even at zero, and smaller ones are not sent. Four matches of 3, one
// of 10 and two of 12 give match_3_count 4 and match_10_plus_count 3, with 0 for the sizes
// between.
void AddMatchSizes(AnalyticsArgs& args, const OrderedMap<int, int>& sizes) {
    for (int size = 3; size < LARGE_MATCH_SIZE; ++size)
        args.Add(fmt::format("match_{}_count", size), CountOf(sizes, size));
    int large = 0;
    for (const auto& [size, count] : sizes) large += size >= LARGE_MATCH_SIZE ? count : 0;
    args.Add("match_10_plus_count", large);
}

// The bracket ends up in the key, as in avg_seconds_to_move_25 for the entry at 25. Brackets
// missing from the map have no key.
template <class Value>
void AddByBracket(AnalyticsArgs& args, std::string_view prefix, const std::map<int, Value>& values) {
    for (const auto& [percentage, value] : values) args.Add(fmt::format("{}_{}", prefix, percentage), value);
}

int64_t TokensCollected(const GameStats& stats) {
    const auto found =
        std::ranges::find(stats.metaCollectiblesCollected, ConsumableType::SecretToken, &ConsumableBalance::type);
    return found == stats.metaCollectiblesCollected.end() ? 0 : found->amount;
}

// Capped at the target, so that a surplus in one goal cannot make up for what another lacks: 23
// collected of 20 count as 20.
int64_t DoneOf(const Objective& objective, const GameStats::ObjectiveSnapshot& collected) {
    return std::min<int64_t>(CountOf(collected, objective.type), objective.target);
}

// Sources without a key of their own give nothing, and AddObjectives then leaves the value out.
std::optional<std::string> ExtraMovesKey(GameStats::ExtraMovesSource source) {
    switch (source) {
        case GameStats::ExtraMovesSource::Purchase: return "objective_cleared_extra_moves";
        case GameStats::ExtraMovesSource::Offer: return "objective_cleared_extra_moves_offer";
        case GameStats::ExtraMovesSource::VideoAd: return "objective_cleared_extra_moves_videoad";
        default: return std::nullopt;
    }
}

}  // namespace

void AddLevelInfo(AnalyticsArgs& args, const rules::Gamelogic& gamelogic) {
    const SessionConfiguration& session = gamelogic.SessionConfiguration();
    args.Add("moves_limit", gamelogic.LevelConfiguration().turns);
    args.Add("seed", session.randomSeed);
    args.Add("difficulty_label", static_cast<LevelDifficulty>(gamelogic.LevelConfiguration().difficulty));
    int number = 0;
    // The number is the booster's place in the static configuration, not in the player's choice.
    // Each configured booster is sent as 1 or 0, so the keys are the same whichever ones were
    // taken.
    for (const PreGameBoosterConfig& booster : gamelogic.StaticConfiguration().preGameBoosters) {
        args.AddFlag(fmt::format("pre_booster_{}_used", ++number),
                     std::ranges::count(session.preGameBoosters, booster.id, &PreGameBooster::id) > 0);
    }
}

void AddPlay(AnalyticsArgs& args, const GameStats& stats, int hintedMatches) {
    args.Add("total_score", stats.totalScore);
    args.Add("moves_used", stats.moves);
    AddPowerUps(args, stats.powerUpActivations, "used");
    AddBoosters(args, stats.boosterActivations, "used");
    args.Add("max_boost_combo", stats.maxBoostersTriggeredByMove);
    AddMatchSizes(args, stats.matchSizes);
    args.Add("moves_left", stats.unusedMoves);
    args.Add("moves_modified", stats.extraMoveCount);
    args.Add("movesplus5_used", stats.movePurchases);
    args.Add("grids_cleared", stats.gridsCleared);
    args.Add("booster_combos", stats.boosterSwapCombinations);
    args.Add("booster_tap_activations", stats.boosterTapActivations);
    args.Add("booster_swap_activations", stats.boosterSwapActivations);
    args.Add("disco_rocket_count", CountOf(stats.comboBoosterActivations, BoosterCombinations::LightningLineClear));
    args.Add("disco_bomb_count", CountOf(stats.comboBoosterActivations, BoosterCombinations::LightningBomb));
    args.Add("disco_plane_count", CountOf(stats.comboBoosterActivations, BoosterCombinations::LightningButterfly));
    args.Add("disco_disco_count", CountOf(stats.comboBoosterActivations, BoosterCombinations::LightningDouble));
    args.Add("tokens_collected", TokensCollected(stats));
    // Rounded to two decimals: 4.256 becomes 425.6, then 426, then 4.26.
    args.Add("avg_available_moves", std::nearbyint(stats.numAverageMatches * 100) / 100);
    args.Add("play_area_increasing_moves", stats.numAreaExpandingMoves);
    // A negative value means that there was no first move to measure. The key is then left out,
    // while a true 0 is still sent; the same goes for the matchables below.
    if (stats.firstMoveTimestamp >= 0) args.Add("seconds_to_first_move", stats.firstMoveTimestamp);
    if (stats.firstMoveMatchablesCollected >= 0) {
        args.Add("matchables_collected_first_move", stats.firstMoveMatchablesCollected);
    }
    args.Add("moves_contributed_to_goals", stats.CountMovesContributedTowardsGoal());
    args.Add("matchables_collected", stats.matchablesCollected);
    args.Add("matchables_spawned", stats.matchablesCreated);
    args.Add("hinted_matches", hintedMatches);
    args.Add("oom_shown", stats.outOfMovesPopupShown);
    AddByBracket(args, "boosters_created_by_player", stats.GetBoostersGeneratedFromMatchCounts(true, false));
    AddByBracket(args, "boosters_created_by_game", stats.GetBoostersGeneratedFromMatchCounts(false, true));
    AddByBracket(args, "avg_seconds_to_move", stats.GetMoveTimeStamps());
    args.Add("tap_matches", stats.matchablesTapActivations);
    args.Add("swipe_matches", stats.matchablesSwapActivations);
    args.Add("failed_match_attemps", stats.cancelledActivations);  // So spelled in the reports.
}

// Adds nothing if the stats hold no snapshot. The keys end in "oom" so that they stand beside the
// final values from AddPlay instead of replacing them.
void AddOutOfMovesSnapshot(AnalyticsArgs& args, const GameStats& stats) {
    if (!stats.oomSnapshot) return;
    const GameStats::OutOfMovesSnapshot& snapshot = *stats.oomSnapshot;
    args.Add("bal_hc_oom", snapshot.balanceCoins);
    args.Add("matchables_collected_oom", snapshot.matchablesCollected);
    args.Add("matchables_spawned_oom", snapshot.matchablesCreated);
    AddPowerUps(args, snapshot.powerUpActivations, "used_oom");
    int number = 0;
    for (const auto& [index, collected] : snapshot.objectivesCollected) {
        args.Add(fmt::format("goal_done_{}_oom", ++number), collected);
    }
    AddBoosters(args, snapshot.boostersOnBoard, "left_oom");
    args.Add("boost_total_left_oom", snapshot.boostersOnBoardTotal);
}

void AddObjectives(AnalyticsArgs& args, const rules::Gamelogic& gamelogic) {
    const GameStats& stats = gamelogic.GameStats();
    int number = 0;
    int64_t totalTarget = 0;
    for (const Objective& objective : gamelogic.Objectives()) {
        const std::optional<std::string_view> title = ObjectiveGroupTitle(objective.type);
        // Skipped before the number is raised, so the goals that are sent are numbered 1, 2, 3
        // without gaps.
        if (!title) continue;
        args.Add(fmt::format("goal_type_{}", ++number), title);
        args.Add(fmt::format("goal_target_{}", number), objective.target);
        args.Add(fmt::format("goal_done_{}", number), DoneOf(objective, stats.objectivesCollected));
        totalTarget += objective.target;
    }
    // With no target to reach a percentage would mean nothing, so the fault is logged and
    // objective_cleared is left out. The goals added above stay in the args.
    if (totalTarget < 1) {
        Log::Error("Zero objectives in level: {}", gamelogic.LevelConfiguration().name);
    } else {
        args.Add("objective_cleared", ClearedPercentage(gamelogic, stats.objectivesCollected));
    }

    const std::optional<std::string> extraMovesKey = ExtraMovesKey(stats.firstExtraMovesSource);
    // Needs both a source with a key and the snapshot taken at the first purchase. The value tells
    // how far the player was when the extra moves came, not at the end.
    if (extraMovesKey && stats.objectivesCollectedAtFirstMovePurchase) {
        args.Add(*extraMovesKey, ClearedPercentage(gamelogic, *stats.objectivesCollectedAtFirstMovePurchase));
    }
    // One key for each stored stage of the level: the entry at 50 is sent as objective_cleared_50.
    for (const auto& [percentage, collected] : stats.intermediateObjectiveStatus) {
        args.Add(fmt::format("objective_cleared_{}", percentage), ClearedPercentage(gamelogic, collected));
    }
}

// Weighs goals by their targets, not equally. With targets of 20 and 30 and 25 and 15 collected,
// 20 + 15 of 50 are done, which gives 70. Without a target in any titled goal the result is 0.
int ClearedPercentage(const rules::Gamelogic& gamelogic, const GameStats::ObjectiveSnapshot& collected) {
    int64_t target = 0;
    int64_t done = 0;
    for (const Objective& objective : gamelogic.Objectives()) {
        if (!ObjectiveGroupTitle(objective.type)) continue;
        target += objective.target;
        done += DoneOf(objective, collected);
    }
    if (target < 1) return 0;
    // Rounded to the nearest whole number, with halves going to the even one by default: 199 of
    // 200 is 99.5 and gives 100. So a 100 does not prove that each goal was met.
    return static_cast<int>(std::lrint(std::clamp(100.0 * double(done) / double(target), 0.0, 100.0)));
}

}  // namespace quillby::game::LevelStatistics
