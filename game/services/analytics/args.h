#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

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
        m_entries[key] = fmt::format("{}", value);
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

    const Entries& All() const { return m_entries; }

private:
    Entries m_entries;
};

}  // namespace quillby::game
