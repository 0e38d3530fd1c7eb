/*
 * Stores warnings and errors in separate lists, in the order of their arrival, and joins each into
 * one text for the log.
 */
#include "game/content/validation_report.h"

#include "base/log.h"
#include "base/text.h"

namespace quillby::game {
namespace {

// Takes the messages alone; the context objects do not appear in the text.
std::string Lines(const std::vector<ValidationReport::Item>& items) {
    std::vector<std::string> messages;
    for (const ValidationReport::Item& item : items) messages.push_back(item.message);
    return Join(messages, "\n");
}

}  // namespace

void ValidationReport::LogWarning(std::string message, const Object* context) {
    m_warnings.push_back({std::move(message), context});
}

void ValidationReport::LogError(std::string message, const Object* context) {
    m_errors.push_back({std::move(message), context});
}

std::string ValidationReport::ErrorString() const {
    return Lines(m_errors);
}

std::string ValidationReport::WarningString() const {
    return Lines(m_warnings);
}

void ValidationReport::DumpToConsole() const {
    // Errors are written before warnings, and an empty list writes nothing, not even its heading.
    if (HasErrors()) Log::Error("Validation errors:\n{}", ErrorString());
    if (HasWarnings()) Log::Warning("Validation warnings:\n{}", WarningString());
}

}  // namespace quillby::game
