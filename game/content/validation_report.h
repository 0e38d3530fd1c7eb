#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// Collects what the `Validate` hooks of the data assets find. It stops nothing: its owner decides what errors mean.
class ValidationReport {
public:
    struct Item {
        std::string message;
        Ref<const Object> context;
    };

    explicit ValidationReport(int maxProgress = 1) : m_maxProgress(maxProgress) {}

    void Step(std::string_view /*name*/) { ++m_progress; }
    float Progress() const { return static_cast<float>(m_progress) / static_cast<float>(std::max(m_maxProgress, 1)); }

    void LogWarning(std::string message, const Object* context);
    void LogError(std::string message, const Object* context);

    bool HasErrors() const { return !m_errors.empty(); }
    bool HasWarnings() const { return !m_warnings.empty(); }
    int ErrorCount() const { return static_cast<int>(m_errors.size()); }
    int WarningCount() const { return static_cast<int>(m_warnings.size()); }
    // One message a line.
    std::string ErrorString() const;
    std::string WarningString() const;
    void DumpToConsole() const;

private:
    std::vector<Item> m_warnings;
    std::vector<Item> m_errors;
    int m_maxProgress;
    int m_progress = 0;
};

}  // namespace quillby::game
