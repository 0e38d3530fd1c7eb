#pragma once

#include <string>

#include "shared/config/core_configuration.h"

namespace quillby::rules {

// One finished analysis.
// TODO: Record the chosen cascade's score and the cost of finding it, for the developer overlay and analytics.
struct AggregateReport {
    bool helped = false;
    bool hindered = false;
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

}  // namespace quillby::rules
