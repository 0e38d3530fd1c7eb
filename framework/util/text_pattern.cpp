/*
 * Wraps std::regex behind a private Matcher, so that users of the class need not include <regex>,
 * and turns its exceptions into Error.
 */
#include "framework/util/text_pattern.h"

#include <regex>

namespace quillby::korvel {

struct TextPattern::Matcher {
    std::regex expression;
};

// The function try block also catches what the member initialiser throws, which a try inside the
// body could not.
TextPattern::TextPattern(std::string_view pattern) try
    : m_matcher(std::make_unique<const Matcher>(Matcher{std::regex(pattern.begin(), pattern.end())})) {
} catch (const std::regex_error& error) {
    throw Error(error.what());
}

// Defaulted here, where Matcher is complete, as the owning pointer must be able to delete it. A
// moved-from pattern has no matcher and must not be searched.
TextPattern::TextPattern(TextPattern&&) noexcept = default;
TextPattern& TextPattern::operator=(TextPattern&&) noexcept = default;
TextPattern::~TextPattern() = default;

bool TextPattern::Found(std::string_view text) const {
    try {
        return std::regex_search(text.begin(), text.end(), m_matcher->expression);
    } catch (const std::regex_error& error) {
        throw Error(error.what());
    }
}

std::optional<std::vector<std::string>> TextPattern::Search(std::string_view text) const {
    std::match_results<std::string_view::const_iterator> match;
    try {
        if (!std::regex_search(text.begin(), text.end(), match, m_matcher->expression)) return std::nullopt;
    } catch (const std::regex_error& error) {
        throw Error(error.what());
    }
    std::vector<std::string> groups;
    groups.reserve(match.size());
    // Index 0 is the whole match. A group that took no part gives an empty string, so positions
    // stay fixed.
    for (const auto& group : match) groups.push_back(group.str());
    return groups;
}

}  // namespace quillby::korvel
