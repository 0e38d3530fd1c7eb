/*
 * Draws the outline of a gate and checks the tiles that pass it, both driven by events. When the
 * grid has been filled, each detector cell looks at its neighbours to decide which of its edges
 * and corners to show. For a reported crossing it alerts a detectable tile directly, or damages a
 * tile that carries a detectable one as its child.
 */
#include "shared/board/elements/detectors/detector_component.h"

#include <algorithm>

#include "shared/board/elements/detectors/detectable_component.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr EventType EVENTS[] = {EventType::GridFilled, EventType::TileCrossedEdge};

}  // namespace

// Without a gamelogic nothing is registered and m_gamelogic stays null; InitEdges works from the
// grid alone and does not need it.
void DetectorComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    m_gamelogic = gamelogic;
    gamelogic->EventManager().RegisterEventCallbacks(EVENTS, this);
}

void DetectorComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void DetectorComponent::OnEvent(const Event& event) {
    if (!Parent()) return;
    if (event.Type() == EventType::GridFilled) {
        InitEdges(m_gamelogic->GridControl().Grid());
    } else {
        Inspect(*event.Get<EdgeCrossingArg>());
    }
}

// A gate is open at the top; its outline is its underside and the risers between its steps.
void DetectorComponent::InitEdges(const Grid& grid) {
    // Offsets are relative to this cell, with positive dy going up. In a flat gate of three cells
    // each shows its bottom edge, and only the two end cells add a bottom corner; none has a side
    // edge, since there is no riser.
    const auto detector = [&](int dx, int dy) { return IsDetector(grid, dx, dy); };
    const bool left = !detector(-1, 0) && IsDetectorColumn(grid, -1);
    const bool right = !detector(1, 0) && IsDetectorColumn(grid, 1);
    const bool bottom = !detector(0, -1);
    Parent()->SetEdges({.left = left,
                        .right = right,
                        .bottom = bottom,
                        .topLeftCorner = left && (!detector(0, 1) || detector(-1, 1)),
                        .topRightCorner = right && (!detector(0, 1) || detector(1, 1)),
                        .bottomLeftCorner = bottom && !detector(-1, 0),
                        .bottomRightCorner = bottom && !detector(1, 0)});
}

bool DetectorComponent::IsDetector(const Grid& grid, int dx, int dy) const {
    const Cell* cell = grid.Get(Parent()->Position() + Point{dx, dy});
    return cell && std::ranges::any_of(cell->Layers(), [](const LayerInstance* layer) {
               return layer->GetComponent(ComponentType::Detector);
           });
}

// Whether this cell is part of a riser that faces the side `dx`: the gate goes on to that side further up, or to the
// other side further down.
bool DetectorComponent::IsDetectorColumn(const Grid& grid, int dx) const {
    // Walks this column from the neighbouring row until the first cell without a detector, so a
    // gap ends the search.
    const auto turnsTo = [&](int side, int dy) {
        for (int row = dy; IsDetector(grid, 0, row); row += dy) {
            if (IsDetector(grid, side, row)) return true;
        }
        return false;
    };
    // Take a gate of this cell, the one below it and the one to the left of that. For the right
    // side, turnsTo(-1, -1) finds the lower left cell, so the right edge is drawn; for the left
    // side both searches fail.
    if (IsDetector(grid, 0, -1)) return turnsTo(-dx, -1) || (turnsTo(dx, 1) && !turnsTo(dx, -1));
    return IsDetector(grid, 0, 1) && (turnsTo(dx, 1) || IsDetector(grid, -dx, 0));
}

void DetectorComponent::Inspect(const EdgeCrossingArg& crossing) {
    GridControl& gridControl = m_gamelogic->GridControl();
    const auto& [tile, from, to] = crossing;
    // Every detector hears of every crossing, so those that do not touch its own cell are dropped.
    if (from != Parent()->Cell() && to != Parent()->Cell()) return;
    if (gridControl.IsOffScreen(from->Position()) && gridControl.IsOffScreen(to->Position())) return;

    auto* detectable = tile->GetComponent<DetectableComponent>();
    const bool hidesDetectable = !detectable && tile->Tile()->CanBeDamaged() && HasChildDetectable(tile);
    if (detectable) detectable->Detected(*m_gamelogic);
    // Opens an action that stays open until EndAction, so that what the damage below reports falls
    // inside it.
    m_gamelogic->GridActionHandler().TileCrossedDetector(tile->Id(), Parent()->Id(), detectable || hidesDetectable);
    if (hidesDetectable) gridControl.DamageTile(tile, true, Parent()->Id());
    m_gamelogic->GridActionHandler().EndAction();
}

bool DetectorComponent::HasChildDetectable(const TileInstance* tile) const {
    // The child is judged by the configuration of its bottom tile type, not by its live
    // components. No child means false.
    const GridObjectFactory& factory = m_gamelogic->GridControl().GridObjectFactory();
    return tile->Child() &&
           factory.GetTileConfig(tile->Child()->GetBottomTileType()).HasComponent(ComponentType::Detectable);
}

}  // namespace quillby::rules
