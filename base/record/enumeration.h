#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

// Declares an `enum class` together with its names:
//
//     ENUMERATION(Difficulty, VeryEasy = -2, Easy, Average = 0, Tough);
//
// A value is an integer literal or an earlier member. NameOf(value), ParseEnum<E>(name) and AllValues<E>() then work,
// fmt prints the name, and a record stores it.
#define ENUMERATION(Name, ...)       \
    enum class Name { __VA_ARGS__ }; \
    QUILLBY_ENUMERATION_TABLE(Name, [[maybe_unused]] inline, __VA_ARGS__)

// The same inside a class.
#define NESTED_ENUMERATION(Name, ...) \
    enum class Name { __VA_ARGS__ };  \
    QUILLBY_ENUMERATION_TABLE(Name, friend, __VA_ARGS__)

#define QUILLBY_ENUMERATION_TABLE(Name, specifier, ...)               \
    specifier const ::quillby::EnumTable& DescribeEnum(Name) {        \
        static const ::quillby::EnumTable table(#Name, #__VA_ARGS__); \
        return table;                                                 \
    }                                                                 \
    static_assert(true)

namespace quillby {

// The names and numbers of one enumeration, in declaration order.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int value;
    };

    // `declaration` is the text between the enumeration's braces. Both texts must outlive the table.
    EnumTable(std::string_view name, std::string_view declaration);

    std::string_view Name() const { return m_name; }
    std::span<const Entry> Entries() const { return m_entries; }
    // Empty for a number that has no name.
    std::string_view NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::string_view m_name;
    std::vector<Entry> m_entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

// Empty for a number that has no name.
template <NamedEnum E>
std::string_view NameOf(E value) {
    return DescribeEnum(value).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = DescribeEnum(E{}).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> AllValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : DescribeEnum(E{}).Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace quillby

// Prints the name, or the number when it has none.
template <quillby::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    auto format(E value, fmt::format_context& context) const {
        const std::string_view name = quillby::NameOf(value);
        return fmt::formatter<std::string_view>::format(
            name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name), context);
    }
};
