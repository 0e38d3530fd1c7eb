/*
 * Turns a folder of SVG drawings into atlases: sprite entries, each with a region on a texture,
 * followed by the textures. BuildArt renders the drawings in parallel, groups the results by top
 * folder and packs the groups in parallel. Both stages go through the build's cache under keys
 * made from their inputs, so an edited drawing leads to a new rendering of itself and a new
 * packing of its own atlas. Until PackAtlas runs, each sprite carries its own PNG; afterwards only
 * the textures hold pixels.
 */
#include "tools/pack/core/art.h"

#include <algorithm>

#include <stb/stb_rect_pack.h>

#include "base/crypto.h"
#include "tools/pack/core/content_build.h"
#include "tools/pack/core/drawing.h"
#include "tools/pack/core/picture.h"

namespace quillby::pack {
namespace {

using engine::AssetBundle;
using engine::BundleEntry;
using engine::Rect;
using Entries = std::vector<BundleEntry>;

// Change it when the same drawings should give other sprites.
constexpr std::string_view ART_VERSION = "art 1";
constexpr std::string_view SHARED_FILE = "shared.svg";
constexpr int PAGE_SIDE = 2048;
constexpr int PADDING = 4;
// A larger sprite gets a texture to itself.
constexpr float MAX_PACKED_AREA = 800 * 800;

Rect RegionOf(const BundleEntry& sprite) {
    return FromJsonValue<Rect>(sprite.fields.At("region"));
}

BundleEntry TextureEntry(std::string name, int width, int height, std::string png) {
    return {"Texture", std::move(name), Json::MakeObject({{"width", width}, {"height", height}}), std::move(png)};
}

// Fills one page from the waiting boxes, and takes those that fit out of the list.
BundleEntry PackPage(const std::string& name, std::vector<stbrp_rect>& waiting, Entries& sprites) {
    stbrp_context packer;
    // One node for each pixel of the page's width lets the packer place boxes without rounding
    // their widths. The packer points into this vector, which must outlive it.
    std::vector<stbrp_node> nodes(PAGE_SIDE);
    stbrp_init_target(&packer, PAGE_SIDE, PAGE_SIDE, nodes.data(), PAGE_SIDE);
    stbrp_pack_rects(&packer, waiting.data(), static_cast<int>(waiting.size()));

    // The page is cut down to the boxes that were placed, so a sparsely filled one does not take
    // up the full side.
    int width = 0, height = 0;
    for (const stbrp_rect& box : waiting) {
        if (!box.was_packed) continue;
        width = std::max(width, box.x + box.w);
        height = std::max(height, box.y + box.h);
    }
    Picture page(width, height);
    for (const stbrp_rect& box : waiting) {
        if (!box.was_packed) continue;
        // The id is the sprite's index in the list, so sprites must not be reordered or removed
        // while boxes are waiting.
        BundleEntry& sprite = sprites[box.id];
        Rect region = RegionOf(sprite);
        // The box includes the padding, but the region covers only the sprite: a box at (40, 0)
        // gives a region that starts at (44, 4).
        region.x = static_cast<float>(box.x + PADDING);
        region.y = static_cast<float>(box.y + PADDING);
        page.Stamp(Picture::FromPng(std::exchange(sprite.bytes, {})), box.x + PADDING, box.y + PADDING, PADDING);
        sprite.fields["texture"] = name;
        sprite.fields["region"] = ToJsonValue(region);
    }
    // What stays in the list goes on to the next page.
    std::erase_if(waiting, [](const stbrp_rect& box) { return box.was_packed; });
    return TextureEntry(name, width, height, page.ToPng());
}

bool IsShared(const Path& file) {
    return file.filename() == SHARED_FILE;
}

// Those in the file's folder and in the folders above it, the outermost first.
std::vector<Drawing> SharedDrawingsFor(const Path& file, const Path& folder, const Path& commonFolder) {
    // For ui/icons/a.svg the order is the common folder, the folder itself, ui, then ui/icons. The
    // common folder is not entered twice when both are the same, and folders without a shared file
    // are passed over below.
    std::vector<Path> folders = {commonFolder};
    if (folder != commonFolder) folders.push_back(folder);
    for (const Path& step : file.lexically_relative(folder).parent_path()) folders.push_back(folders.back() / step);

    std::vector<Drawing> shared;
    for (const Path& above : folders) {
        if (auto text = TryReadFile(above / SHARED_FILE)) shared.push_back({above / SHARED_FILE, std::move(*text)});
    }
    return shared;
}

std::string RenderCached(ContentBuild& build, const Drawing& drawing, const std::vector<Drawing>& shared) {
    // The key holds the drawing's name without its folder, its text and the text of every shared
    // drawing that applies, so editing a shared file also renders anew what lies beneath it.
    std::string inputs = fmt::format("{} {} {}", ART_VERSION, drawing.file.stem().string(), drawing.text);
    for (const Drawing& other : shared) inputs += other.text;
    return build.Cached(inputs, [&] { return AssetBundle::Write("sprites", RenderSprites(drawing, shared)); });
}

Entries PackCached(ContentBuild& build, const std::string& name, const std::vector<std::string>& drawings) {
    std::string inputs = fmt::format("{} {}", ART_VERSION, name);
    // Hashes keep the key short however large the renderings are. Their order counts too.
    for (const std::string& rendered : drawings) inputs += Md5(rendered);
    return AssetBundle::Parse(build.Cached(inputs, [&] {
        Entries sprites;
        for (const std::string& rendered : drawings)
            std::ranges::move(AssetBundle::Parse(rendered), std::back_inserter(sprites));
        return AssetBundle::Write(name, PackAtlas(name, std::move(sprites)));
    }));
}

}  // namespace

Entries PackAtlas(const std::string& name, Entries sprites) {
    // Textures are collected apart and appended at the end, because the waiting boxes refer to
    // sprites by index.
    Entries textures;
    std::vector<stbrp_rect> waiting;
    for (size_t i = 0; i < sprites.size(); ++i) {
        BundleEntry& sprite = sprites[i];
        const Rect region = RegionOf(sprite);
        const int width = static_cast<int>(region.width), height = static_cast<int>(region.height);
        // Whole multiples of the padding keep the sprites apart in the smaller mipmaps too.
        const auto padded = [](int side) { return (side + 3 * PADDING - 1) / PADDING * PADDING; };
        // padded rounds side + 8 up to a multiple of 4: 30 gives 41 / 4 * 4 = 40, and 33 gives 44.
        // The longest side that still fits is 2040, which becomes 2048. The test on the side is
        // also what ends the loop below: every waiting box fits on an empty page, so each pass
        // places at least one.
        if (region.width * region.height > MAX_PACKED_AREA || padded(std::max(width, height)) > PAGE_SIDE) {
            sprite.fields["texture"] = sprite.name;
            textures.push_back(TextureEntry(sprite.name, width, height, std::exchange(sprite.bytes, {})));
        } else {
            waiting.push_back({.id = static_cast<int>(i), .w = padded(width), .h = padded(height)});
        }
    }
    for (int page = 1; !waiting.empty(); ++page)
        textures.push_back(PackPage(fmt::format("{}/{}", name, page), waiting, sprites));
    std::ranges::move(textures, std::back_inserter(sprites));
    return sprites;
}

std::map<std::string, Entries> BuildArt(ContentBuild& build, const Path& folder, const Path& commonFolder,
                                        const std::string& prefix) {
    std::vector<Path> files = ListFiles(folder, ".svg");
    std::erase_if(files, IsShared);
    // Sized beforehand, so each parallel task writes only to its own slot and no lock is needed.
    std::vector<std::string> rendered(files.size());
    build.InParallel(files.size(), [&](size_t i) {
        rendered[i] =
            RenderCached(build, {files[i], ReadFile(files[i])}, SharedDrawingsFor(files[i], folder, commonFolder));
    });

    std::map<std::string, std::vector<std::string>> drawingsByAtlas;
    for (size_t i = 0; i < files.size(); ++i) {
        const Path relative = files[i].lexically_relative(folder);
        // Only the first folder counts: ui/icons/a.svg goes to the atlas "art-ui" after the
        // prefix, and a file directly in the folder to plain "art".
        const std::string name = prefix + "art" + (relative.has_parent_path() ? "-" + relative.begin()->string() : "");
        if (!rendered[i].empty()) drawingsByAtlas[name].push_back(std::move(rendered[i]));
    }

    std::map<std::string, Entries> atlases;
    // Every key is made before the parallel part, so the tasks fill in existing entries and none
    // of them inserts into the map while others walk it.
    for (const auto& [name, drawings] : drawingsByAtlas) atlases[name];
    build.InParallel(atlases.size(), [&](size_t i) {
        auto& [name, entries] = *std::next(atlases.begin(), static_cast<ptrdiff_t>(i));
        entries = PackCached(build, name, drawingsByAtlas.at(name));
    });
    return atlases;
}

}  // namespace quillby::pack
