#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "game/services/device_services.h"

namespace quillby::standins {

// The outside analytics service: it keeps what it is given in memory, and sends it nowhere.
class AnalyticsService : public game::IAnalyticsService {
public:
    struct Event {
        bool operator==(const Event&) const = default;

        std::string name;
        std::string parameter;
        int64_t value = 0;
    };

    void CheckDependencies(engine::Callback<DependencyStatus> checked) override;
    void SetCollectionEnabled(bool enabled) override { isCollecting = enabled; }
    void LogEvent(const std::string& name, const std::string& parameter, int64_t value) override;

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool isCollecting = false;
    std::vector<Event> events;
};

// Writes a report into a folder when an exception ends the program.
class CrashReporter : public game::ICrashReporter {
public:
    explicit CrashReporter(Path folder) : m_folder(std::move(folder)) {}
    ~CrashReporter() override { CrashReporter::ReportUnhandledExceptions(false); }

    void ReportUnhandledExceptions(bool enabled) override;
    void SetAttachmentProvider(AttachmentProvider provider) override { m_provider = std::move(provider); }
    void SetUserId(const std::string& userId) override { m_userId = userId; }
    [[noreturn]] void GenerateTestCrash() override;

    // Answers the report's own folder, which holds "report.txt" and the attachments.
    Path Report(std::string_view cause) const;

private:
    [[noreturn]] static void OnTerminate();

    static inline const CrashReporter* sm_active = nullptr;
    static inline std::terminate_handler sm_previousHandler = nullptr;

    Path m_folder;
    AttachmentProvider m_provider;
    std::string m_userId;
};

}  // namespace quillby::standins
