#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/rules/analysis/analysis_reports.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// Helps a player who will fall short, and hinders one who is cruising, by choosing the seed of the next refill.
// TODO: Play copies of the level in the background. Until then it is never ready, and every refill is the level's own.
class RuntimeAnalyzer {
public:
    RuntimeAnalyzer(Gamelogic& /*gamelogic*/, const RuntimeAnalysisConfiguration& config) : m_config(config) {}

    static void LogError(std::string_view /*message*/) {}

    void Step(bool /*isNewTurn*/, bool /*isInputStep*/) {}
    bool Ready() const { return false; }
    RuntimeAnalysisResult EndAnalysisAsync() { return {}; }

    const std::vector<AggregateReport>& ReportLog() const { return m_reportLog; }
    RuntimeAnalyzerStatus GetStatus() const { return {.config = m_config}; }
    std::string GetDebugString() { return "Runtime Analysis pending"; }

private:
    RuntimeAnalysisConfiguration m_config;
    std::vector<AggregateReport> m_reportLog;
};

}  // namespace quillby::rules
