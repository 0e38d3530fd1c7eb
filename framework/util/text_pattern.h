#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::korvel {

// A regular expression in the ECMAScript grammar, made once and searched as often as needed. The standard matcher
// is a large template that takes seconds to compile, so it is compiled in this one file, not in each that searches.
//
//     static const TextPattern CHAPTER(R"(chapter(\d+))");
//     if (auto groups = CHAPTER.Search(name)) id = ParseNumber<int>((*groups)[1]);
class TextPattern {
public:
    // A pattern that does not parse, or a search that the matcher gave up on; `what()` says why.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit TextPattern(std::string_view pattern);
    TextPattern(TextPattern&&) noexcept;
    TextPattern& operator=(TextPattern&&) noexcept;
    ~TextPattern();

    // Whether the pattern matches anywhere in the text.
    bool Found(std::string_view text) const;
    // The first match anywhere in the text: the whole match, then each group, empty where a group took no part.
    std::optional<std::vector<std::string>> Search(std::string_view text) const;

private:
    struct Matcher;
    std::unique_ptr<const Matcher> m_matcher;
};

}  // namespace quillby::korvel
