#pragma once

#include <vector>

#include "base/files.h"
#include "engine/assets/asset_bundle.h"

namespace quillby::pack {

class ContentBuild;

// Builds what the engine itself understands, both built in and for each folder of bundles/: art, templates, data,
// shaders, fonts and plain files.
void AddSources(ContentBuild& build);

// The fonts that a fonts.yaml lists, each by its file or by several places where that may be.
std::vector<engine::BundleEntry> ReadFonts(const Path& list);

}  // namespace quillby::pack
