/*
 * Collects analytics events in memory and writes a crash report when the program terminates.
 * ReportUnhandledExceptions installs OnTerminate, which finds the reporter through the static
 * `sm_active`, since a terminate handler is a plain function that carries no object.
 */
#include "standins/device/reporting.h"

#include <cstdlib>
#include <stdexcept>

#include "standins/device/later.h"

namespace quillby::standins {
namespace {

std::string DescribeCurrentException() {
    try {
        // Rethrown only to learn its type. No exception at all, or one not derived from
        // std::exception, ends at the last return.
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return "The program was terminated";
}

}  // namespace

void AnalyticsService::CheckDependencies(engine::Callback<DependencyStatus> checked) {
    AnswerLater(checked, dependencyStatus);
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    if (isCollecting) events.push_back({name, parameter, value});
}

void CrashReporter::ReportUnhandledExceptions(bool enabled) {
    // Also keeps an inactive reporter from removing another's handler when it is destroyed.
    if (enabled == (sm_active == this)) return;
    sm_active = enabled ? this : nullptr;
    // set_terminate returns the handler it replaces, so enabling saves the earlier one and
    // disabling puts it back.
    sm_previousHandler = std::set_terminate(enabled ? OnTerminate : sm_previousHandler);
}

Path CrashReporter::Report(std::string_view cause) const {
    const Path folder = m_folder / std::to_string(SystemClock().UtcNow().UnixMilliseconds());
    // Written before the provider is asked, so the cause is already stored if an attachment fails.
    WriteFile(folder / "report.txt", fmt::format("{}\nUser: {}\n", cause, m_userId));
    if (!m_provider) return folder;
    for (const Attachment& attachment : m_provider()) WriteFile(folder / attachment.fileName, attachment.text);
    return folder;
}

void CrashReporter::GenerateTestCrash() {
    // Ends the program the way an exception that nobody catches does, so the report names it.
    try {
        throw std::runtime_error("Test crash");
    } catch (...) {
        std::terminate();
    }
}

void CrashReporter::OnTerminate() {
    // Only once, should the report itself go wrong.
    if (const CrashReporter* reporter = std::exchange(sm_active, nullptr)) {
        engine::Guarded([&] { reporter->Report(DescribeCurrentException()); });
    }
    if (sm_previousHandler) sm_previousHandler();
    // Reached when there was no earlier handler or it returned, which a terminate handler must not
    // do.
    std::abort();
}

}  // namespace quillby::standins
