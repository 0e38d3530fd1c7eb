#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Cell;
class Grid;
class TileInstance;

// A rectangle of cells, bounds included.
struct CellWindow {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
};

// The board reduced to what matching needs: a byte for each cell with one bit for each colour, so that two tiles
// match when their bytes have a bit in common. Cells are addressed by slot, and a margin of blank slots around them
// spares the searches their bounds checks.
class ColorBoard {
public:
    using Colors = std::uint8_t;
    static constexpr Colors ALL_COLORS = 0xFF;
    static constexpr int MARGIN = 3;
    // Blank slots after the last margin, so that a block of this many slots read from any cell lies within the board.
    static constexpr int TAIL = 16;

    // Reads the cells of the window, which must lie on the grid. Every other slot is blank. Of a board that was read
    // in the same window before, only the cells that changed since are read again.
    void Capture(const Grid& grid, const CellWindow& window);
    // Whether the board holds what a capture of the window would read now.
    bool IsReadingOf(const Grid& grid, const CellWindow& window) const;

    // The distance between a slot and the one above it.
    int Stride() const { return m_width + MARGIN; }
    int SlotAt(int x, int y) const { return (y + MARGIN) * Stride() + x + MARGIN; }
    int SlotCount() const { return static_cast<int>(m_colors.size()); }
    // The stretch of slots from the first captured row to the last.
    int BeginSlot() const { return m_beginSlot; }
    int EndSlot() const { return m_endSlot; }

    // Null for a cell that does not exist.
    Cell* CellAt(int slot) const { return m_cells[slot]; }
    TileInstance* TileAt(int slot) const { return m_tiles[slot]; }
    // The colours of the tiles, and those of them that no layer keeps from matching.
    const Colors* TileColors() const { return m_colors.data(); }
    const Colors* MatchableColors() const { return m_matchable.data(); }
    // The slots of the boosters, in grid order.
    std::span<const int> BoosterSlots() const {
        if (m_boostersStale) ListBoosters();
        return std::span(m_boosterSlots).first(m_boosterCount);
    }
    // Whether some tile is multi-colour. Without one, matching is plain equality.
    bool HasWildcards() const { return m_hasWildcards; }
    bool IsMultiColor(int slot) const { return m_hasWildcards && IsMultiColorTile(slot); }
    // Whether some tile is an item to rescue, which the matching step collects.
    bool HasRescueItems() const { return m_rescueCount > 0; }

    // Exchanges two tiles here only; the grid does not change.
    void SwapTiles(int first, int second) {
        std::swap(m_tiles[first], m_tiles[second]);
        std::swap(m_colors[first], m_colors[second]);
        std::swap(m_matchable[first], m_matchable[second]);
    }

private:
    // What a slot holds besides its colours.
    enum Flags : std::uint8_t { BOOSTER = 1, WILDCARD = 2, RESCUE_ITEM = 4 };

    bool IsMultiColorTile(int slot) const;
    struct Slots;

    Slots Pointers();
    void ReadAll(const Grid& grid, const CellWindow& window);
    void ReadChanged(const Grid& grid, std::uint64_t since);
    void ListBoosters() const;

    // What the last reading was of.
    const Grid* m_grid = nullptr;
    std::uint64_t m_changes = 0;
    CellWindow m_window;

    int m_width = 0;
    int m_beginSlot = 0;
    int m_endSlot = 0;
    bool m_hasWildcards = false;
    std::vector<Cell*> m_cells;
    std::vector<TileInstance*> m_tiles;
    std::vector<Colors> m_colors;
    std::vector<Colors> m_matchable;
    std::vector<std::uint8_t> m_flags;
    int m_wildcardCount = 0;
    int m_rescueCount = 0;
    // Room for every slot; the first m_boosterCount are those of the boosters, unless a reading of changed cells has
    // left them to be listed when asked for.
    mutable std::vector<int> m_boosterSlots;
    mutable int m_boosterCount = 0;
    mutable bool m_boostersStale = false;
};

}  // namespace quillby::rules
