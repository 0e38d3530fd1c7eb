#pragma once

#include <chrono>
#include <string_view>

#include "base/files.h"

namespace quillby::engine {

// The folders below Folders::TemporaryCache that the engine fills: decoded pictures, and the glyphs drawn of fonts.
inline constexpr std::string_view PICTURE_CACHE = "pictures", GLYPH_CACHE = "glyphs";

// Writes a file below Folders::TemporaryCache, with the folders it needs, whole or not at all. A failure is only a
// warning, since whoever reads the cache makes what is missing again.
void WriteCacheFile(const Path& path, std::string_view bytes);

// Marks a cached file as used now, so that it outlives the files of content that has since changed.
void TouchCacheFile(const Path& path);

struct CacheAges {
    // Kept files not read or written for this long belong to content that is gone.
    std::chrono::seconds unused = std::chrono::days(30);
    // Drafts left by a run that stopped while writing. A draft that is being written is always younger.
    std::chrono::seconds draft = std::chrono::hours(1);
};

// Removes the files of `folder` that are older than the ages say, and tells how many it removed. A file it cannot
// look at or remove is left as it is.
int RemoveUnusedCacheFiles(const Path& folder, const CacheAges& ages = {});

// The same for the folders that the engine fills.
void RemoveUnusedCacheFiles();

}  // namespace quillby::engine
