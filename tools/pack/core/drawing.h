#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/assets/asset_bundle.h"

namespace quillby::pack {

// An SVG file, as docs/content.md describes them.
struct Drawing {
    Path file;
    std::string text;
};

// Renders the drawing's sprites, with the definitions of the shared drawings at hand. Each comes as a Sprite entry
// that has no texture or region yet, and its own picture as PNG bytes. Faults are thrown as SourceError.
std::vector<engine::BundleEntry> RenderSprites(const Drawing& drawing, std::span<const Drawing> shared);

}  // namespace quillby::pack
