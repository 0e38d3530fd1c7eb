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
    const bool isSameWindow = &grid == m_grid && window.minX == m_window.minX && window.minY == m_window.minY &&
                              window.maxX == m_window.maxX && window.maxY == m_window.maxY;
    m_grid = &grid;
    m_changes = grid.Changes();
    m_window = window;

    const int width = grid.Width();
    const int slotCount = (grid.Height() + 2 * MARGIN) * (width + MARGIN) + width + MARGIN + TAIL;
    if (width != m_width || slotCount != SlotCount()) {
        m_width = width;
        m_cells.assign(slotCount, nullptr);
        m_tiles.assign(slotCount, nullptr);
        m_colors.assign(slotCount, 0);
        m_matchable.assign(slotCount, 0);
        m_boosterSlots.assign(slotCount, 0);
    } else if (!isSameWindow && m_beginSlot < m_endSlot) {
        // Only the rows of the last capture hold anything. A reading of the same window writes every slot that the
        // last one did.
        std::fill(m_cells.begin() + m_beginSlot, m_cells.begin() + m_endSlot, nullptr);
        std::fill(m_tiles.begin() + m_beginSlot, m_tiles.begin() + m_endSlot, nullptr);
        std::fill(m_colors.begin() + m_beginSlot, m_colors.begin() + m_endSlot, 0);
        std::fill(m_matchable.begin() + m_beginSlot, m_matchable.begin() + m_endSlot, 0);
    }
    m_beginSlot = SlotAt(0, window.minY);
    m_endSlot = SlotAt(m_width, window.maxY);

    // Plain pointers, which the compiler need not reload after every store.
    Cell** cells = m_cells.data();
    TileInstance** tiles = m_tiles.data();
    Colors* colors = m_colors.data();
    Colors* matchable = m_matchable.data();
    int* boosters = m_boosterSlots.data();
    int boosterCount = 0;
    bool hasWildcards = false;
    const std::span<Cell* const> all = grid.Cells();
    const int rowLength = window.maxX - window.minX + 1;
    for (int y = window.minY; y <= window.maxY; ++y) {
        Cell* const* row = all.data() + y * width + window.minX;
        const int first = SlotAt(window.minX, y);
        for (int x = 0; x < rowLength; ++x) {
            Cell* cell = row[x];
            if (cell && !cell->Exists()) cell = nullptr;
            TileInstance* tile = cell ? cell->Tile() : nullptr;
            Colors tileColors = 0;
            Colors matchableColors = 0;
            if (tile) {
                if (tile->IsBooster()) boosters[boosterCount++] = first + x;
                if (tile->CanBeMatched()) {
                    tileColors = COLORS_OF_GROUP.at(static_cast<std::size_t>(tile->Group()));
                    hasWildcards |= tileColors == ALL_COLORS || tile->IsMultiColorKind();
                    // The layers of the cell that holds the tile, read without going back through the tile.
                    matchableColors = cell->LayerPreventsMatching() ? 0 : tileColors;
                }
            }
            cells[first + x] = cell;
            tiles[first + x] = tile;
            colors[first + x] = tileColors;
            matchable[first + x] = matchableColors;
        }
    }
    m_boosterCount = boosterCount;
    m_hasWildcards = hasWildcards;
}

bool ColorBoard::IsMultiColorTile(int slot) const {
    return m_tiles[slot]->IsMultiColorKind();
}

}  // namespace quillby::rules
