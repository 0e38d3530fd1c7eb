#pragma once

#include <optional>
#include <span>
#include <vector>

#include "shared/config/board/override.h"

namespace quillby::rules {
class Cell;
class Grid;
}  // namespace quillby::rules

namespace quillby::editor {

// Keeps a level's per-cell settings in step with a live board in the editor: the board's objects say which of their
// settings differ from their type's, and settings of components that a cell no longer holds are dropped. At most one
// record is kept for a cell.
//
//     if (ComponentOverrides::UpdateComponentOverrides(x, y, board, *layout.componentOverrides)) Rebuild();
struct ComponentOverrides {
    using Override = quillby::Override;

    // The cell's record, or null.
    static Override* FilterOverrides(std::vector<Override>* overrides, Point cell);
    static std::vector<OverrideField> FilterOverrides(const std::vector<Override>* overrides, Point cell,
                                                      ComponentType componentType);

    static bool UpdateComponentOverrides(int x, int y, rules::Grid& grid, std::vector<Override>& overrides);
    static bool CleanupOverrides(int x, int y, const rules::Grid& grid, std::vector<Override>& overrides);
    // Merges what the board reported into the level's records.
    static bool UpdateOverrides(std::vector<Override>& overrides, std::span<const Override> working);
    // Passes a click to the cell's tile, when it is of `tileType`, and to its layers of `layerType`.
    static bool ApplyInputAction(rules::Grid& grid, rules::Cell& cell, TileType tileType, LayerType layerType);

    static std::vector<Override> CopyOverridesToArray(std::span<const Override> overrides) {
        return {overrides.begin(), overrides.end()};
    }
    static std::vector<Override> CopyOverrides(std::span<const Override> overrides) {
        return {overrides.begin(), overrides.end()};
    }
};

}  // namespace quillby::editor
