#include "engine/platform/cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/log.h"
#include "engine/platform/folders.h"

namespace quillby::engine {

void WriteCacheFile(const Path& path, std::string_view bytes) {
    // Another run of the game may be writing the same file. The cache need not outlast a crash, so nothing is flushed
    // to the disk.
    Path draft = path;
    draft += fmt::format(".{}.tmp", getpid());
    try {
        std::error_code ignored;  // Writing reports it.
        std::filesystem::create_directories(path.parent_path(), ignored);
        WriteFile(draft, bytes);
        RenameFile(draft, path);
    } catch (const std::exception& error) {
        // On a full disk the half-written draft holds what room was left, which the player's save needs more.
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        Log::Warning("The cache cannot keep {}: {}", path.filename().string(), error.what());
    }
}

void TouchCacheFile(const Path& path) {
    // Without the mark the file is only removed sooner, and made again when it is next needed.
    if (utimensat(AT_FDCWD, path.c_str(), nullptr, 0) != 0)
        Log::Info("The cache cannot mark {} as used: {}", path.filename().string(), std::strerror(errno));
}

int RemoveUnusedCacheFiles(const Path& folder, const CacheAges& ages) {
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        if (error != std::errc::no_such_file_or_directory)
            Log::Info("The cache cannot look through {}: {}", folder.filename().string(), error.message());
        return 0;
    }
    for (const fs::directory_entry& entry : entries) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        const fs::file_time_type used = entry.last_write_time(entryError);
        if (entryError) continue;
        const bool isDraft = entry.path().extension() == ".tmp";
        if (now - used < (isDraft ? ages.draft : ages.unused)) continue;
        if (fs::remove(entry.path(), entryError)) {
            ++removed;
        } else if (entryError) {
            Log::Warning("The cache cannot remove {}: {}", entry.path().filename().string(), entryError.message());
        }
    }
    return removed;
}

void RemoveUnusedCacheFiles() {
    const Path cache = Folders::TemporaryCache();
    int removed = 0;
    for (const std::string_view folder : {PICTURE_CACHE, GLYPH_CACHE})
        removed += RemoveUnusedCacheFiles(cache / folder);
    if (removed > 0) Log::Info("The cache let go of {} files that had not been used for a long time", removed);
}

}  // namespace quillby::engine
