#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quillby {

using Path = std::filesystem::path;

// A file that could not be read or written. The message names it and the reason.
class FileError : public std::runtime_error {
public:
    FileError(std::string_view action, const Path& path, std::error_code code);

    bool IsMissing() const { return m_code == std::errc::no_such_file_or_directory; }
    // The folder takes no write at all, as one mounted read-only or owned by another user.
    bool IsReadOnly() const {
        return m_code == std::errc::read_only_file_system || m_code == std::errc::permission_denied;
    }
    std::error_code Code() const { return m_code; }

private:
    std::error_code m_code;
};

std::string ReadFile(const Path& path);
// Nothing when the file cannot be read, for whatever reason.
std::optional<std::string> TryReadFile(const Path& path);

// These create missing folders.
void WriteFile(const Path& path, std::string_view bytes);
void AppendToFile(const Path& path, std::string_view bytes);
// Writes a temporary file (by default `path` + ".tmp"), flushes it to the disk and renames it over `path`: after a
// crash at any moment, `path` holds either all of the old bytes or all of the new.
void WriteFileAtomically(const Path& path, std::string_view bytes, const Path& temporary = {});
void RenameFile(const Path& from, const Path& to);
// Renames a file that cannot be read to "NAME.damaged", or "NAME.damaged2" and on when that is taken, so that nothing
// written later overwrites it. Answers the new name.
Path SetAside(const Path& path);

// The files in and below `folder`, sorted; none when it is missing, and none of what cannot be looked at. `extension`
// includes the dot.
std::vector<Path> ListFiles(const Path& folder, std::string_view extension = {});

// For names that come from outside: whether joining one to a folder gives a file directly in it, or anywhere below it.
bool IsPlainFileName(std::string_view name);
bool IsContainedPath(std::string_view relative);

// Whether the disk that holds `path`, or the nearest folder above it that there is, keeps `bytes` free for this user;
// yes where that cannot be told.
bool KeepsRoom(const Path& path, std::uintmax_t bytes);

// The folder that holds the running program.
Path ProgramFolder();

// While it lives, each step of each write above first asks `shouldFail`, and fails as on a full disk if that says so.
// A failing Write leaves half of the bytes behind. KeepsRoom asks it for the step Room, and says no if that says so.
class FileFaults {
public:
    enum class Step { Open, Write, Flush, Rename, Room };
    using Predicate = std::function<bool(Step, const Path&)>;

    // Each fault fails as a full disk does, or with `error` (as EROFS, for a folder that may only be read).
    explicit FileFaults(Predicate shouldFail, int error = ENOSPC);
    // Whether a file opened for writing would fail now, for code that writes by other means.
    static bool Refuses(const Path& path);
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;
};

}  // namespace quillby
