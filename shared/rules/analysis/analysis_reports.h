#pragma once

#include <span>
#include <string>

#include "shared/config/core_configuration.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// A board's prospects at one moment.
struct CascadeScoreSnapshot {
    static CascadeScoreSnapshot From(const Gamelogic& state);

    int hash = 0;
    int boostersGeneratedFromMatch = 0;
    int boostersActivated = 0;
    int boosterOpportunitiesOnBoard = 0;
    int match3Opportunities = 0;
    int objectivesRemaining = 0;
};

// What one candidate cascade gave the player. All zeros stand for no cascade.
struct EndOfCascadeScore {
    static EndOfCascadeScore From(const CascadeScoreSnapshot& before, const CascadeScoreSnapshot& after, int seed);
    int ResolveScore() const;

    int seed = 0;
    int hashAfterCascade = 0;
    int deltaBoostersOnBoard = 0;
    int deltaBoosterOpportunities = 0;
    int deltaMatch3Opportunities = 0;
    int deltaObjectivesProgress = 0;
    int combinedScore = 0;
};

// How the level would end if the bot took over.
struct EndOfRunScore {
    static EndOfRunScore From(const Gamelogic& state);
    // 1 to help, -1 to hinder, 0 to leave the level alone.
    int HelpOrHinder(const RuntimeAnalysisConfiguration& config, bool hasHelped) const;

    int movesLeftOnComplete = 0;  // Negative when it needed more than the level gives.
    int nObjectivesLeftOnOutOfMoves = 0;
    int movesInLevelTotal = 0;
    int nObjectivesTotal = 0;
};

// One finished analysis.
struct AggregateReport {
    // Picks the best cascade for a positive sign and the worst for a negative one; the first of equals.
    static AggregateReport From(int sign, std::span<const EndOfCascadeScore> cascadeScores);

    int Seed() const { return result.seed; }
    int HashAfterCascade() const { return result.hashAfterCascade; }
    int Score() const { return result.combinedScore; }

    EndOfCascadeScore result;
    bool helped = false;
    bool hindered = false;
    int scoreInterval = 0;
    int poolSize = 0;
    int poolUpdateCostMilliseconds = 0;
};

// What the analyzer decided for the cascade that is about to start.
struct RuntimeAnalysisResult {
    enum class ResultState { None, Help, Hinder, Error };

    ResultState result = ResultState::None;
    std::string exception;
    int seed = 0;
};

struct RuntimeAnalyzerStatus {
    RuntimeAnalysisConfiguration config;
    int completed = 0;
    int helped = 0;
    int hindered = 0;
};

// The text of the developer overlay.
std::string ConstructDebugString(std::span<const AggregateReport> reportLog, int failures);

}  // namespace quillby::rules
