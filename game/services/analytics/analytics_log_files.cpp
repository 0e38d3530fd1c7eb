#include <set>

#include "engine/platform/folders.h"
#include "framework/data/build_info.h"
#include "game/services/analytics/analytics.h"

namespace quillby::game {
namespace {

// These logs are the developer's, kept beside the game's own files: where those cannot be written either (a full disk,
// a folder the game may only read) the player has been told already, so a failed write is said once a log, not once a
// line.
void AppendLine(const Path& file, std::string_view line, std::string_view logName) {
    if (!BuildInfo::Get()->cheats) return;
    try {
        AppendToFile(file, fmt::format("{}\n", line));
    } catch (const FileError& error) {
        static std::set<Path> unwritable;
        if (unwritable.insert(file).second) Log::Warning("Failed to write {}: {}", logName, error.what());
    }
}

std::optional<std::string> Read(const Path& file, std::string_view logName) {
    try {
        return ReadFile(file);
    } catch (const FileError& error) {
        if (!error.IsMissing()) Log::Error("Failed to read {}: {}", logName, error.what());
        return std::nullopt;
    }
}

}  // namespace

void Analytics::LevelSummaryValidationStep::Describe(Fields<LevelSummaryValidationStep>& fields) {
    FIELD(type);
    FIELD(isCompleted);
    FIELD(level);
    FIELD(levelMax);
    FIELD(attempt);
}

Path Analytics::AnalyticsLogFile() {
    return Folders::TemporaryCache() / "analytics_log.txt";
}

Path Analytics::AnalyticsFunnelLogFile() {
    return Folders::TemporaryCache() / "funnel_log.txt";
}

Path Analytics::AnalyticsLevelSummaryValidationFile() {
    return Folders::TemporaryCache() / "level_summary_validation.txt";
}

Path Analytics::LevelInputsLogFile() {
    return Folders::TemporaryCache() / "level_inputs.txt";
}

void Analytics::ClearLogs() {
    try {
        for (const Path& file : {AnalyticsLogFile(), AnalyticsFunnelLogFile(), AnalyticsLevelSummaryValidationFile(),
                                 LevelInputsLogFile()}) {
            std::filesystem::remove(file);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        // A folder that may only be read keeps its old logs; the player has been told that nothing is saved.
        const std::error_code code = error.code();
        if (code == std::errc::read_only_file_system || code == std::errc::permission_denied) {
            quillby::Log::Warning("The analytics log is kept, for its folder takes no write: {}", error.what());
        } else {
            quillby::Log::Error("Failed to clear analytics log: {}", error.what());
        }
    }
}

void Analytics::WriteToLog(std::string_view logText) {
    AppendLine(AnalyticsLogFile(), logText, "analytics log");
}

void Analytics::LogFunnelStep(std::string_view step) {
    AppendLine(AnalyticsFunnelLogFile(), step, "analytics funnel log");
}

void Analytics::LogLevelInputs(std::string_view inputs) {
    AppendLine(LevelInputsLogFile(), fmt::format("{}\n", inputs), "level inputs log");
}

void Analytics::LogLevelSummaryValidation(LevelSummaryValidationStep::Type type, bool isCompleted, int levelMax,
                                          int level, int attempt) {
    AppendLine(AnalyticsLevelSummaryValidationFile(),
               fmt::format("{},{},{},{},{}", type, isCompleted ? "True" : "False", level, levelMax, attempt),
               "level summary validation");
}

std::optional<std::string> Analytics::GetLogBytes() {
    return Read(AnalyticsLogFile(), "analytics log");
}

std::optional<std::string> Analytics::GetFunnelLogBytes() {
    return Read(AnalyticsFunnelLogFile(), "analytics funnel log");
}

std::optional<std::string> Analytics::GetLevelInputLogBytes() {
    return Read(LevelInputsLogFile(), "level inputs log");
}

std::optional<std::string> Analytics::GetLevelSummaryValidationBytes() {
    return Read(AnalyticsLevelSummaryValidationFile(), "level summary validation");
}

}  // namespace quillby::game
