#include "shared/board/boosters/blast_area.h"

#include <algorithm>
#include <array>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// When a diagonal cell of a blast is hit, in the coordinates of a quadrant whose corner (0, 0) is the origin.
struct ShadowRule {
    Point cell;
    std::vector<Point> shadowedByAny;
    std::array<Point, 2> shadowedByBoth;
    std::vector<Point> carpetFrom;
};

const ShadowRule SHADOW_RULES[] = {
    {{1, 1}, {}, {{{0, 1}, {1, 0}}}, {{0, 1}, {1, 0}, {1, 1}}},
    {{1, 2}, {{0, 1}}, {{{0, 2}, {1, 1}}}, {{0, 1}, {1, 1}, {1, 2}}},
    {{2, 1}, {{1, 0}}, {{{1, 1}, {2, 0}}}, {{1, 0}, {1, 1}, {2, 1}}},
    {{2, 2}, {{1, 1}}, {{{2, 1}, {1, 2}}}, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
    {{1, 3}, {{0, 1}, {0, 2}, {1, 1}}, {{{1, 2}, {0, 3}}}, {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}}},
    {{3, 1}, {{1, 0}, {2, 0}, {1, 1}}, {{{2, 1}, {3, 0}}}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}}},
    {{2, 3}, {{1, 1}, {0, 1}, {1, 2}}, {{{2, 2}, {1, 3}}}, {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}}},
    {{3, 2}, {{1, 1}, {1, 0}, {2, 1}}, {{{2, 2}, {3, 1}}}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
    {{3, 3}, {{2, 2}}, {{{3, 2}, {2, 3}}}, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
};

}  // namespace

// Most cells are asked for several times, so the answer is kept: a position off the grid or without a cell has no
// terrain.
inline BlastArea::Terrain BlastArea::At(Point position) {
    if (!m_grid.IsInside(position.x, position.y)) return {};
    const int index = m_grid.ToIndex(position);
    Terrain& terrain = m_terrain[index];
    if (!terrain.isKnown) [[unlikely]]
        Learn(index, terrain);
    return terrain;
}

BlastArea::BlastArea(Gamelogic& gamelogic, const GridObjectInstance* source, LayerType carriedCarpet)
    : m_gamelogic(gamelogic),
      m_grid(gamelogic.GridControl().Grid()),
      m_source(source),
      m_carriedCarpet(carriedCarpet),
      m_terrain(m_grid.Cells().size()) {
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
    for (Point position = origin + step; distance > 0 && m_grid.Get(position); position = position + step, --distance) {
        AddHit(position, carpet);
        const Terrain terrain = At(position);
        if (terrain.blocks && !ignoreBoosterBlockers) return;
        carpet = Carpet::GetCarpetSpreadPrecedence(carpet, terrain.carpet);
    }
}

void BlastArea::AddQuadrant(Point origin, Point signs, int dimension) {
    const auto at = [&](Point offset) { return At(origin + offset * signs); };
    const auto blocks = [&](Point offset) { return at(offset).blocks; };
    if (blocks({0, 1}) && blocks({1, 0})) return;

    // The older rules round the square's corners off.
    const bool roundsCorners = m_gamelogic.Legacy();
    const LayerType originCarpet = Carpet::GetCarpetSpreadPrecedence(At(origin).carpet, m_carriedCarpet);
    for (const ShadowRule& rule : SHADOW_RULES) {
        if (std::max(rule.cell.x, rule.cell.y) > dimension) break;
        if (roundsCorners && rule.cell == Point{dimension, dimension}) break;
        if (std::ranges::any_of(rule.shadowedByAny, blocks) || std::ranges::all_of(rule.shadowedByBoth, blocks))
            continue;

        LayerType carpet = originCarpet;
        for (const Point offset : rule.carpetFrom) {
            const LayerType passed = at(offset).carpet;
            if (passed != LayerType::None) carpet = Carpet::GetCarpetSpreadPrecedence(carpet, passed);
        }
        AddHit(origin + rule.cell * signs, carpet);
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
