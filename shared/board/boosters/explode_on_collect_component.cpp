/*
 * Explodes around an object of one or more cells, ring by ring out to a radius. StartActivation
 * works out in advance which cells can be hit and which carpet each gets, using quadrant shadow
 * rules near the corners and straight lines of sight elsewhere. Step then only looks cells up in
 * that map while it walks the rings, and records the damage in lists that last for the whole
 * explosion.
 */
#include "shared/board/boosters/explode_on_collect_component.h"

#include <algorithm>
#include <cstdlib>

#include "shared/board/boosters/blast_area.h"
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr int SHADOW_DIMENSION = 3;  // How far a bomb's shadow rules reach along a diagonal.

}  // namespace

void ExplodeOnCollectComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    if (config.Has("radius")) m_radius = config.GetInt("radius");
    // Any other shape name leaves the shape as it was.
    if (config.Has("shape") && config.GetString("shape") == "Diamond") m_shape = Shape::Diamond;
    if (config.Has("damageParentCell")) m_damageParentCell = config.GetBool("damageParentCell");
}

void ExplodeOnCollectComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterComponent::StartActivation(gamelogic);
    // A level can override the radius, and nothing lies further off than the board is large.
    const Grid& grid = gamelogic.GridControl().Grid();
    // On a board of 9 by 9 the radius is held to 18. This comes before the hits are worked out,
    // because the radius sets the size of the area scanned for them.
    m_radius = std::clamp(m_radius, -1, grid.Width() + grid.Height());
    m_activationStep = 0;
    m_damaged.Clear();
    m_hits.clear();
    // The quadrants go first, because InitHit leaves a cell alone once it has an entry.
    InitDiagonalHits(gamelogic);
    InitLineOfSightHits(gamelogic);
}

bool ExplodeOnCollectComponent::Step(BoosterChainResolver& chainResolver) {
    ++m_activationStep;
    // The cells under the object lie inside the first ring, so no ring reaches them and they are
    // hit separately, once.
    if (m_activationStep == 1 && m_damageParentCell) DamageOwnLayers(chainResolver.Gamelogic());
    for (const Point position : RingAround(BottomLeft(), TopRight(), m_activationStep))
        DamageCell(chainResolver, position);
    // A radius of 3 takes three steps. A radius below 1 still ends after the first.
    return m_activationStep >= m_radius;
}

// An object's position is its top left cell.
Point ExplodeOnCollectComponent::BottomLeft() const {
    // Rows count upwards, so the bottom is found by subtracting. An object of 2 by 2 at (4, 5)
    // spans (4, 4) to (5, 5).
    return Position() - Point{0, Parent()->Height() - 1};
}
Point ExplodeOnCollectComponent::TopRight() const {
    return Position() + Point{Parent()->Width() - 1, 0};
}

void ExplodeOnCollectComponent::InitDiagonalHits(Gamelogic& gamelogic) {
    // One quadrant opens outwards from each corner of the object, so a wide object casts its
    // diagonals from its own edges and not from its position.
    BlastArea area(gamelogic, Parent());
    area.AddQuadrant(Position(), {-1, 1}, SHADOW_DIMENSION);
    area.AddQuadrant(TopRight(), {1, 1}, SHADOW_DIMENSION);
    area.AddQuadrant({TopRight().x, BottomLeft().y}, {1, -1}, SHADOW_DIMENSION);
    area.AddQuadrant(BottomLeft(), {-1, -1}, SHADOW_DIMENSION);
    for (const auto& [cell, carpet] : area.Hits())
        m_hits.emplace(gamelogic.GridControl().Grid().ToIndex(cell->Position()), carpet);
}

