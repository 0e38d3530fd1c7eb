#include "shared/board/boosters/blast_area.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// The offsets of a quadrant reach no further than three cells, so each has a bit: 4 * y + x.
constexpr int QUADRANT_SIDE = 4;

constexpr int BitIndex(Point offset) {
    return QUADRANT_SIDE * offset.y + offset.x;
}

constexpr std::uint16_t Bits(std::initializer_list<Point> offsets) {
    std::uint16_t bits = 0;
    for (const Point offset : offsets) bits |= std::uint16_t(1u << BitIndex(offset));
    return bits;
}

// When a diagonal cell of a blast is hit, in the coordinates of a quadrant whose corner (0, 0) is the origin. No rule
// looks further out than its own cell.
struct ShadowRule {
    constexpr ShadowRule(Point cell, std::initializer_list<Point> shadowedByAny,
                         std::initializer_list<Point> shadowedByBoth, std::initializer_list<Point> carpetFrom)
        : cell(cell),
          shadowedByAny(Bits(shadowedByAny)),
          shadowedByBoth(Bits(shadowedByBoth)),
          carpetFromBits(Bits(carpetFrom)),
          carpetFromCount(static_cast<int>(carpetFrom.size())) {
        int i = 0;
        for (const Point offset : carpetFrom) this->carpetFrom[i++] = static_cast<std::int8_t>(BitIndex(offset));
    }

    Point cell;
    std::uint16_t shadowedByAny;
    std::uint16_t shadowedByBoth;
    std::uint16_t carpetFromBits;
    // The same cells in the order in which their carpets are weighed.
    std::array<std::int8_t, 8> carpetFrom = {};
    int carpetFromCount;
};

constexpr ShadowRule SHADOW_RULES[] = {
    {{1, 1}, {}, {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}, {1, 1}}},
    {{1, 2}, {{0, 1}}, {{0, 2}, {1, 1}}, {{0, 1}, {1, 1}, {1, 2}}},
    {{2, 1}, {{1, 0}}, {{1, 1}, {2, 0}}, {{1, 0}, {1, 1}, {2, 1}}},
    {{2, 2}, {{1, 1}}, {{2, 1}, {1, 2}}, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
    {{1, 3}, {{0, 1}, {0, 2}, {1, 1}}, {{1, 2}, {0, 3}}, {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}}},
    {{3, 1}, {{1, 0}, {2, 0}, {1, 1}}, {{2, 1}, {3, 0}}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}}},
    {{2, 3}, {{1, 1}, {0, 1}, {1, 2}}, {{2, 2}, {1, 3}}, {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}}},
    {{3, 2}, {{1, 1}, {1, 0}, {2, 1}}, {{2, 2}, {3, 1}}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
    {{3, 3}, {{2, 2}}, {{3, 2}, {2, 3}}, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
};

// The bits of the offsets that lie no further out than `reach` on either axis.
constexpr std::uint16_t WithinReach(int reach) {
    std::uint16_t bits = 0;
    for (int y = 0; y <= reach; ++y) {
        for (int x = 0; x <= reach; ++x) bits |= std::uint16_t(1u << BitIndex({x, y}));
    }
    return bits;
}

constexpr bool LooksNoFurtherThanItsCell(const ShadowRule& rule) {
    const std::uint16_t within = WithinReach(std::max(rule.cell.x, rule.cell.y));
    return ((rule.shadowedByAny | rule.shadowedByBoth | rule.carpetFromBits) & ~within) == 0;
}
static_assert(std::ranges::all_of(SHADOW_RULES, LooksNoFurtherThanItsCell));

}  // namespace

// Most cells are asked for several times, so the answer is kept: a position off the grid or without a cell has no
// terrain.
inline BlastArea::Terrain BlastArea::At(Point position) {
    if (!m_grid.IsInside(position.x, position.y)) return {};
    return AtIndex(m_grid.ToIndex(position));
}

inline BlastArea::Terrain BlastArea::AtIndex(int index) {
    Terrain& terrain = TerrainData()[index];
    if (!terrain.isKnown) [[unlikely]]
        Learn(index, terrain);
    return terrain;
}

BlastArea::BlastArea(Gamelogic& gamelogic, const GridObjectInstance* source, LayerType carriedCarpet)
    : m_gamelogic(gamelogic), m_grid(gamelogic.GridControl().Grid()), m_source(source), m_carriedCarpet(carriedCarpet) {
    const std::size_t cellCount = m_grid.Cells().size();
    if (cellCount > INLINE_CELLS) {
        m_largeTerrain.assign(cellCount, Terrain{});
    } else {
        std::fill_n(m_inlineTerrain.data(), cellCount, Terrain{});
    }
    // Room for a square blast of two cells each way, or a line across a board, without growing.
    m_hits.reserve(32);
}

void BlastArea::AddSquare(Point origin, int dimension) {
    AddHit(origin, At(origin).carpet);
    if (At(origin).blocks) return;
    for (const Point step : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}})
        AddRay(origin, step, dimension, false);
    for (const Point signs : {Point{1, 1}, Point{1, -1}, Point{-1, -1}, Point{-1, 1}})
        AddQuadrant(origin, signs, dimension);
}

void BlastArea::AddLine(Point origin, Point axis, int distance, bool ignoreBoosterBlockers) {
    AddHit(origin, At(origin).carpet);
    if (At(origin).blocks && !ignoreBoosterBlockers) return;
    AddRay(origin, -axis, distance, ignoreBoosterBlockers);
    AddRay(origin, axis, distance, ignoreBoosterBlockers);
}

