#include "engine/platform/folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "base/files.h"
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
    return Made(chosen.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : chosen / "temporary");
}

Path Folders::Content() {
    const Path& chosen = Application::Current().Options().contentFolder;
    return chosen.empty() ? (ProgramFolder() / "../content").lexically_normal() : chosen;
}

bool Folders::ClaimPersistentData() {
    const Path folder = std::filesystem::weakly_canonical(PersistentData());
    const std::lock_guard lock(claimsMutex);
    if (claims.contains(folder)) return true;
    const Path file = folder / "game.lock";
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool isHeld = errno == EWOULDBLOCK;
        close(descriptor);
        return !isHeld;  // A file system without locks cannot tell.
    }
    claims.emplace(folder, descriptor);
    return true;
}

}  // namespace quillby::engine
