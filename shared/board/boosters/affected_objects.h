#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class GridObjectInstance;
class LayerInstance;
class TileInstance;

// What a booster would hit, gathered without damaging anything.
struct AffectedObjects {
    struct Options {
        bool damageNeighbors = false;
        std::vector<TileInstance*>* hitTiles = nullptr;  // Owners that are spoken for already.
        MatchGroup damageGroup = MatchGroup::None;
    };

    // Adds what a hit on the cell would reach. The booster's own tile, `source`, is never listed.
    void AddCell(Gamelogic& gamelogic, Cell* cell, const GridObjectInstance* source, const Options& options);
    void AddCell(Gamelogic& gamelogic, Cell* cell, const GridObjectInstance* source);
    // Empties the lists and keeps their room.
    void Clear();

    std::vector<TileInstance*> tiles;
    std::vector<LayerInstance*> layers;
    std::vector<TileInstance*> neighbors;
    std::vector<Cell*> cells;

private:
    // A bit for every cell and tile that AddCell has listed since the last Clear, by a hash of its address. Only
    // AddCell adds to the two lists, so an object whose bit is clear is not in its list and needs no search; the
    // lists may be reordered or thinned by others, which leaves bits set and only costs a search.
    struct SeenFilter {
        std::array<std::uint64_t, 4> words = {};

        static std::size_t BitOf(const void* object);
        bool MayHold(const void* object) const {
            const std::size_t bit = BitOf(object);
            return words[bit / 64] >> (bit % 64) & 1;
        }
        void Add(const void* object) {
            const std::size_t bit = BitOf(object);
            words[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    };
    SeenFilter m_cellsSeen;
    SeenFilter m_tilesSeen;
};

}  // namespace quillby::rules
