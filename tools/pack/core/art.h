#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/assets/asset_bundle.h"

namespace quillby::pack {

class ContentBuild;

// Packs sprites that RenderSprites made onto pages, and gives them back together with those textures.
std::vector<engine::BundleEntry> PackAtlas(const std::string& name, std::vector<engine::BundleEntry> sprites);

// The sprites and textures of all drawings below a folder, by atlas: one for each subfolder. The shared.svg
// in `commonFolder` serves them all. Only drawings and atlases that have changed are rendered again.
std::map<std::string, std::vector<engine::BundleEntry>> BuildArt(ContentBuild& build, const Path& folder,
                                                                 const Path& commonFolder, const std::string& prefix);

}  // namespace quillby::pack
