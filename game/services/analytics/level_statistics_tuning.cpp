// The tuning's parameters stand apart from the rest of a level's, since only they need the board's control.

#include "game/services/analytics/level_statistics.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "shared/board/spawning/dynamic_tuner.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::game::LevelStatistics {
namespace {

// Without tuner statistics only the flag is written, so strength and triggers are missing rather
// than zero. The color weights below are written in either case.
void AddDynamicTuner(AnalyticsArgs& args, const rules::Gamelogic& gamelogic) {
    const auto& stats = gamelogic.GameStats().dynamicTunerStats;
    args.AddFlag("dynamic_tuner_enabled", stats.has_value());
    if (stats) {
        std::vector<std::string> triggers;
        for (const DynamicTunerTrigger trigger : stats->triggers) triggers.emplace_back(NameOf(trigger));
        args.Add("dynamic_tuner_strength", stats->totalDecrement);
        // The triggers travel as one text parameter: two of them named A and B become "A,B", and
        // an empty list becomes an empty text.
        args.Add("dynamic_tuner_triggers", Join(triggers, ","));
    }

    const rules::DynamicTuner& tuner = gamelogic.GridControl().DynamicTuner();
    int number = 0;
    // An empty set of tuned weights means the original ones are reported. The parameters are
    // numbered from 1 in the container's order, so three weights give color_1_weight to
    // color_3_weight, and the color itself is not sent.
    for (const auto& [color, weight] : tuner.TunedWeights().empty() ? tuner.OriginalWeights() : tuner.TunedWeights()) {
        args.Add(fmt::format("color_{}_weight", ++number), weight);
    }
}

// A missing status leaves rta_enabled as the only parameter. Otherwise the outcome flags come
// first, then the thresholds the analyzer was configured with.
void AddRuntimeAnalyzer(AnalyticsArgs& args, const std::optional<rules::RuntimeAnalyzerStatus>& status) {
    args.AddFlag("rta_enabled", status.has_value());
    if (!status) return;
    args.Add("rta_completed", status->completed);
    args.Add("rta_helped", status->helped);
    args.Add("rta_hindered", status->hindered);
    args.Add("rta_activateAfterMovesRatio", status->config.activateAfterMovesRatio);
    args.Add("rta_hinderIfMovesLeftRatioAbove", status->config.hinderIfMovesLeftRatioAbove);
    args.Add("rta_helpIfObjectivesLeftRatioAbove", status->config.helpIfObjectivesLeftRatioAbove);
    args.Add("rta_hiderIfMovesLeftAbove", status->config.hiderIfMovesLeftAbove);
    args.Add("rta_helpIfMovesExceededAbove", status->config.helpIfMovesExceededAbove);
}

}  // namespace

void AddTuning(AnalyticsArgs& args, const rules::Gamelogic& gamelogic) {
    AddDynamicTuner(args, gamelogic);
    AddRuntimeAnalyzer(args, gamelogic.RuntimeAnalyzerStatus());
}

}  // namespace quillby::game::LevelStatistics
