#include "engine/platform/folders.h"

#include <cstdlib>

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

}  // namespace quillby::engine
