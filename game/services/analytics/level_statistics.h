#pragma once

#include "game/services/analytics/args.h"
#include "shared/rules/game_stats.h"

// What the rules know of a level, as the parameters of its events.
namespace quillby::game::LevelStatistics {

void AddLevelInfo(AnalyticsArgs& args, const rules::Gamelogic& gamelogic);
void AddPlay(AnalyticsArgs& args, const rules::GameStats& stats, int hintedMatches);
void AddOutOfMovesSnapshot(AnalyticsArgs& args, const rules::GameStats& stats);
// Of the dynamic tuner and of the runtime analyzer.
void AddTuning(AnalyticsArgs& args, const rules::Gamelogic& gamelogic);
void AddObjectives(AnalyticsArgs& args, const rules::Gamelogic& gamelogic);

// How much of the level's objectives that is, from 0 to 100.
int ClearedPercentage(const rules::Gamelogic& gamelogic, const rules::GameStats::ObjectiveSnapshot& collected);

}  // namespace quillby::game::LevelStatistics
