#include <algorithm>
#include <cmath>

#include "engine/assets/asset_bundle.h"
#include "tools/pack/commands.h"
#include "tools/pack/core/picture.h"

namespace quillby::pack {
namespace {

using namespace engine;

// Labelled cells in rows, on the colours of the board.
class ContactSheet {
public:
    ContactSheet(size_t count, Vec2 cell)
        : m_cell(cell + Vec2(2 * MARGIN, 2 * MARGIN + LABEL_HEIGHT)),
          m_columns(std::clamp(static_cast<int>(MAX_WIDTH / m_cell.x), 1, static_cast<int>(count))),
          m_picture(m_columns * CeilToInt(m_cell.x),
                    static_cast<int>((count + m_columns - 1) / m_columns) * CeilToInt(m_cell.y)) {}

    // Shows a region of a picture at a size, or smaller if that does not fit.
    void Add(const std::string& label, const Picture& picture, const Rect& region, Vec2 size) {
        const int column = m_count % m_columns, row = m_count / m_columns;
        ++m_count;
        const Vec2 corner = Vec2(column, row) * m_cell;
        const Vec2 room = m_cell - Vec2(2 * MARGIN, 2 * MARGIN + LABEL_HEIGHT);
        m_picture.Fill(Rect::FromMinMax(corner, corner + m_cell), Color::Hex((column + row) % 2 ? 0x2e3566 : 0x272d59));
        size *= std::min({1.0f, room.x / size.x, room.y / size.y});
        m_picture.Draw(picture, region, Rect::FromCenter(corner + Vec2(MARGIN, MARGIN) + room / 2, size));
        m_picture.Write(label, corner + Vec2(m_cell.x / 2, m_cell.y - MARGIN - 2), room.x);
    }

    void Save(const Path& file) const { WriteFile(file, m_picture.ToPng()); }

private:
    static constexpr float MARGIN = 4, LABEL_HEIGHT = 16, MAX_WIDTH = 1800;

    Vec2 m_cell;
    int m_columns;
    int m_count = 0;
    Picture m_picture;
};

bool IsWanted(const SheetOptions& options, std::string_view name) {
    return options.names.empty() ||
           std::ranges::any_of(options.names, [&](const auto& prefix) { return name.starts_with(prefix); });
}

// The built-in bundles, then the included ones.
std::vector<Path> BundleFiles(const Path& contentFolder) {
    std::vector<Path> files = ListFiles(contentFolder / "builtin");
    std::ranges::move(ListFiles(contentFolder / "Bundles"), std::back_inserter(files));
    return files;
}

}  // namespace

int DrawSpriteSheet(const SheetOptions& options) {
    std::vector<BundleEntry> sprites;
    std::map<std::string, std::string> textures;
    for (const Path& file : BundleFiles(options.contentFolder)) {
        for (BundleEntry& entry : AssetBundle::Parse(ReadFile(file))) {
            if (entry.type == "Texture") textures[entry.name] = std::move(entry.bytes);
            if (entry.type == "Sprite" && IsWanted(options, entry.name)) sprites.push_back(std::move(entry));
        }
    }
    if (sprites.empty()) throw std::runtime_error("No sprite has such a name");

    ContactSheet sheet(sprites.size(), options.cell.value_or(Vec2(140, 140)));
    std::map<std::string, Picture> pages;
    for (const BundleEntry& sprite : sprites) {
        const std::string& texture = sprite.fields.At("texture").AsString();
        if (!pages.contains(texture)) pages.emplace(texture, Picture::FromPng(textures.at(texture)));
        sheet.Add(sprite.name, pages.at(texture), FromJsonValue<Rect>(sprite.fields.At("region")),
                  FromJsonValue<Vec2>(sprite.fields.At("size")));
    }
    sheet.Save(options.file);
    return 0;
}

}  // namespace quillby::pack
