/*
 * Spreads water from the sources through the cells that let it pass, and works out the cheapest
 * way to dig to each dry drain. Spread fills a queue with the neighbours of the connected water,
 * and Flood works through that queue, creates water and fires an event for each new cell. The list
 * of connected water lasts from one call to the next, while the queue and the visited flags start
 * afresh. Events only mark the paths as stale; they are recalculated by a later Spread.
 */
#include "shared/board/elements/water/water_control.h"

#include <algorithm>
#include <limits>

#include "shared/board/elements/water/water_drain_component.h"
#include "shared/board/elements/water/water_source_component.h"
#include "shared/board/features/grid_path_finder.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {
namespace {

// What may open a way for the water. Heard only once the level has a drain or a source.
constexpr EventType EVENTS[] = {EventType::ExpansionAreaRevealed, EventType::Flipped, EventType::TileCollected};

// Whether the player could ever dig through the cell.
bool CanBeDug(const Cell* cell) {
    const TileInstance* tile = cell->Tile();
    // The drain's own tile has to pass, because the search ends on it.
    return !tile || tile->Type() == TileType::WaterDrain ||
           (tile->Tile()->CanBeDamaged() && !tile->Tile()->TakesZeroDamage());
}

// A way costs the hits that its mud needs.
class WaterPathHeuristic final : public GridPathFinder::IHeuristic {
public:
    void SetTarget(Cell* cell) override { m_target = cell; }
    int GetScoreEstimate(Cell* cell) override {
        return Point::ManhattanDistance(cell->Position(), m_target->Position());
    }
    bool IsValid(Cell* cell) override { return CanBeDug(cell); }

    int GetStepScore(Cell*, Cell* to) override {
        // Only the top layer is priced: mud with 2 hit points left costs 2, and anything else
        // costs 0, so a tile in the way adds nothing.
        const LayerInstance* layer = to->TopLayer();
        return layer && layer->Layer()->ObjectiveAlias() == LayerType::Mud ? layer->HitPoints() : 0;
    }

private:
    const Cell* m_target = nullptr;
};

}  // namespace

WaterControl::WaterControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {}

void WaterControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void WaterControl::Reset() {
    m_sources.clear();
    m_connectedWater.clear();
    m_arePathsCurrent = false;
}

void WaterControl::WaterSourceCreated(WaterSourceComponent* source) {
    m_gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
    Cell* cell = source->Parent()->Cell();
    m_sources.push_back(source);
    m_connectedWater.push_back({cell, source->Parent()});
    if (!cell->HasWater()) CreateWater(cell);
    m_arePathsCurrent = false;
}

void WaterControl::WaterSourceDisposed(WaterSourceComponent* source) {
    Remove(m_sources, source);
}

void WaterControl::WaterDrainCreated(WaterDrainComponent* drain) {
    m_gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
    m_optimalPaths.emplace_back().drain = drain;
    m_arePathsCurrent = false;
}

void WaterControl::WaterDrainDisposed(WaterDrainComponent* drain) {
    std::erase_if(m_optimalPaths, [drain](const OptimalPath& path) { return path.drain == drain; });
}

void WaterControl::WaterDrainSubmerged(WaterDrainComponent* drain) {
    // A drain calls this from inside Flood, through the WaterSpread event. Flood doesn't walk
    // m_optimalPaths, so the entry can be erased at this point.
    WaterDrainDisposed(drain);
    m_gamelogic.GridActionHandler().TileCollected(drain->Parent()->Id(), 0, m_gamelogic.ScoreControl().TotalScore());
    m_gamelogic.GridActionHandler().EndAction();
}

bool WaterControl::Spread() {
    if (m_connectedWater.empty()) return false;
    m_queue.clear();
    m_visitedCells.assign(m_gamelogic.GridControl().Grid().Cells().size(), false);
    // Water that is found behind a barrier joins the list, and spreads too.
    for (int i = 0; i < Count(m_connectedWater); ++i) QueueNeighbors(m_connectedWater[i].cell, 1);

    const bool hasSpread = !m_queue.empty() && Flood();
    // Flood leaves the queue filled, so a queue with entries means that the water had somewhere to
    // go and the paths may have changed. Without such entries they are recalculated only if
    // something marked them stale.
    if (!m_queue.empty() || !m_arePathsCurrent) CalculateOptimalPaths();
    return hasSpread;
}

// Breadth first, through all that the water can reach.
bool WaterControl::Flood() {
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    bool hasSpread = false;
    handler.WaterSpreadStarted();
    for (int next = 0; next < Count(m_queue); ++next) {
        // Taken by value, because QueueNeighbors appends to m_queue and could leave a reference
        // dangling.
        const auto [source, cell, distance] = m_queue[next];
        // A cell that already has water can be queued as well. It gets no second layer, but the
        // water still moves on through it.
        if (!cell->HasWater()) {
            handler.WaterSpread(source->Position(), cell->Position(), distance);
            m_connectedWater.push_back({cell, CreateWater(cell)});
            // Fired after the water is in place and before the action ends, so what a drain
            // reports in answer falls inside this spread.
            m_gamelogic.EventManager().FireWithParameter(EventType::WaterSpread, cell);
            handler.EndAction();
            hasSpread = true;
        }
        QueueNeighbors(cell, distance + 1);
    }
    handler.EndAction();
    return hasSpread;
}

