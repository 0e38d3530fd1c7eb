/*
 * Answers where walls stand and which hits reach them. A wall is stored once, in the cell to its
 * right or above it, so questions about a cell also look at its neighbours, and FarSide gives the
 * position across the wall. FilterDamage first rules out walls that are off the board, hidden or
 * shielded, then checks that the damaged cell touches the wall, and last compares the wall's
 * orientation with the reach of the booster or match.
 */
#include "shared/board/features/walls.h"

#include <algorithm>
#include <cstdlib>
#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/features/blinders.h"
#include "shared/board/grid.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// Which walls a hit can cut.
struct Reach {
    bool verticalWalls = false;
    bool horizontalWalls = false;
};

// Travel cuts the walls it runs into, so horizontal travel reaches vertical walls and the other
// way round.
Reach ReachOfTravel(MatchDirection direction) {
    return {direction == MatchDirection::Horizontal || direction == MatchDirection::AnyDirection,
            direction == MatchDirection::Vertical || direction == MatchDirection::AnyDirection};
}

// A ray cuts the walls that lie across its own row or column; a wide one also those between its three lanes.
Reach ReachOfRay(const BoosterInstanceMetaData& booster, Point wallPosition) {
    const auto [dx, dy] = wallPosition - booster.triggerPos;
    // Only a line cleaner's combination counts; the other ray goes by its effect direction alone.
    const bool isLineCleaner = booster.type == BoosterType::LineCleaner;
    const CombinationType combination = isLineCleaner ? booster.combinationType : CombinationType::None;
    const bool isCross = combination == CombinationType::Cross;
    const bool isWide = combination == CombinationType::Wide;
    const bool runsHorizontally = isLineCleaner ? booster.activationDirection == BoosterActivationDirection::Horizontal
                                                : IsHorizontalEffect(booster.effectDirection);
    const bool runsVertically = isLineCleaner ? booster.activationDirection == BoosterActivationDirection::Vertical
                                              : IsVerticalEffect(booster.effectDirection);

    // The lanes lie at offsets -1, 0 and 1, and a wall sits on the left or bottom of its cell, so
    // offsets 0 and 1 are the two gaps between lanes. At offset -1 the wall is on the outer edge
    // and falls to the test below: dx = -1, dy = 5 gives horizontal walls only, cut by the left
    // lane.
    if (isWide && (dx == 0 || dx == 1 || dy == 0 || dy == 1)) return {true, true};
    // A plain horizontal ray from (4, 2) cuts a vertical wall at (7, 2), since dy is 0, but not a
    // horizontal one there, since dx is 3.
    return {(dy == 0 && (runsHorizontally || isCross)) || (isWide && std::abs(dy) <= 1),
            (dx == 0 && (runsVertically || isCross)) || (isWide && std::abs(dx) <= 1)};
}

Reach ReachOfHit(const BoosterInstanceMetaData* booster, MatchDirection direction, Point wallPosition) {
    // A match has no booster and takes the default case, as do boosters that send out no ray.
    switch (booster ? booster->type : BoosterType::None) {
        case BoosterType::Lightning:
        case BoosterType::DamageRandom: return {};
        case BoosterType::LineCleaner:
        case BoosterType::ClearLineOnCollect: return ReachOfRay(*booster, wallPosition);
        default: return ReachOfTravel(direction);
    }
}

bool IsHorizontal(const LayerInstance* wall) {
    return wall->Type() == LayerType::ThreadWallHzBottom;
}

// The position that the wall parts its own cell from.
Point FarSide(const LayerInstance* wall) {
    // For a wall hosted at (4, 2) this is (3, 2) if it is vertical and (4, 1) if it is horizontal.
    // The result may lie outside the grid.
    return wall->Position() - (IsHorizontal(wall) ? Point{0, 1} : Point{1, 0});
}

}  // namespace

bool Walls::HasWall(const Cell* cell, bool left, bool down) {
    return cell && std::ranges::any_of(cell->Layers(), [&](const LayerInstance* layer) {
               return IsWall(layer->Type()) && !layer->IsDestroyed() && (IsHorizontal(layer) ? down : left);
           });
}

bool Walls::HasAdjacentWall(const Cell* cell, const Grid& grid, MatchDirection direction) {
    const Reach reach = ReachOfTravel(direction);
    return HasAdjacentWall(cell, grid, reach.verticalWalls, reach.horizontalWalls);
}

bool Walls::HasAdjacentWall(const Cell* cell, const Grid& grid, bool horizontalTravel, bool verticalTravel) {
    // The cell's own layers cover its left and bottom sides, the cells above and to the right the
    // other two. At the edge of the grid those are null and count as having no wall.
    return cell && (HasWall(cell, horizontalTravel, verticalTravel) ||
                    HasWall(grid.Get(cell->X(), cell->Y() + 1), false, verticalTravel) ||
                    HasWall(grid.Get(cell->X() + 1, cell->Y()), horizontalTravel, false));
}

LayerInstance* Walls::GetWallBetween(const Cell* first, const Cell* second) {
    if (!first || !second || !Point::AreAdjacent(first->Position(), second->Position())) return nullptr;
    // The cell with the larger coordinate hosts the shared wall: between (3, 2) and (4, 2) it is
    // the left wall of (4, 2), whichever is passed first.
    const Cell* host = first->X() > second->X() || first->Y() > second->Y() ? first : second;
    return host->GetLayer(first->X() == second->X() ? LayerType::ThreadWallHzBottom : LayerType::ThreadWallVtLeft);
}

bool Walls::FilterDamage(const Cell* damagedCell, const LayerInstance* wall, const BoosterInstanceMetaData* booster,
                         MatchDirection damageDirection, GridControl& gridControl) {
    // The cell test has to come first, because the expansion area check uses the wall's cell.
    if (!wall->Cell() || IsUnderExpansionArea(wall, gridControl) || DamageBlocked(damagedCell, wall)) return false;
    if (damagedCell->Position() != wall->Position() && damagedCell->Position() != FarSide(wall)) return false;
    const Reach reach = ReachOfHit(booster, damageDirection, wall->Position());
    return IsHorizontal(wall) ? reach.horizontalWalls : reach.verticalWalls;
}

bool Walls::IsUnderExpansionArea(const LayerInstance* wall, GridControl& gridControl) {
    const Cell* farCell = gridControl.Grid().Get(FarSide(wall));
    return gridControl.IsHiddenByExpansionArea(wall->Cell()) ||
           (farCell && gridControl.IsHiddenByExpansionArea(farCell));
}

bool Walls::DamageBlocked(const Cell* damagedCell, const LayerInstance* wall) {
    if (damagedCell->Tile() && damagedCell->Tile()->IsBoosterBlocker()) return true;
    // Blinders shield the wall only if their direction crosses it; those that run along it let the
    // hit through.
    const Blinders::Direction across =
        IsHorizontal(wall) ? Blinders::Direction::Vertical : Blinders::Direction::Horizontal;
    return std::ranges::any_of(damagedCell->Layers(), [&](const LayerInstance* layer) {
        return Blinders::IsBlinder(layer->Type()) && Blinders::GetBlinderDirection(layer->Type()) == across;
    });
}

}  // namespace quillby::rules
