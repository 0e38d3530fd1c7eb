#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "base/ordered_map.h"

namespace quillby::game {

// The parameters of one analytics event, as texts, in the order in which their keys were first added.
class AnalyticsArgs {
public:
    using Entries = OrderedMap<std::string, std::string>;

    // Replaces what the key held.
    template <class Value>
    void Add(const std::string& key, const Value& value) {
        // A negative zero is a zero to those who read the reports.
        if constexpr (std::is_floating_point_v<Value>) {
            m_entries[key] = fmt::format("{}", value == 0 ? Value(0) : value);
        } else {
            m_entries[key] = fmt::format("{}", value);
        }
    }
    void Add(const std::string& key, bool value) { m_entries[key] = value ? "True" : "False"; }
    // None changes nothing.
    template <class Value>
    void Add(const std::string& key, const std::optional<Value>& value) {
        if (value) Add(key, *value);
    }
    // As "1" or "0".
    void AddFlag(const std::string& key, bool value) { Add(key, value ? 1 : 0); }
    void AddMilliseconds(const std::string& key, float seconds) { Add(key, std::lrint(seconds * 1000)); }
    // With that many decimals, and without a sign on a value that rounds to zero.
    void AddFixed(const std::string& key, double value, int decimals) {
        std::string text = fmt::format("{:.{}f}", value, decimals);
        if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
        m_entries[key] = std::move(text);
    }

    const Entries& All() const { return m_entries; }

private:
    Entries m_entries;
};

}  // namespace quillby::game
