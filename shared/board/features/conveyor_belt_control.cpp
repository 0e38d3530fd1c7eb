/*
 * Moves the contents of each belt one step along its flow, at most once per move. UpdateBelt first
 * draws the feeds, then advances the cells from the end to the start, and finally fills the start.
 * Whatever leaves the end and comes round is parked in an Intake, detached from the board, until
 * FeedTile and FeedLayer put it back. Calls that report to the GridActionHandler open an action
 * that EndAction closes, so the two must stay paired on every path.
 */
#include "shared/board/features/conveyor_belt_control.h"

#include <algorithm>
#include "shared/board/features/walls.h"
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// A blocker's line lies across the belt; tiles jump over it.
bool HoldsLine(const Cell* cell) {
    return cell && cell->Tile() && cell->Tile()->Type() == TileType::LineBlockerLine;
}

// Picks the layers that travel with the belt; the ones refused here stay behind in their cell when
// its contents flow on or warp.
bool CanMove(const LayerInstance* layer) {
    const LayerType alias = layer->Layer()->ObjectiveAlias();
    return layer->Type() != LayerType::Water && alias != LayerType::BlindersHz && alias != LayerType::Mist &&
           !Walls::IsWall(layer->Type()) && !layer->Layer()->IsIgnored();
}

std::vector<LayerInstance*> MovableLayers(const Cell* cell) {
    std::vector<LayerInstance*> layers;
    std::ranges::copy_if(cell->Layers(), std::back_inserter(layers), CanMove);
    return layers;
}

// A belt with a feed list draws from it every move, even when nothing in it is available.
template <class Feed, class IsAvailable>
const Feed* PickFeed(const std::vector<Feed>& feeds, GameRandom& random, IsAvailable isAvailable) {
    if (feeds.empty()) return nullptr;
    // Feeds that are not available keep their place with weight 0, so the draw still takes place.
    return PickWeighted(feeds, random, [&](const Feed& feed) { return isAvailable(feed) ? feed.probability : 0; });
}

}  // namespace

ConveyorBeltControl::ConveyorBeltControl(Gamelogic& gamelogic)
    : m_gamelogic(gamelogic), m_grid(gamelogic.GridControl().Grid()) {
    gamelogic.EventManager().RegisterEventCallback(EventType::MoveStarted, this);
}

void ConveyorBeltControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallback(EventType::MoveStarted, this);
}

void ConveyorBeltControl::OnEvent(const Event&) {
    // The flag starts out true, so belts stand still until the first MoveStarted event.
    m_hasUpdatedThisMove = false;
}

void ConveyorBeltControl::Init(std::span<const ConveyorBelt> belts) {
    m_belts.assign(belts.begin(), belts.end());
    for (int id = 0; ConveyorBelt & belt : m_belts) {
        belt.id = ++id;
        belt.BuildFlow();
        // The returned cell is not used; the call is made for the assertion in FlowCell, which
        // reports a flow that leaves the grid. It needs the flow that BuildFlow has just
        // completed.
        for (const ConveyorBelt::FlowTile& flowTile : belt.flowTiles) FlowCell(flowTile);
        for (ConveyorBelt::AllowedFeedTile& feed : belt.feedTiles) {
            // A feed whose hierarchy cannot be built becomes None. It can still be drawn, and
            // GetFeedTile then returns null, so nothing is fed.
            feed.runtimeGroupedTile = feed.tile.BuildHierarchy().value_or(GroupedTileType::None());
        }
    }
}

bool ConveyorBeltControl::HasBelt(const Cell* cell) const {
    return std::ranges::any_of(m_belts, [&](const ConveyorBelt& belt) {
        return std::ranges::any_of(belt.flowTiles, [&](const ConveyorBelt::FlowTile& tile) {
            return Point{tile.x, tile.y} == cell->Position();
        });
    });
}

bool ConveyorBeltControl::UpdateBelts() {
    // The flag is set only after a real update, so a second call during the same move returns
    // false without opening an action group.
    if (m_belts.empty() || m_hasUpdatedThisMove) return false;
    m_gamelogic.GridActionHandler().GroupActions();
    for (const ConveyorBelt& belt : m_belts) UpdateBelt(belt);
    EndAction();
    m_hasUpdatedThisMove = true;
    return true;
}

void ConveyorBeltControl::UpdateBelt(const ConveyorBelt& belt) {
    if (belt.flowTiles.empty()) return;
    m_gamelogic.GridActionHandler().ConveyorBeltUpdated(belt.id);
    Intake intake;
    // Feeds are drawn before anything moves, so their limits count what lies on the belt now,
    // including what is about to leave it. Without a warp-in point no feed is ever set, which is
    // why the feeding code may dereference that point.
    if (belt.WarpInPoint()) {
        intake.feedTile = GetFeedTile(belt);
        intake.feedLayer = GetFeedLayer(belt);
    }
    // From the end, so that each cell is vacated before the one behind it moves in.
    for (int i = Count(belt.flowTiles) - 1; i >= 0; --i) AdvanceCell(belt, i, intake);
    // The start is filled last, when its old contents have moved on; earlier, they would be
    // replaced or mixed up with the arrivals.
    FeedTile(belt, intake);
    FeedLayer(belt, intake);
    EndAction();
}

