#pragma once

#include <string_view>

#include "tools/pack/core/content_build.h"

namespace quillby::pack {

// Puts a file among those that the content server offers for download, under the name that the game asks for.
inline void Serve(ContentBuild& build, std::string_view name, std::string_view bytes) {
    build.WriteOutput(Path("Served/assets") / name, bytes);
}

}  // namespace quillby::pack
