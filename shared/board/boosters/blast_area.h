#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "shared/board/boosters/affected_objects.h"
#include "shared/board/features/carpet.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

class Grid;
class GridControl;

// One cell that a blast reaches, and the carpet that it brings there.
struct HitResult {
    Cell* cell = nullptr;
    LayerType carpetSpreadType = LayerType::None;
};

// Works out which cells a ray or a square blast reaches, given the booster blockers that stop or shadow it and the
// carpet that it picks up. It remembers what it has read of the board, so it lasts only while the board stays as it is.
class BlastArea {
public:
    // `source` is the booster's own tile, which never blocks it. `carriedCarpet` is what the blast starts with.
    BlastArea(Gamelogic& gamelogic, const GridObjectInstance* source, LayerType carriedCarpet = LayerType::None);

    // The square that reaches `dimension` cells from the origin on each side.
    void AddSquare(Point origin, int dimension);
    // The origin and the two rays along `axis`.
    void AddLine(Point origin, Point axis, int distance, bool ignoreBoosterBlockers = false);
    // The diagonal cells of the square's quadrant that lies in the direction of `signs`.
    void AddQuadrant(Point origin, Point signs, int dimension);

    // In the order added, including cells that do not exist.
    std::span<const HitResult> Hits() const { return m_hits; }
    void ClearHits() { m_hits.clear(); }
    // Hands the hits over in grid order, and clears them.
    void Collect(AffectedObjects& affected);

private:
    // Made only with braces, which leave what is not named false and without a carpet.
    struct Terrain {
        bool isKnown;
        bool blocks;
        LayerType carpet;
    };

    Terrain At(Point position);
    // For a position on the grid.
    Terrain AtIndex(int index);
    void Learn(int index, Terrain& terrain);
    void AddHit(Point position, LayerType carpet);
    void AddRay(Point origin, Point step, int distance, bool ignoreBoosterBlockers);

    // What is known of a board of up to this many cells is kept in the area itself, without an allocation.
    static constexpr std::size_t INLINE_CELLS = 128;

    Terrain* TerrainData() { return m_largeTerrain.empty() ? m_inlineTerrain.data() : m_largeTerrain.data(); }

    Gamelogic& m_gamelogic;
    Grid& m_grid;
    const GridObjectInstance* m_source;
    LayerType m_carriedCarpet;
    std::array<Terrain, INLINE_CELLS> m_inlineTerrain;  // Only the board's cells are set.
    std::vector<Terrain> m_largeTerrain;                // For a larger board; empty otherwise.
    std::vector<HitResult> m_hits;
};

// The cells at a distance around a rectangle: the rows below and above it, then the columns to its left and right.
std::vector<Point> RingAround(Point bottomLeft, Point topRight, int distance);

}  // namespace quillby::rules