void ConveyorBeltControl::AdvanceCell(const ConveyorBelt& belt, int index, Intake& intake) {
    Cell* cell = FlowCell(belt.flowTiles[index]);
    // A cell under a line keeps its contents, so the line itself does not travel.
    if (HoldsLine(cell)) return;

    const int length = Count(belt.flowTiles);
    const auto outCell = [&](int i) {
        return m_grid.Get(belt.flowTiles[i % length].outX, belt.flowTiles[i % length].outY);
    };
    // Walks along the flow until an exit leads to a cell without a line. With flow cells 0 to 3
    // and a line on 2, cell 1 tries its own exit, finds the line, and uses the exit of cell 2,
    // landing on 3. After a full turn without a free exit, the contents stay put.
    int exit = index;
    while (HoldsLine(outCell(exit))) {
        if (++exit == index + length) return;
    }
    Cell* target = outCell(exit);

    // Tests the exit that was found, not the cell's own index: with four cells and a line on cell
    // 3, cell 2 leaves through exit 3 and so counts as the end. The loop test comes before the
    // warp test, so a belt that closes on its first cell never warps out.
    const bool isAtEnd = exit == length - 1;
    if (isAtEnd && target == FlowCell(belt.flowTiles.front())) {
        LoopAround(cell, intake);
    } else if (isAtEnd && belt.WarpOutPoint()) {
        WarpOut(cell, *belt.WarpOutPoint(), intake);
    } else if (target != cell) {
        FlowInto(cell, target);
    }
}

// What flows off the board is lost.
void ConveyorBeltControl::FlowInto(Cell* cell, Cell* target) {
    if (target && target->Exists()) {
        // An empty cell moves no tile, and the target's tile is then left alone.
        if (cell->Tile()) FlowTile(cell->Tile(), target);
        FlowLayers(cell, target);
    } else {
        m_gamelogic.GridControl().ReplaceTile(cell);
        m_gamelogic.GridControl().ReplaceLayers(cell, false);
    }
}

void ConveyorBeltControl::LoopAround(Cell* cell, Intake& intake) {
    intake.tile = cell->Tile();
    intake.tileCell = cell;
    // Detached at once, because the cell behind flows in next and FlowTile calls ReplaceTile on
    // its target. The move is reported later, by FeedTile, when the new cell is known.
    if (intake.tile) intake.tile->MoveTo(nullptr);
    WarpLayers(cell, std::nullopt, intake);
}

// A plain tile makes way for the feed; anything of value comes round again.
void ConveyorBeltControl::WarpOut(Cell* cell, Point warpPoint, Intake& intake) {
    if (TileInstance* tile = cell->Tile()) {
        GridControl& gridControl = m_gamelogic.GridControl();
        // Needs a drawn feed: without one, even a regular tile comes round again. When the tile is
        // replaced, intake.tile stays null, and that lets FeedTile use the feed.
        if (intake.feedTile && tile->IsRegularMatchable() && !gridControl.IsObjective(tile, false)) {
            // The report reads the tile's id, so it is begun before the tile is replaced.
            BeginMoveReport(tile, warpPoint);
            gridControl.ReplaceTile(tile);
        } else {
            tile->MoveTo(nullptr);
            BeginMoveReport(tile, warpPoint);
            intake.tile = tile;
            intake.tileCell = cell;
        }
        EndAction();
    }
    WarpLayers(cell, warpPoint, intake);
}

void ConveyorBeltControl::FlowTile(TileInstance* tile, Cell* target) {
    m_gamelogic.GridControl().ReplaceTile(target);
    // Read before MoveTo changes it; the edge check needs both the old and the new cell.
    Cell* from = tile->Cell();
    tile->MoveTo(target);
    BeginMoveReport(tile, target->Position());
    m_gamelogic.GridControl().CheckEdgeCrossing(tile, from, target, true);
    EndAction();
}

void ConveyorBeltControl::FlowLayers(const Cell* cell, Cell* target) {
    // A separate list is needed because MoveTo changes the layers of the cell while the loop runs.
    const std::vector<LayerInstance*> layers = MovableLayers(cell);
    if (!layers.empty()) m_gamelogic.GridControl().ReplaceLayers(target, false);
    for (LayerInstance* layer : layers) {
        layer->MoveTo(target);
        BeginMoveReport(layer, target->Position());
        EndAction();
    }
}

void ConveyorBeltControl::WarpLayers(const Cell* cell, std::optional<Point> warpPoint, Intake& intake) {
    for (LayerInstance* layer : MovableLayers(cell)) {
        layer->MoveTo(nullptr);
        intake.layers.push_back(layer);
        // A looping belt has no warp-out to show, so its layers are reported once, when they enter
        // the first cell.
        if (!warpPoint) continue;
        BeginMoveReport(layer, *warpPoint);
        EndAction();
    }
}

