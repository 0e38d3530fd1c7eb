#include "shared/rules/finders/color_board.h"

#include <array>

#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"

namespace quillby::rules {
namespace {

// By match group: none, the eight colours, and multi-colour.
constexpr std::array<ColorBoard::Colors, 10> COLORS_OF_GROUP = {0, 1, 2, 4, 8, 16, 32, 64, 128, ColorBoard::ALL_COLORS};

}  // namespace

void ColorBoard::Capture(const Grid& grid, const CellWindow& window) {
    m_width = grid.Width();
    m_beginSlot = SlotAt(0, window.minY);
    m_endSlot = SlotAt(m_width, window.maxY);
    const int slotCount = SlotAt(m_width, grid.Height() + MARGIN);
    m_cells.assign(slotCount, nullptr);
    m_tiles.assign(slotCount, nullptr);
    m_colors.assign(slotCount, 0);
    m_matchable.assign(slotCount, 0);
    m_boosterSlots.clear();
    m_hasWildcards = false;

    for (int y = window.minY; y <= window.maxY; ++y) {
        for (int x = window.minX; x <= window.maxX; ++x) {
            Cell* cell = grid.Get(x, y);
            if (cell && cell->Exists()) CaptureCell(cell, SlotAt(x, y));
        }
    }
}

void ColorBoard::CaptureCell(Cell* cell, int slot) {
    m_cells[slot] = cell;
    TileInstance* tile = cell->Tile();
    if (!tile) return;
    m_tiles[slot] = tile;
    if (tile->IsBooster()) m_boosterSlots.push_back(slot);
    if (!tile->Tile()->CanBeMatched()) return;

    const Colors colors = COLORS_OF_GROUP.at(static_cast<std::size_t>(tile->Group()));
    m_hasWildcards |= colors == ALL_COLORS || tile->Tile()->IsMultiColor();
    const Colors matchable = tile->IsMatchingPrevented() ? 0 : colors;
    m_colors[slot] = colors;
    m_matchable[slot] = matchable;
}

bool ColorBoard::IsMultiColor(int slot) const {
    return m_hasWildcards && m_tiles[slot]->Tile()->IsMultiColor();
}

}  // namespace quillby::rules
