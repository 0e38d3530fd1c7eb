/*
 * Keeps a flat copy of a window of the grid, with cells, tiles, colours and flags in parallel
 * arrays that share one slot number. Capture decides how much to read: nothing if grid, window and
 * change counter are the same, only changed cells if the window and the layout are, and everything
 * otherwise. Both ways of reading fill a slot through Slots::Read and keep tallies of wildcards
 * and items to rescue. A full reading also lists the boosters, while a partial one may only mark
 * that list as stale, and ListBoosters rebuilds it from the flags.
 */
#include "shared/rules/finders/color_board.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"

namespace quillby::rules {

bool ColorBoard::IsReadingOf(const Grid& grid, const CellWindow& window) const {
    // The grid is compared by address and its content by the change counter, so no cell has to be
    // looked at.
    return &grid == m_grid && grid.Changes() == m_changes && window.minX == m_window.minX &&
           window.minY == m_window.minY && window.maxX == m_window.maxX && window.maxY == m_window.maxY;
}

void ColorBoard::Capture(const Grid& grid, const CellWindow& window) {
    if (IsReadingOf(grid, window)) return;
    const bool isSameWindow = &grid == m_grid && window.minX == m_window.minX && window.minY == m_window.minY &&
                              window.maxX == m_window.maxX && window.maxY == m_window.maxY;
    // The counter of the last capture is saved before it is overwritten, since a partial reading
    // needs it to tell which cells are newer.
    const std::uint64_t since = m_changes;
    m_grid = &grid;
    m_changes = grid.Changes();
    m_window = window;

    const int width = grid.Width();
    const int slotCount = (grid.Height() + 2 * MARGIN) * (width + MARGIN) + width + MARGIN + TAIL;
    // A new size moves the slots, so the arrays start again from empty. Slots outside the window
    // then stay empty, because the readings write only inside it.
    if (width != m_width || slotCount != SlotCount()) {
        m_width = width;
        m_cells.assign(slotCount, nullptr);
        m_tiles.assign(slotCount, nullptr);
        m_colors.assign(slotCount, 0);
        m_matchable.assign(slotCount, 0);
        m_flags.assign(slotCount, 0);
        m_boosterSlots.assign(slotCount, 0);
    } else if (isSameWindow && grid.LayoutChanges() <= since) {
        ReadChanged(grid, since);
        return;
    } else if (!isSameWindow && m_beginSlot < m_endSlot) {
        // Only the rows of the last capture hold anything. A reading of the same window writes every slot that the
        // last one did.
        std::fill(m_cells.begin() + m_beginSlot, m_cells.begin() + m_endSlot, nullptr);
        std::fill(m_tiles.begin() + m_beginSlot, m_tiles.begin() + m_endSlot, nullptr);
        std::fill(m_colors.begin() + m_beginSlot, m_colors.begin() + m_endSlot, 0);
        std::fill(m_matchable.begin() + m_beginSlot, m_matchable.begin() + m_endSlot, 0);
        std::fill(m_flags.begin() + m_beginSlot, m_flags.begin() + m_endSlot, 0);
    }
    // The range is half open and spans whole rows, even for a narrower window. Clearing and
    // listing boosters both work on it, so it is updated only after the old rows have been
    // cleared.
    m_beginSlot = SlotAt(0, window.minY);
    m_endSlot = SlotAt(m_width, window.maxY);
    ReadAll(grid, window);
}

// Plain pointers, which the compiler need not reload after every store.
struct ColorBoard::Slots {
    Cell** cells;
    TileInstance** tiles;
    Colors* colors;
    // This is 0 while a layer prevents matching, although the entry in `colors` still shows the
    // tile's colours.
    Colors* matchable;
    std::uint8_t* flags;

