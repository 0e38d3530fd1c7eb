#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/record/json.h"
#include "base/record/record.h"

namespace quillby::game {

// A table of texts as it is stored: a tree of groups, in which a key is the path to a text ("MESSAGES/ok").
struct Localization {
    static void Describe(Fields<Localization>& fields);

    // Null when there is none. A blank path is the top group.
    static const std::string* GetString(const Json& strings, std::string_view id);
    static const Json* FindGroup(const Json& strings, std::string_view id);
    static Json* FindGroup(Json& strings, std::string_view id);

    const std::string* GetString(std::string_view id) const { return GetString(strings, id); }
    const Json* FindGroup(std::string_view id) const { return FindGroup(strings, id); }
    // Groups on both sides are merged; anything else of `other` wins.
    void Merge(const Localization& other);

    std::string name;
    std::string localeId;
    Json strings;
};

// How single texts want to be set, in a tree of the same shape as their table.
struct LocalizationMeta {
    struct Parameters {
        static void Describe(Fields<Parameters>& fields);

        float characterSizeFactor = 1;
        float lineSpacingFactor = 1;
    };

    Parameters GetStringParameters(std::string_view id) const;

    Json groups;
};

}  // namespace quillby::game
