#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace quillby {

// A three-part version number; a newer version compares greater.
class GameVersion {
public:
    GameVersion() = default;
    GameVersion(int major, int minor, int revision) : m_major(major), m_minor(minor), m_revision(revision) {}
    // Ignores a suffix such as the "b" of "2.10.3b". Text that does not parse gives 0.0.0.
    explicit GameVersion(std::string_view text);

    int Major() const { return m_major; }
    int Minor() const { return m_minor; }
    int Revision() const { return m_revision; }

    auto operator<=>(const GameVersion&) const = default;

    std::string ToString() const;

private:
    int m_major = 0;
    int m_minor = 0;
    int m_revision = 0;
};

}  // namespace quillby