void BlastArea::AddRay(Point origin, Point step, int distance, bool ignoreBoosterBlockers) {
    LayerType carpet = Carpet::GetCarpetSpreadPrecedence(At(origin).carpet, m_carriedCarpet);
    for (Point position = origin + step; distance > 0; position = position + step, --distance) {
        if (!m_grid.IsInside(position.x, position.y)) return;
        const int index = m_grid.ToIndex(position);
        Cell* cell = m_grid.Cells()[index];
        if (!cell) return;
        m_hits.push_back({cell, carpet});
        const Terrain terrain = AtIndex(index);
        if (terrain.blocks && !ignoreBoosterBlockers) return;
        // What the ray carries and what a cell holds is a carpet or none, and against none a carpet stays as it is.
        if (terrain.carpet != LayerType::None) carpet = Carpet::GetCarpetSpreadPrecedence(carpet, terrain.carpet);
    }
}

void BlastArea::AddQuadrant(Point origin, Point signs, int dimension) {
    // What the rules look at, read once: the cells, which offsets block, and the carpets of those that bring one.
    const int reach = std::min(dimension, QUADRANT_SIDE - 1);
    std::array<Cell*, QUADRANT_SIDE * QUADRANT_SIDE> cells{};
    std::uint16_t blocked = 0;
    std::uint16_t carpeted = 0;
    std::array<LayerType, QUADRANT_SIDE * QUADRANT_SIDE> carpets{};
    for (int y = 0; y <= reach; ++y) {
        for (int x = y == 0 ? 1 : 0; x <= reach; ++x) {
            const Point position = origin + Point{x, y} * signs;
            if (!m_grid.IsInside(position.x, position.y)) continue;
            const int index = m_grid.ToIndex(position);
            const int bit = BitIndex({x, y});
            cells[bit] = m_grid.Cells()[index];
            const Terrain terrain = AtIndex(index);
            blocked |= std::uint16_t(terrain.blocks) << bit;
            if (terrain.carpet == LayerType::None) continue;
            carpeted |= std::uint16_t(1u << bit);
            carpets[bit] = terrain.carpet;
        }
    }
    // Blockers on both sides of the corner shade the whole quadrant.
    constexpr std::uint16_t BESIDE_ORIGIN = Bits({{0, 1}, {1, 0}});
    if ((blocked & BESIDE_ORIGIN) == BESIDE_ORIGIN) return;

    // The older rules round the square's corners off.
    const bool roundsCorners = m_gamelogic.Legacy();
    const LayerType originCarpet = Carpet::GetCarpetSpreadPrecedence(At(origin).carpet, m_carriedCarpet);
    for (const ShadowRule& rule : SHADOW_RULES) {
        if (std::max(rule.cell.x, rule.cell.y) > dimension) break;
        if (roundsCorners && rule.cell == Point{dimension, dimension}) break;
        if ((blocked & rule.shadowedByAny) || (blocked & rule.shadowedByBoth) == rule.shadowedByBoth) continue;

        LayerType carpet = originCarpet;
        if (carpeted & rule.carpetFromBits) {
            for (int i = 0; i < rule.carpetFromCount; ++i) {
                const int bit = rule.carpetFrom[i];
                if (carpeted >> bit & 1) carpet = Carpet::GetCarpetSpreadPrecedence(carpet, carpets[bit]);
            }
        }
        if (Cell* cell = cells[BitIndex(rule.cell)]) m_hits.push_back({cell, carpet});
    }
}

void BlastArea::Collect(AffectedObjects& affected) {
    std::ranges::sort(m_hits, {}, [this](const HitResult& hit) { return m_grid.ToIndex(hit.cell->Position()); });
    affected.cells.reserve(affected.cells.size() + m_hits.size());
    affected.tiles.reserve(affected.tiles.size() + m_hits.size());
    for (const HitResult& hit : m_hits) affected.AddCell(m_gamelogic, hit.cell, m_source);
    ClearHits();
}

void BlastArea::Learn(int index, Terrain& terrain) {
    const Cell* cell = m_grid.Cells()[index];
    if (!cell) {
        terrain = {.isKnown = true};
        return;
    }
    GridControl& gridControl = m_gamelogic.GridControl();
    terrain = {.isKnown = true,
               .blocks = BoosterComponent::IsBoosterBlocker(gridControl, cell, m_source ? m_source->Id() : -1),
               .carpet = cell->HasAnyLayer() ? cell->GetCarpetType(&gridControl) : LayerType::None};
}

void BlastArea::AddHit(Point position, LayerType carpet) {
    if (Cell* cell = m_grid.Get(position)) m_hits.push_back({cell, carpet});
}

std::vector<Point> RingAround(Point bottomLeft, Point topRight, int distance) {
    const Point low = bottomLeft - Point{distance, distance};
    const Point high = topRight + Point{distance, distance};
    std::vector<Point> ring;
    ring.reserve(2 * (high.x - low.x + high.y - low.y));
    for (int x = low.x + 1; x < high.x; ++x) ring.insert(ring.end(), {{x, low.y}, {x, high.y}});
    for (int y = low.y; y <= high.y; ++y) ring.insert(ring.end(), {{low.x, y}, {high.x, y}});
    return ring;
}

}  // namespace quillby::rules
