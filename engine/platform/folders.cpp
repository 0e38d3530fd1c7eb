#include "engine/platform/folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "engine/application.h"

namespace quillby::engine {
namespace {

Path Made(Path folder) {
    std::error_code ignored;  // Whoever writes there reports the failure.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

Path XdgFolder(const char* variable, const char* belowHome) {
    const std::string& name = Application::Current().Options().name;
    if (const char* chosen = std::getenv(variable); chosen && Path(chosen).is_absolute()) return Path(chosen) / name;
    const char* home = std::getenv("HOME");
    return (home && *home ? Path(home) : std::filesystem::current_path()) / belowHome / name;
}

// The lock files that this process holds, by folder. They stay open until the process ends.
std::mutex claimsMutex;
std::map<Path, int> claims;

}  // namespace

Path Folders::PersistentData() {
    const Path& chosen = Application::Current().Options().dataFolder;
    return Made(chosen.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : chosen);
}

Path Folders::TemporaryCache() {
    const Path& chosen = Application::Current().Options().dataFolder;
    const Path folder = chosen.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : chosen / "temporary";
    // What is in the way holds nothing that cannot be fetched again; kept aside all the same, as a damaged file is.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, error)) &&
        !std::filesystem::is_directory(folder, error)) {
        try {
            const Path aside = SetAside(folder);
            Log::Warning("{} is not a folder: it is set aside as {}", folder.string(), aside.filename().string());
        } catch (const FileError& failure) {
            Log::Error("{} is not a folder, and cannot be set aside: {}", folder.string(), failure.what());
        }
    }
    return Made(folder);
}

Path Folders::Content() {
    const Path& chosen = Application::Current().Options().contentFolder;
    return chosen.empty() ? (ProgramFolder() / "../content").lexically_normal() : chosen;
}

std::optional<Folders::Refusal> Folders::ClaimPersistentData() {
    const Path folder = std::filesystem::weakly_canonical(PersistentData());
    const std::lock_guard lock(claimsMutex);
    if (claims.contains(folder)) return std::nullopt;
    const Path file = folder / "game.lock";
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int createError = errno;
        descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // A folder that takes no write at all: no game can write over another's there.
        if (descriptor < 0 && errno == ENOENT && (createError == EROFS || createError == EACCES)) {
            return std::nullopt;
        }
        // Anything else (a dangling link, a loop of links, a folder in the way) would let a second game in too.
        if (descriptor < 0) {
            return Refusal{false, fmt::format("{} cannot be opened: {}", file.string(), std::strerror(createError))};
        }
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        close(descriptor);
        if (lockError == EWOULDBLOCK) return Refusal{true, "another game is using it"};
        return Refusal{false, fmt::format("{} cannot be locked: {}", file.string(), std::strerror(lockError))};
    }
    claims.emplace(folder, descriptor);
    return std::nullopt;
}

}  // namespace quillby::engine
