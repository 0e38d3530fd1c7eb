/*
 * Fills `$name` values into texts and whole JSON trees, and splits an `each` into its turns. The
 * JSON form of Apply walks the tree and hands texts to the other form, except those that are a
 * single name. Both look names up through ValueOf, which throws for an unknown one.
 */
#include "tools/pack/core/parameters.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "base/ordered_map.h"
#include "tools/pack/core/source.h"

namespace quillby::pack {
namespace {

// The letters and digits that the text begins with, if it begins with a letter.
std::string_view LeadingName(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return {};
    // An underscore ends a name: "$size2_x" refers to "size2".
    return {text.begin(), std::ranges::find_if_not(text, [](unsigned char letter) { return std::isalnum(letter); })};
}

}  // namespace

void Parameters::SetAll(const Parameters& other) {
    for (const auto& [name, value] : other.m_values) Set(name, value);
}

const Json& Parameters::ValueOf(std::string_view name, const Json& where) const {
    const Json* value = FindValue(m_values, name);
    if (!value) throw SourceError(where, fmt::format("there is no parameter ${}", name));
    return *value;
}

std::string Parameters::Apply(std::string_view text, const Json& where) const {
    std::string result;
    for (size_t dollar = text.find('$'); dollar != text.npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        // A "(" that is never closed gives no name, so its dollar sign stays as plain text.
        const bool isBracketed = text.starts_with('(') && text.find(')') != text.npos;
        const std::string_view name = isBracketed ? text.substr(1, text.find(')') - 1) : LeadingName(text);
        // "$$" gives one "$", and "$5" stays "$5".
        if (name.empty()) {
            result += '$';
            if (text.starts_with('$')) text.remove_prefix(1);
            continue;
        }
        const Json& value = ValueOf(name, where);
        // Null adds nothing, and other kinds are written as JSON. The value goes straight to the
        // result, so a "$" within it is not looked up again.
        if (!value.IsNull()) result += value.IsString() ? value.AsString() : value.Dump();
        text.remove_prefix(name.size() + (isBracketed ? 2 : 0));
    }
    return result.append(text);
}

Json Parameters::Apply(const Json& value) const {
    Json result;
    if (value.IsString()) {
        const std::string_view text = value.AsString();
        const bool isWhole = text.size() > 1 && text.front() == '$' && LeadingName(text.substr(1)) == text.substr(1);
        // Keeps the value's kind and its own origin. "$(size)" does not come here and always gives
        // a text.
        if (isWhole) return ValueOf(text.substr(1), value);
        result = Apply(text, value);
    } else if (value.IsArray()) {
        result = Json::MakeArray();
        for (const Json& item : value.Items()) result.Push(Apply(item));
    } else if (value.IsObject()) {
        result = Json::MakeObject();
        for (const auto& [key, member] : value.Members()) result[Apply(key, member)] = Apply(member);
    } else {
        result = value;
    }
    // Faults found later in the result then point to the place in the template.
    result.SetOrigin(value.Origin());
    return result;
}

std::vector<Parameters> Parameters::TurnsOf(const Json& node) const {
    const Json* written = node.Find("each");
    if (!written) return {Parameters()};
    // Filled in first, so that a list may itself be a parameter.
    const Json each = Apply(*written);
    if (!each.IsObject()) throw SourceError(each, "`each` takes lists by name: {color: [Red, Blue]}");

    std::vector<Parameters> turns;
    for (const auto& [name, list] : each.Members()) {
        if (!list.IsArray() || (!turns.empty() && list.Items().size() != turns.size())) {
            throw SourceError(list, "`each` takes lists of one length");
        }
        turns.resize(list.Items().size());
        // {color: [Red, Blue], size: [1, 2]} gives the turns Red with 1 and Blue with 2.
        for (size_t i = 0; i < turns.size(); ++i) turns[i].Set(name, list.Items()[i]);
    }
    return turns;
}

}  // namespace quillby::pack