    std::uint8_t Read(Cell* cell, int slot) const {
        // An item to rescue counts in a cell that is no part of the field too, which it may be passing through.
        TileInstance* held = cell ? cell->Tile() : nullptr;
        std::uint8_t tileFlags = held && held->Type() == TileType::RescueItem ? RESCUE_ITEM : 0;
        // From here on, a cell outside the field is treated like a missing one: its slot gets null
        // pointers and no colours, and only the rescue flag can remain.
        if (cell && !cell->Exists()) cell = nullptr;
        TileInstance* tile = cell ? held : nullptr;
        Colors tileColors = 0;
        Colors matchableColors = 0;
        if (tile) {
            tileColors = tile->MatchColors();
            tileFlags |= (tile->IsBooster() ? BOOSTER : 0) | (tile->IsWildcard() ? WILDCARD : 0);
            // The layers of the cell that holds the tile, read without going back through the tile.
            matchableColors = tileColors && cell->LayerPreventsMatching() ? 0 : tileColors;
        }
        cells[slot] = cell;
        tiles[slot] = tile;
        colors[slot] = tileColors;
        matchable[slot] = matchableColors;
        flags[slot] = tileFlags;
        return tileFlags;
    }
};

ColorBoard::Slots ColorBoard::Pointers() {
    return {m_cells.data(), m_tiles.data(), m_colors.data(), m_matchable.data(), m_flags.data()};
}

void ColorBoard::ReadAll(const Grid& grid, const CellWindow& window) {
    const Slots slots = Pointers();
    int* boosters = m_boosterSlots.data();
    int boosterCount = 0;
    int wildcards = 0;
    int rescueItems = 0;
    const std::span<Cell* const> all = grid.Cells();
    const int width = grid.Width();
    const int rowLength = window.maxX - window.minX + 1;
    for (int y = window.minY; y <= window.maxY; ++y) {
        Cell* const* row = all.data() + y * width + window.minX;
        const int first = SlotAt(window.minX, y);
        for (int x = 0; x < rowLength; ++x) {
            const std::uint8_t flags = slots.Read(row[x], first + x);
            // Boosters are listed during the same pass, so the list is current without a call to
            // ListBoosters.
            if (flags & BOOSTER) boosters[boosterCount++] = first + x;
            wildcards += (flags & WILDCARD) != 0;
            rescueItems += (flags & RESCUE_ITEM) != 0;
        }
    }
    m_rescueCount = rescueItems;
    m_boosterCount = boosterCount;
    m_boostersStale = false;
    m_wildcardCount = wildcards;
    m_hasWildcards = wildcards > 0;
}

void ColorBoard::ReadChanged(const Grid& grid, std::uint64_t since) {
    const Slots slots = Pointers();
    bool boostersChanged = false;
    int wildcards = m_wildcardCount;
    int rescueItems = m_rescueCount;
    // Tiles fall in columns, and most columns have not changed at all.
    const int width = grid.Width();
    const int stride = Stride();
    const std::span<Cell* const> all = grid.Cells();
    for (int x = m_window.minX; x <= m_window.maxX; ++x) {
        // Both this test and the one for each cell compare with the previous capture, so a change
        // stamped exactly at `since` has already been read.
        if (grid.ColumnChanges(x) <= since) continue;
        Cell* const* column = all.data() + m_window.minY * width + x;
        int slot = SlotAt(x, m_window.minY);
        for (int y = m_window.minY; y <= m_window.maxY; ++y, column += width, slot += stride) {
            Cell* cell = *column;
            if (!cell || cell->ChangedAt() <= since) continue;
            const std::uint8_t before = slots.flags[slot];
            const std::uint8_t after = slots.Read(cell, slot);
            // Most changes bring a plain tile where there was one.
            if (before == after) continue;
            boostersChanged |= ((before ^ after) & BOOSTER) != 0;
            // Each tally moves by the difference: a wildcard replaced by a plain tile gives 0 - 1
            // = -1, and one replaced by another wildcard never gets here.
            wildcards += ((after & WILDCARD) != 0) - ((before & WILDCARD) != 0);
            rescueItems += ((after & RESCUE_ITEM) != 0) - ((before & RESCUE_ITEM) != 0);
        }
    }
    m_rescueCount = rescueItems;
    m_wildcardCount = wildcards;
    m_hasWildcards = wildcards > 0;
    // The mark is added to and not overwritten, because an earlier partial reading may have left
    // the list stale without a rebuild since.
    m_boostersStale |= boostersChanged;
}

void ColorBoard::ListBoosters() const {
    static_assert(std::endian::native == std::endian::little, "The bytes of a word are read lowest first");
    m_boostersStale = false;
    int count = 0;
    // Boosters are few: the flags are read a word of eight slots at a time, and only the marked slots are visited.
    constexpr std::uint64_t BOOSTER_BITS = 0x0101010101010101ULL * BOOSTER;
    int slot = m_beginSlot;
    for (; slot + 8 <= m_endSlot; slot += 8) {
        std::uint64_t word = 0;
        // Copying the bytes allows a word to start at any slot, whatever its alignment.
        std::memcpy(&word, m_flags.data() + slot, sizeof word);
        // Each round clears the lowest set bit. A mark in the third byte is found between bits 16
        // and 23, and dividing by 8 gives offset 2, so slots are listed in ascending order.
        for (word &= BOOSTER_BITS; word != 0; word &= word - 1)
            m_boosterSlots[count++] = slot + std::countr_zero(word) / 8;
    }
    // Fewer than eight slots remain: of 20 slots, two words cover 16 and this loop reads the last
    // 4.
    for (; slot < m_endSlot; ++slot) {
        if (m_flags[slot] & BOOSTER) m_boosterSlots[count++] = slot;
    }
    m_boosterCount = count;
}

bool ColorBoard::IsMultiColorTile(int slot) const {
    // The slot must hold a tile, since the pointer is used without a test.
    return m_tiles[slot]->IsMultiColorKind();
}

}  // namespace quillby::rules