LayerInstance* WaterControl::CreateWater(Cell* cell) {
    GridControl& gridControl = m_gamelogic.GridControl();
    LayerInstance* water = gridControl.GridObjectFactory().CreateLayer(LayerType::Water, nullptr);
    water->MoveTo(cell);
    gridControl.LayerCreated(water, cell->Position(), false);
    return water;
}

// Water goes round a corner only where it can go both ways.
void WaterControl::QueueNeighbors(Cell* cell, int distance) {
    const bool left = TryQueue(cell, -1, 0, distance);
    const bool right = TryQueue(cell, 1, 0, distance);
    const bool down = TryQueue(cell, 0, -1, distance);
    const bool up = TryQueue(cell, 0, 1, distance);
    // A diagonal step only shortens the distance, as the corner cell would also be tried from
    // either straight neighbour: it is queued at 1 instead of 2 when the water starts here.
    if (right && up) TryQueue(cell, 1, 1, distance);
    if (right && down) TryQueue(cell, 1, -1, distance);
    if (left && up) TryQueue(cell, -1, 1, distance);
    if (left && down) TryQueue(cell, -1, -1, distance);
}

bool WaterControl::TryQueue(Cell* from, int dx, int dy, int distance) {
    const Grid& grid = m_gamelogic.GridControl().Grid();
    const Point position = from->Position() + Point{dx, dy};
    if (!grid.Exists(position) || m_visitedCells[grid.ToIndex(position)]) return false;
    // Marked before the cell is examined, so a blocked cell is looked at once in each Spread.
    m_visitedCells[grid.ToIndex(position)] = true;

    Cell* cell = grid.Get(position);
    if (cell->WaterCanPassThrough()) {
        m_queue.push_back({from, cell, distance});
        return true;
    }
    LayerInstance* water = cell->GetLayer(LayerType::Water);
    // Water in a cell that can't be passed joins the list but isn't queued. Found while Spread
    // fills the queue, it has its neighbours tried in the same call; found during Flood, it waits
    // for the next one.
    if (water && std::ranges::find(m_connectedWater, cell, &ConnectedWater::cell) == m_connectedWater.end()) {
        m_connectedWater.push_back({cell, water});
    }
    return false;
}

// A drain that no source can reach keeps the way that it had.
void WaterControl::CalculateOptimalPaths() {
    GridPathFinder pathFinder(m_gamelogic.GridControl().Grid());
    WaterPathHeuristic heuristic;
    std::vector<Cell*> cells;
    for (auto& [drain, path, unreachableSources] : m_optimalPaths) {
        int lowestCost = std::numeric_limits<int>::max();
        for (WaterSourceComponent* source : m_sources) {
            // A source without a way is not searched again for this drain until InvalidatePaths
            // clears the list.
            if (Contains(unreachableSources, source)) continue;
            const int cost = pathFinder.FindPath(source->Parent()->Cell(), drain->Parent()->Cell(), heuristic, &cells);
            if (cost < 0) {
                unreachableSources.push_back(source);
            } else if (cost < lowestCost) {
                // Strictly lower, so the earlier source wins a tie: costs of 4, 2 and 2 keep the
                // path of the second source.
                lowestCost = cost;
                path = cells;
            }
        }
    }
    m_arePathsCurrent = true;
}

bool WaterControl::IsOnOptimalPath(const Cell* cell) const {
    return std::ranges::any_of(m_optimalPaths, [&](const OptimalPath& optimal) {
        // The path to a drain that is off screen doesn't count, even where its cells are in view.
        return !m_gamelogic.GridControl().IsOffScreen(optimal.drain->Parent()->Position()) &&
               Contains(optimal.path, cell);
    });
}

void WaterControl::OnEvent(const Event& event) {
    if (event.Type() == EventType::TileCollected) {
        const Cell* cell = event.Get<TileInstance>()->Cell();
        // If what is left in the cell still can't be dug, no new way has opened and the paths stay
        // as they are.
        if (!cell || !CanBeDug(cell)) return;
    } else if (event.Type() == EventType::Flipped) {
        for (auto& [cell, instance] : m_connectedWater) {
            // A flip moves objects to other cells, so each entry follows its instance; one that is
            // in no cell keeps the old entry.
            if (instance->Cell()) cell = instance->Cell();
        }
    }
    InvalidatePaths();
}

void WaterControl::InvalidatePaths() {
    // A source that was cut off may have a way now, so it has to be tried again.
    for (OptimalPath& path : m_optimalPaths) path.unreachableSources.clear();
    m_arePathsCurrent = false;
}

}  // namespace quillby::rules
