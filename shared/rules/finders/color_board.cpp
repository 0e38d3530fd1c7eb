#include "shared/rules/finders/color_board.h"

#include <algorithm>
#include <array>

#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"

namespace quillby::rules {
namespace {

// By match group: none, the eight colours, and multi-colour.
constexpr std::array<ColorBoard::Colors, 10> COLORS_OF_GROUP = {0, 1, 2, 4, 8, 16, 32, 64, 128, ColorBoard::ALL_COLORS};

}  // namespace

bool ColorBoard::IsReadingOf(const Grid& grid, const CellWindow& window) const {
    return &grid == m_grid && grid.Changes() == m_changes && window.minX == m_window.minX &&
           window.minY == m_window.minY && window.maxX == m_window.maxX && window.maxY == m_window.maxY;
}

void ColorBoard::Capture(const Grid& grid, const CellWindow& window) {
    if (IsReadingOf(grid, window)) return;
    m_grid = &grid;
    m_changes = grid.Changes();
    m_window = window;

    const int slotCount = (grid.Height() + 2 * MARGIN) * (grid.Width() + MARGIN) + grid.Width() + MARGIN;
    if (grid.Width() != m_width || slotCount != SlotCount()) {
        m_width = grid.Width();
        m_cells.assign(slotCount, nullptr);
        m_tiles.assign(slotCount, nullptr);
        m_colors.assign(slotCount, 0);
        m_matchable.assign(slotCount, 0);
    } else if (m_beginSlot < m_endSlot) {
        // Only the rows of the last capture hold anything.
        std::fill(m_cells.begin() + m_beginSlot, m_cells.begin() + m_endSlot, nullptr);
        std::fill(m_tiles.begin() + m_beginSlot, m_tiles.begin() + m_endSlot, nullptr);
        std::fill(m_colors.begin() + m_beginSlot, m_colors.begin() + m_endSlot, 0);
        std::fill(m_matchable.begin() + m_beginSlot, m_matchable.begin() + m_endSlot, 0);
    }
    m_beginSlot = SlotAt(0, window.minY);
    m_endSlot = SlotAt(m_width, window.maxY);
    m_boosterSlots.clear();

    // Plain pointers, which the compiler need not reload after every store.
    Cell** cells = m_cells.data();
    TileInstance** tiles = m_tiles.data();
    Colors* colors = m_colors.data();
    Colors* matchable = m_matchable.data();
    bool hasWildcards = false;
    for (int y = window.minY; y <= window.maxY; ++y) {
        const std::span<Cell* const> row = grid.Rows(y, y).subspan(window.minX, window.maxX - window.minX + 1);
        int slot = SlotAt(window.minX, y);
        for (Cell* cell : row) {
            const int at = slot++;
            if (!cell || !cell->Exists()) continue;
            cells[at] = cell;
            TileInstance* tile = cell->Tile();
            if (!tile) continue;
            tiles[at] = tile;
            if (tile->IsBooster()) m_boosterSlots.push_back(at);
            if (!tile->CanBeMatched()) continue;

            const Colors tileColors = COLORS_OF_GROUP.at(static_cast<std::size_t>(tile->Group()));
            hasWildcards |= tileColors == ALL_COLORS || tile->IsMultiColorKind();
            colors[at] = tileColors;
            // The layers of the cell that holds the tile, read without going back through the tile.
            matchable[at] = cell->LayerPreventsMatching() ? 0 : tileColors;
        }
    }
    m_hasWildcards = hasWildcards;
}

bool ColorBoard::IsMultiColor(int slot) const {
    return m_hasWildcards && m_tiles[slot]->IsMultiColorKind();
}

}  // namespace quillby::rules
