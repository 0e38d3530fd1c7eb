/*
 * Parses dotted text into a three-part version and writes one back as text, without any suffix.
 */
#include "shared/config/board/game_version.h"

#include <fmt/format.h>
#include "base/text.h"

namespace quillby {

GameVersion::GameVersion(std::string_view text) {
    std::vector<std::string> pieces = Split(text, '.');
    if (pieces.size() < 3) return;
    // Without a digit, npos + 1 wraps to 0, so the whole piece is erased and cannot parse.
    pieces[2].erase(pieces[2].find_last_of("0123456789") + 1);
    const std::optional<int> major = ParseNumber<int>(pieces[0]);
    const std::optional<int> minor = ParseNumber<int>(pieces[1]);
    const std::optional<int> revision = ParseNumber<int>(pieces[2]);
    if (major && minor && revision) *this = {*major, *minor, *revision};
}

std::string GameVersion::ToString() const {
    return fmt::format("{}.{}.{}", m_major, m_minor, m_revision);
}

}  // namespace quillby
