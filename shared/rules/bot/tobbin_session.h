/*
 * Holds the limits of a simulated player's sessions, and a handler that turns a level's reports
 * into playing time. The handler keeps its own copy of the timing values and adds to one running
 * total as reports arrive. Nothing sets that total back, so timing a single level takes a new
 * handler.
 */
#pragma once

#include <vector>

#include "base/record/record.h"
#include "shared/rules/dummy_grid_action_handler.h"

namespace quillby::rules {

// How much a simulated player plays over several days. The bot's authoring data carries it.
struct TobbinSessionSimulator {
    static constexpr int TOBBIN_STEPS_BEFORE_ABORT = 300;

    struct Config {
        int dayLimit = 0;
        int sagaLimit = 0;
        int sessionsPerDay = 0;
        int levelsPerSession = 0;
        int tournamentLevelsPerSession = 0;
        int extraSpinPurchasesPerLevel = 0;
        int sessionLengthMinutes = 0;
        int sessionIntervalMinutes = 0;
        int actionIntervalSeconds = 0;
        int maxSagaFailures = 0;
        int tournamentAboutToEndMinuteLimit = 0;
        bool allowHCPurchases = false;
        std::vector<bool> daysOfWeek;

        static void Describe(Fields<Config>& fields);
    };
};

// Adds up how many seconds a person would have spent on the level that it listens to.
class TobbinSessionGridActionHandler : public DummyGridActionHandler {
public:
    struct TimingConfig {
        int decision = 1;
        int spin = 1;
        int match = 1;
        int cascade = 0;
        int refill = 1;
        int booster = 0;
        int levelComplete = 5;
        int levelFailed = 2;

        static void Describe(Fields<TimingConfig>& fields);
    };

    explicit TobbinSessionGridActionHandler(const TimingConfig& timing) : m_timing(timing) {}

    int SecondsElapsed() const { return m_secondsElapsed; }

    // With the default timing, one run of actions, one collection of matches and a completed level
    // add 1 + 1 + 5 = 7 seconds. A cascade adds nothing until its value is configured.
    void RunActions() override { m_secondsElapsed += m_timing.decision; }
    void CollectMatches() override { m_secondsElapsed += m_timing.match; }
    void CascadeStarted() override { m_secondsElapsed += m_timing.cascade; }
    void LevelFailed() override { m_secondsElapsed += m_timing.levelFailed; }
    void LevelCompleted() override { m_secondsElapsed += m_timing.levelComplete; }

private:
    TimingConfig m_timing;
    int m_secondsElapsed = 0;
};

}  // namespace quillby::rules
