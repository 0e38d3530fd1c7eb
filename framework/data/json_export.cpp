/*
 * Turns a JSON value into text and writes it to a file in one go. The value is sorted first if
 * asked, then dumped, and escaping runs last, over the finished text.
 */
#include "framework/data/json_export.h"

#include <unicode/unistr.h>

#include <algorithm>

namespace quillby::korvel::JsonExport {
namespace {

void SortKeys(Json& json) {
    if (json.IsArray()) {
        for (Json& item : json.Items()) SortKeys(item);
    } else if (json.IsObject()) {
        // Arrays keep their order, since it carries meaning; only members are sorted, at every
        // depth.
        std::ranges::sort(json.Members(), {}, &Json::Member::name);
        for (Json::Member& member : json.Members()) SortKeys(member.value);
    }
}

std::string EscapeBeyondAscii(const std::string& text) {
    const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
    std::string escaped;
    for (int index = 0; index < units.length(); ++index) {
        const int unit = units[index];
        if (unit < 0x80) {
            escaped += static_cast<char>(unit);
        } else {
            escaped += fmt::format("\\u{:04x}", unit);
        }
    }
    return escaped;
}

}  // namespace

void ExportJson(Json json, const Path& path, const Options& options) {
    if (options.sortKeys) SortKeys(json);
    const std::string text = json.Dump(options.prettyPrint);
    WriteFileAtomically(path, options.useExtendedNonEscapedRanges ? text : EscapeBeyondAscii(text));
}

}  // namespace quillby::korvel::JsonExport
