#include "engine/platform/cache_files.h"

#include <unistd.h>

#include "base/log.h"

namespace quillby::engine {

void WriteCacheFile(const Path& path, std::string_view bytes) {
    try {
        std::error_code ignored;  // Writing reports it.
        std::filesystem::create_directories(path.parent_path(), ignored);
        // Another run of the game may be writing the same file. The cache need not outlast a crash, so nothing is
        // flushed to the disk.
        Path draft = path;
        draft += fmt::format(".{}.tmp", getpid());
        WriteFile(draft, bytes);
        RenameFile(draft, path);
    } catch (const std::exception& error) {
        Log::Warning("The cache cannot keep {}: {}", path.filename().string(), error.what());
    }
}

}  // namespace quillby::engine
