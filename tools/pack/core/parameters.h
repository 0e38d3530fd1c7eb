#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/json.h"

namespace quillby::pack {

// The `$name` values in force at some place in a template.
class Parameters {
public:
    static bool IsDeclaration(std::string_view key) { return key.starts_with('$'); }

    bool Has(std::string_view name) const { return m_values.contains(name); }
    void Set(std::string name, Json value) { m_values.insert_or_assign(std::move(name), std::move(value)); }
    void SetAll(const Parameters& other);

    // A text that is just "$name" becomes that value, of whatever kind. Within longer texts and in keys, "$name" and
    // "$(name)" are spelled out, and "$$" is a dollar sign.
    Json Apply(const Json& value) const;
    std::string Apply(std::string_view text, const Json& where) const;

    // One set for each turn of the node's `each: {name: [values], ...}`, whose lists run side by side.
    // Without an `each`, one empty set.
    std::vector<Parameters> TurnsOf(const Json& node) const;

private:
    const Json& ValueOf(std::string_view name, const Json& where) const;

    std::map<std::string, Json, std::less<>> m_values;
};

}  // namespace quillby::pack
