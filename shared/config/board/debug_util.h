#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace quillby {

// A state that the rules cannot go on from. Nothing inside the rules catches it.
class RulesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DebugUtil {

[[noreturn]] void ThrowRulesError(fmt::string_view message, fmt::format_args arguments);

// Throws a RulesError with the formatted message.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> message, Args&&... arguments) {
    ThrowRulesError(message, fmt::make_format_args(arguments...));
}

// Fails unless the statement holds; the message is formatted only then.
template <class... Args>
void AssertTrue(bool statement, fmt::format_string<Args...> message, Args&&... arguments) {
    if (!statement) [[unlikely]]
        Fail(message, std::forward<Args>(arguments)...);
}

inline void AssertTrue(bool statement) {
    AssertTrue(statement, "");
}

}  // namespace DebugUtil

}  // namespace quillby