// The cells in line with the object, and those beyond the reach of the shadow rules.
void ExplodeOnCollectComponent::InitLineOfSightHits(Gamelogic& gamelogic) {
    const Point low = BottomLeft();
    const Point high = TopRight();
    for (int y = low.y - m_radius; y <= high.y + m_radius; ++y) {
        for (int x = low.x - m_radius; x <= high.x + m_radius; ++x) {
            // The line of sight starts at the object's cell closest to the target. For an object
            // spanning (4, 4) to (5, 5), the target (7, 6) is seen from (5, 5).
            const Point nearest = {std::clamp(x, low.x, high.x), std::clamp(y, low.y, high.y)};
            const int dx = std::abs(x - Position().x);
            const int dy = std::abs(y - Position().y);
            const bool isFar =
                std::max(dx, dy) > SHADOW_DIMENSION || (dx == SHADOW_DIMENSION && dy == SHADOW_DIMENSION);
            // Near cells off both axes are left to the quadrants. For an object of one cell, the
            // offset (3, 2) is skipped here, while (0, 2) is in line and (3, 3) and (4, 1) are
            // far.
            if (!isFar && nearest.x != x && nearest.y != y) continue;
            if (m_shape == Shape::Diamond && Point::ManhattanDistance(nearest, {x, y}) > m_radius) continue;
            InitHit(gamelogic, nearest, {x, y});
        }
    }
}

void ExplodeOnCollectComponent::InitHit(Gamelogic& gamelogic, Point origin, Point target) {
    GridControl& gridControl = gamelogic.GridControl();
    const Grid& grid = gridControl.Grid();
    if (!grid.Exists(target) || m_hits.contains(grid.ToIndex(target))) return;

    std::vector<Cell*> path;
    grid.GetCellsOverlappedByLine(origin.x, origin.y, target.x, target.y, path);
    // The target itself comes off the path, so a blocker can be hit although it shadows the cells
    // behind it.
    path.pop_back();
    LayerType carpet = LayerType::None;
    for (const Cell* cell : path) {
        if (IsBoosterBlocker(gridControl, cell, Id())) return;
        // The carpet is gathered from the cells on the way, and the precedence rule settles which
        // type wins when several lie there.
        carpet = Carpet::GetCarpetSpreadPrecedence(carpet, cell->GetCarpetType(&gridControl));
    }
    m_hits.emplace(grid.ToIndex(target), carpet);
}

void ExplodeOnCollectComponent::DamageOwnLayers(Gamelogic& gamelogic) {
    GridControl& gridControl = gamelogic.GridControl();
    for (int x = BottomLeft().x; x <= TopRight().x; ++x) {
        for (int y = BottomLeft().y; y <= TopRight().y; ++y) {
            Cell* cell = gridControl.Grid().Get(x, y);
            if (!cell) continue;
            BoosterHitMetaData hit;
            // The layers hit here go into the same record that the rings use, so they are known
            // when the rings follow.
            hit.hitLayer = gridControl.FindBreakableLayerInCell(cell, &m_damaged.layers, DamageType::Booster);
            Damage::Booster::ApplyDamage(gamelogic, BoosterInstanceMetaData::From(*this), hit, true,
                                         BoosterActivationDirection::None, &m_damaged.layers);
        }
    }
}

void ExplodeOnCollectComponent::DamageCell(BoosterChainResolver& chainResolver, Point position) {
    const Grid& grid = chainResolver.Gamelogic().GridControl().Grid();
    if (!grid.Exists(position)) return;
    if (m_shape == Shape::Diamond && Point::ManhattanDistance(Position(), position) > m_radius) return;
    const auto hit = m_hits.find(grid.ToIndex(position));
    if (hit == m_hits.end()) return;

    // The carpet belongs to the single hit and not to the explosion, so it has to be set anew
    // before each cell is damaged.
    SetSpreadsCarpet(hit->second, true);
    chainResolver.DamageCell(
        *this, grid.Get(position),
        {.damagedCells = &m_damaged.cells, .damagedTiles = &m_damaged.tiles, .damagedLayers = &m_damaged.layers});
}

}  // namespace quillby::rules
