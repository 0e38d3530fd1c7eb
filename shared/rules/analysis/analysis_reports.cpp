/*
 * Turns the state of a level into numbers, and those numbers into a choice of cascade. Snapshots
 * taken before and after a cascade are subtracted to score it, and a run played to its end yields
 * a sign: help, hinder or neither. That sign then selects one cascade from the scored candidates.
 * The finished reports also feed the debug text.
 */
#include "shared/rules/analysis/analysis_reports.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "shared/config/board/lists.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

float Ratio(int part, int total) {
    // A total below 1 gives 0, which avoids a division by zero for a level without objectives. The
    // casts matter, because 3 / 4 in integers would be 0.
    return total < 1 ? 0 : static_cast<float>(part) / static_cast<float>(total);
}

std::string LastThree(std::span<const AggregateReport> reports, auto column) {
    const auto back = [&](size_t steps) {
        // Counts back from the newest report and fills up with 0 when there are fewer than three:
        // scores of 10 and then 20 print as 20, 10, 0.
        return steps <= reports.size() ? std::invoke(column, reports[reports.size() - steps]) : 0;
    };
    return fmt::format("{},\t{},\t{}", back(1), back(2), back(3));
}

}  // namespace

CascadeScoreSnapshot CascadeScoreSnapshot::From(const Gamelogic& state) {
    int moves3 = 0;
    int moves4 = 0;
    int moves5 = 0;
    state.GridControl().CountAvailableMoves(moves3, moves4, moves5);
    return {.hash = state.GetGameplayStateHash(),
            .boostersGeneratedFromMatch = state.GameStats().BoosterGeneratedFromMatchCount(),
            .boostersActivated = Count(state.GameStats().boosterActivations),
            .boosterOpportunitiesOnBoard = moves4 + moves5,
            .match3Opportunities = moves3,
            .objectivesRemaining = state.CountObjectiveStatus()};
}

// Boosters generated less boosters activated gives the change on the board: 3 made and 1 used is
// +2. Objectives are subtracted the other way round, so that fewer remaining counts as positive
// progress.
EndOfCascadeScore EndOfCascadeScore::From(const CascadeScoreSnapshot& before, const CascadeScoreSnapshot& after,
                                          int seed) {
    EndOfCascadeScore score{
        .seed = seed,
        .hashAfterCascade = after.hash,
        .deltaBoostersOnBoard = (after.boostersGeneratedFromMatch - before.boostersGeneratedFromMatch) -
                                (after.boostersActivated - before.boostersActivated),
        .deltaBoosterOpportunities = after.boosterOpportunitiesOnBoard - before.boosterOpportunitiesOnBoard,
        .deltaMatch3Opportunities = after.match3Opportunities - before.match3Opportunities,
        .deltaObjectivesProgress = before.objectivesRemaining - after.objectivesRemaining};
    // Must follow the initialisation, since it is computed from the deltas set there.
    score.combinedScore = score.ResolveScore();
    return score;
}

int EndOfCascadeScore::ResolveScore() const {
    // Two more booster opportunities, one more booster, three more matches of 3 and one objective
    // step give 10 + 10 + 3 + 20 = 43.
    return 5 * deltaBoosterOpportunities + 10 * deltaBoostersOnBoard + deltaMatch3Opportunities +
           20 * deltaObjectivesProgress;
}

EndOfRunScore EndOfRunScore::From(const Gamelogic& state) {
    const int moves = state.LevelConfiguration().turns;
    // With 25 turns and 28 moves made this is -3.
    EndOfRunScore score{.movesLeftOnComplete = moves - state.MovesMade(),
                        .nObjectivesLeftOnOutOfMoves = state.CountObjectiveStatus(),
                        .movesInLevelTotal = moves};
    for (const Objective& objective : state.Objectives()) score.nObjectivesTotal += objective.target;
    return score;
}

int EndOfRunScore::HelpOrHinder(const RuntimeAnalysisConfiguration& config, bool hasHelped) const {
    // Comes first, so dry runs change nothing even when `alwaysHelp` is set.
    if (config.dryRunsOnly) return 0;
    const bool fallsShort =
        (config.helpIfMovesExceededAbove >= 1 && nObjectivesLeftOnOutOfMoves > 0) ||
        Ratio(nObjectivesLeftOnOutOfMoves, nObjectivesTotal) > config.helpIfObjectivesLeftRatioAbove;
    if (config.alwaysHelp || fallsShort) return 1;
    const bool cruises = Ratio(movesLeftOnComplete, movesInLevelTotal) > config.hinderIfMovesLeftRatioAbove ||
                         (config.hiderIfMovesLeftAbove >= 1 && movesLeftOnComplete > config.hiderIfMovesLeftAbove);
    // Help was ruled out above, so a run that meets both conditions is helped. The conditional
    // operator binds last and covers the whole `&&` expression.
    return cruises && (hasHelped || !config.hinderOnlyAfterHelp) ? -1 : 0;
}

AggregateReport AggregateReport::From(int sign, std::span<const EndOfCascadeScore> cascadeScores) {
    if (sign == 0 || cascadeScores.empty()) return {};
    // A negative sign reverses the order, so one search serves both cases. For scores 43, 10 and
    // 25, sign 1 picks 43 and sign -1 picks 10, and the interval is 33 either way.
    const auto value = [sign](const EndOfCascadeScore& score) { return sign * score.combinedScore; };
    const EndOfCascadeScore& best = *std::ranges::max_element(cascadeScores, {}, value);
    const EndOfCascadeScore& worst = *std::ranges::min_element(cascadeScores, {}, value);
    return {.result = best, .helped = sign > 0, .hindered = sign < 0, .scoreInterval = value(best) - value(worst)};
}

std::string ConstructDebugString(std::span<const AggregateReport> reportLog, int failures) {
    return fmt::format(
        "RUNTIME ANALYSIS FOR STEP -{0}\n\n"
        "completed {0} \nfailed {1} \nhelped {2} \nhindered {3} \ncascadesFailed 0 \n\n"
        "lastScores: {4} \nlastIntervals: {5} \n\n"
        "Active pool {6} \nPool costs {7} \n",
        reportLog.size(), failures, std::ranges::count_if(reportLog, &AggregateReport::helped),
        std::ranges::count_if(reportLog, &AggregateReport::hindered), LastThree(reportLog, &AggregateReport::Score),
        LastThree(reportLog, &AggregateReport::scoreInterval), LastThree(reportLog, &AggregateReport::poolSize),
        LastThree(reportLog, &AggregateReport::poolUpdateCostMilliseconds));
}

}  // namespace quillby::rules
