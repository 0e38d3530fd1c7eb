#include "base/record/enumeration.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace quillby {
namespace {

std::optional<int> ParseLiteral(std::string_view text) {
    if (!text.starts_with("0x")) return ParseNumber<int>(text);
    return std::stoi(std::string(text), nullptr, 16);
}

}  // namespace

EnumTable::EnumTable(std::string_view name, std::string_view declaration) : m_name(name) {
    while (!Trim(declaration).empty()) {
        const std::string_view member = declaration.substr(0, declaration.find(','));
        declaration.remove_prefix(std::min(member.size() + 1, declaration.size()));

        const size_t equals = member.find('=');
        std::optional<int> value;
        if (equals == std::string_view::npos) {
            value = m_entries.empty() ? 0 : m_entries.back().value + 1;
        } else {
            const std::string_view given = Trim(member.substr(equals + 1));
            value = ValueOf(given);
            if (!value) value = ParseLiteral(given);
        }
        if (!value) throw std::logic_error(fmt::format("{}: the value of{} is not a literal", name, member));
        m_entries.push_back({Trim(member.substr(0, equals)), *value});
    }
}

std::string_view EnumTable::NameOf(int value) const {
    const auto found = std::ranges::find(m_entries, value, &Entry::value);
    return found == m_entries.end() ? std::string_view() : found->name;
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(m_entries, name, &Entry::name);
    return found == m_entries.end() ? std::nullopt : std::optional(found->value);
}

}  // namespace quillby
