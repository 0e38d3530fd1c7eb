/*
 * Declares which fields of the editor's palettes are content, and works out the text of a button:
 * the icon entry for the tool is looked up first, and a name built from the tool's values stands
 * in when that gives no text.
 */
#include "game/board_view/visuals/editor/level_editor_toolbars.h"

#include <algorithm>

namespace quillby::game {
namespace {

template <class Icons, class Tool>
std::string TextIn(const Icons& icons, const Tool& tool, std::string fallback) {
    // The first entry for the tool decides. One with a picture but empty text counts as having
    // none, and later entries for the same tool are not tried.
    const auto icon = std::ranges::find_if(icons, [&](const auto& entry) { return entry.tool == tool; });
    return icon != icons.end() && !icon->text.empty() ? icon->text : fallback;
}

}  // namespace

ASSET(LevelEditorToolbars);

void LevelEditorToolbars::GroupedTile::Describe(Fields<GroupedTile>& fields) {
    FIELD(tile);
    FIELD(group);
    FIELD(hp);
}

void LevelEditorToolbars::Frame::Describe(Fields<Frame>& fields) {
    FIELD(tile);
    FIELD(hp);
}

void LevelEditorToolbars::CompositeTileFrame::Describe(Fields<CompositeTileFrame>& fields) {
    FIELD(tile);
    FIELD(maxHP);
}

void LevelEditorToolbars::CompositeTileFrameGroup::Describe(Fields<CompositeTileFrameGroup>& fields) {
    FIELD(frames);
}

void LevelEditorToolbars::CompositeTile::Describe(Fields<CompositeTile>& fields) {
    FIELD(baseTiles);
    FIELD(frameGroups);
}

void LevelEditorToolbars::LayerCategory::Describe(Fields<LayerCategory>& fields) {
    // Brings in the fields common to all categories, such as the name and the tools.
    fields.Base<Category<LayerType>>();
    FIELD(addBeforeTiles);
}

void LevelEditorToolbars::ExtraButton::Describe(Fields<ExtraButton>& fields) {
    FIELD(categoryName);
    FIELD(toolName);
    FIELD(icon);
}

void LevelEditorToolbars::Describe(Fields<LevelEditorToolbars>& fields) {
    FIELD(tileCategories);
    FIELD(tileIcons);
    FIELD(groupedTileCategories);
    FIELD(pathTileCategories);
    FIELD(groupedTileIcons);
    FIELD(frameCategories);
    FIELD(compositeTileCategories);
    FIELD(layerCategories);
    FIELD(layerIcons);
    FIELD(extraButtons);
}

std::string LevelEditorToolbars::TextOf(TileType tile) const {
    return TextIn(tileIcons, tile, std::string(NameOf(tile)));
}

std::string LevelEditorToolbars::TextOf(const GroupedTile& tile) const {
    std::string fallback(NameOf(tile.tile));
    // Only what differs from the defaults is added: a tile with no group and 3 hit points reads as
    // its name and "3", with 1 hit point as the name alone.
    if (tile.group != MatchGroup::None) fallback += fmt::format(" {}", tile.group);
    if (tile.hp > 1) fallback += fmt::format(" {}", tile.hp);
    // Tile, group and hp must all match, so an icon entry for hp 1 does not serve the same tile
    // with hp 2.
    return TextIn(groupedTileIcons, tile, fallback);
}

std::string LevelEditorToolbars::TextOf(LayerType layer) const {
    return TextIn(layerIcons, layer, std::string(NameOf(layer)));
}

}  // namespace quillby::game
