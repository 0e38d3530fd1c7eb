#pragma once

#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// The level editor's palettes, as content: what it offers to paint, grouped into named categories of buttons. The
// editor shows each category that is visible in the mode at hand, `width` buttons to a row; a button shows its icon's
// text, else the name of what it paints.
class LevelEditorToolbars : public Asset {
public:
    // The editor's modes in which a category is offered, as flags.
    NESTED_ENUMERATION(ToolModes, Main = 1, Spin = 2, Grid = 3, Cascade = 4, All = 7);

    template <class T>
    struct Category {
        static void Describe(Fields<Category>& fields) {
            FIELD(name);
            FIELD(icon);
            FIELD(width);
            FIELD(visible);
            FIELD(modes);
            FIELD(tools);
        }

        std::string name;
        Ref<Sprite> icon;
        int width = 6;
        bool visible = true;
        ToolModes modes = ToolModes::Grid;
        std::vector<T> tools;
    };

    template <class T>
    struct ToolbarIcon {
        static void Describe(Fields<ToolbarIcon>& fields) {
            FIELD(tool);
            FIELD(icon);
            FIELD(text);
        }

        T tool{};
        Ref<Sprite> icon;
        std::string text;
    };

    struct GroupedTile {
        static void Describe(Fields<GroupedTile>& fields);
        bool operator==(const GroupedTile&) const = default;

        TileType tile = TileType::None;
        MatchGroup group = MatchGroup::None;
        int hp = 1;
    };

    struct Frame {
        static void Describe(Fields<Frame>& fields);
        bool operator==(const Frame&) const = default;

        TileType tile = TileType::None;
        int hp = 1;
    };

    struct CompositeTileFrame {
        static void Describe(Fields<CompositeTileFrame>& fields);

        TileType tile = TileType::None;
        int maxHP = 1;
    };

    struct CompositeTileFrameGroup {
        static void Describe(Fields<CompositeTileFrameGroup>& fields);

        std::vector<CompositeTileFrame> frames;
    };

    // Base tiles with the groups of frames that may go round them.
    struct CompositeTile {
        static void Describe(Fields<CompositeTile>& fields);

        std::vector<GroupedTile> baseTiles;
        std::vector<CompositeTileFrameGroup> frameGroups;
    };

    // A layer may be laid before the tiles, so that the tiles are painted over it.
    struct LayerCategory : Category<LayerType> {
        static void Describe(Fields<LayerCategory>& fields);

        bool addBeforeTiles = false;
    };

    // A button that picks a tool of the editor's own, by the names of its category and of the tool.
    struct ExtraButton {
        static void Describe(Fields<ExtraButton>& fields);

        std::string categoryName;
        std::string toolName;
        Ref<Sprite> icon;
    };

    using TileCategory = Category<TileType>;
    using TileIcon = ToolbarIcon<TileType>;
    using GroupedTileCategory = Category<GroupedTile>;
    using GroupedTileIcon = ToolbarIcon<GroupedTile>;
    using FrameCategory = Category<Frame>;
    using CompositeTileCategory = Category<CompositeTile>;
    using LayerIcon = ToolbarIcon<LayerType>;

    static void Describe(Fields<LevelEditorToolbars>& fields);

    static bool IsOffered(ToolModes modes, ToolModes mode) { return (int(modes) & int(mode)) != 0; }
    // What a button of a tile or a layer shows.
    std::string TextOf(TileType tile) const;
    std::string TextOf(const GroupedTile& tile) const;
    std::string TextOf(LayerType layer) const;

    std::vector<TileCategory> tileCategories;
    std::vector<TileIcon> tileIcons;
    std::vector<GroupedTileCategory> groupedTileCategories;
    std::vector<GroupedTileCategory> pathTileCategories;
    std::vector<GroupedTileIcon> groupedTileIcons;
    std::vector<FrameCategory> frameCategories;
    std::vector<CompositeTileCategory> compositeTileCategories;
    std::vector<LayerCategory> layerCategories;
    std::vector<LayerIcon> layerIcons;
    std::vector<ExtraButton> extraButtons;
};

}  // namespace quillby::game
