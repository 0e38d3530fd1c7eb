#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/task_pool.h"
#include "shared/rules/analysis/analysis_reports.h"
#include "shared/rules/analysis/gl_pool.h"

namespace quillby::rules {

// Helps a player who will fall short, and hinders one who is cruising, by choosing the seed of the next refill.
//
// While the player thinks, the bot plays a copy of the level to its end, which tells which of the two is due. When the
// move comes, further copies each play it with another seed, and the level takes the best or the worst of them. Tasks
// are only ever waited for, never polled, so the choice does not depend on the threads or their timing.
class RuntimeAnalyzer {
public:
    RuntimeAnalyzer(Gamelogic& gamelogic, const RuntimeAnalysisConfiguration& config, int threads);
    ~RuntimeAnalyzer();

    // After every step of the level.
    void Step(bool isNewTurn, bool isInputStep);
    bool Ready() const { return m_state == State::Analysis; }
    // At the start of a cascade, when ready. Waits for the background work.
    RuntimeAnalysisResult EndAnalysisAsync();

    bool HasHelped() const;
    const std::vector<AggregateReport>& ReportLog() const { return m_reportLog; }
    RuntimeAnalyzerStatus GetStatus() const;
    std::string GetDebugString() const;

private:
    enum class State { None, Preparation, Analysis, Finished, Error, Completed };
    struct Analysis;

    void PrepareAnalysisAsync();
    std::shared_future<void> GatherCopies(const std::shared_ptr<const InputLogSnapshot>& log);
    void RunAnalysisAsync();
    AggregateReport CollectReport(Analysis& analysis);

    Gamelogic& m_gamelogic;
    RuntimeAnalysisConfiguration m_config;
    State m_state = State::None;
    int m_turns = 0;  // Since the preparation.
    int m_failures = 0;
    std::vector<AggregateReport> m_reportLog;

    std::unique_ptr<Analysis> m_analysis;
    LevelCopies m_unusedSimulations;
    std::unique_ptr<GlPool> m_pool;
    TaskPool m_tasks;  // Last, so that its threads end before what they work on.
};

}  // namespace quillby::rules
