#pragma once

#include <string_view>

#include "base/files.h"

namespace quillby::engine {

// Writes a file below Folders::TemporaryCache, with the folders it needs, whole or not at all. A failure is only a
// warning, since whoever reads the cache makes what is missing again.
void WriteCacheFile(const Path& path, std::string_view bytes);

}  // namespace quillby::engine