void ConveyorBeltControl::FeedTile(const ConveyorBelt& belt, const Intake& intake) {
    // Tiles enter at the first cell without a line, whereas FeedLayer uses the very first cell in
    // any case.
    Cell* entrance = EntranceCell(belt);
    if (!entrance || (!intake.tile && !intake.feedTile)) return;
    GridControl& gridControl = m_gamelogic.GridControl();
    gridControl.ReplaceTile(entrance);
    // A tile that came round takes precedence, and the feed drawn for this step is dropped.
    if (intake.tile) {
        intake.tile->MoveTo(entrance);
        BeginMoveReport(intake.tile, entrance->Position(), belt.WarpInPoint());
        gridControl.CheckEdgeCrossing(intake.tile, intake.tileCell, entrance, true);
    } else {
        TileInstance* tile = gridControl.CreateTile(entrance, *intake.feedTile);
        gridControl.TileCreated(tile, *belt.WarpInPoint());
        // Passes no warp origin, since TileCreated has already been given the warp-in point.
        BeginMoveReport(tile, entrance->Position());
    }
    EndAction();
}

void ConveyorBeltControl::FeedLayer(const ConveyorBelt& belt, const Intake& intake) {
    Cell* entrance = FlowCell(belt.flowTiles.front());
    for (LayerInstance* layer : intake.layers) {
        layer->MoveTo(entrance);
        BeginMoveReport(layer, entrance->Position(), belt.WarpInPoint());
        EndAction();
    }
    // A new layer is fed only when no layer came round.
    if (!intake.layers.empty() || intake.feedLayer == LayerType::None) return;
    LayerInstance* layer = m_gamelogic.GridControl().CreateLayer(entrance, intake.feedLayer);
    m_gamelogic.GridControl().LayerCreated(layer, *belt.WarpInPoint(), false);
    BeginMoveReport(layer, entrance->Position());
    EndAction();
}

void ConveyorBeltControl::BeginMoveReport(const GridObjectInstance* object, Point to, std::optional<Point> warpFrom) {
    m_gamelogic.GridActionHandler().ConveyorBeltGridObjectMoved(object->Id(), to, warpFrom);
}

void ConveyorBeltControl::EndAction() {
    m_gamelogic.GridActionHandler().EndAction();
}

Cell* ConveyorBeltControl::FlowCell(const ConveyorBelt::FlowTile& flowTile) const {
    DebugUtil::AssertTrue(m_grid.Exists(flowTile.x, flowTile.y), "Conveyor belt flow includes a non-existent cell");
    return m_grid.Get(flowTile.x, flowTile.y);
}

// The first cell that no line lies across; null when there is none.
Cell* ConveyorBeltControl::EntranceCell(const ConveyorBelt& belt) const {
    for (const ConveyorBelt::FlowTile& flowTile : belt.flowTiles) {
        if (!HoldsLine(FlowCell(flowTile))) return FlowCell(flowTile);
    }
    return nullptr;
}

// The result points into m_belts and is valid until Init replaces the belts.
const GroupedTileType* ConveyorBeltControl::GetFeedTile(const ConveyorBelt& belt) {
    const auto* choice = PickFeed(belt.feedTiles, m_gamelogic.Random(), [&](const ConveyorBelt::AllowedFeedTile& feed) {
        if (m_gamelogic.IsRunningLevelComplete() && m_gamelogic.GridControl().IsBoosterType(feed.runtimeGroupedTile))
            return false;
        // A limit below 1 means no limit. With a limit of 2, the feed is available while fewer
        // than two tiles of its type lie on the belt.
        return feed.limit < 1 || CountTiles(belt, feed.runtimeGroupedTile.type) < feed.limit;
    });
    return choice && choice->runtimeGroupedTile.type != TileType::None ? &choice->runtimeGroupedTile : nullptr;
}

LayerType ConveyorBeltControl::GetFeedLayer(const ConveyorBelt& belt) {
    const auto* choice =
        PickFeed(belt.feedLayers, m_gamelogic.Random(), [&](const ConveyorBelt::AllowedFeedLayer& feed) {
            return feed.limit < 1 || CountLayers(belt, feed.layerType) < feed.limit;
        });
    return choice ? choice->layerType : LayerType::None;
}

int ConveyorBeltControl::CountTiles(const ConveyorBelt& belt, TileType type) const {
    int count = 0;
    for (const ConveyorBelt::FlowTile& flowTile : belt.flowTiles) {
        const TileInstance* tile = FlowCell(flowTile)->Tile();
        if (tile && tile->Type() == type) ++count;
    }
    return count;
}

int ConveyorBeltControl::CountLayers(const ConveyorBelt& belt, LayerType type) const {
    int count = 0;
    for (const ConveyorBelt::FlowTile& flowTile : belt.flowTiles) {
        count += static_cast<int>(std::ranges::count(FlowCell(flowTile)->Layers(), type, &LayerInstance::Type));
    }
    return count;
}

}  // namespace quillby::rules
