/*
 * Pairs each flipboard cell with its image and swaps the contents of the two after a move.
 * Components register as they are created; GridFilled turns the waiting ones into groups and
 * creates the mirror layers that are still needed. A change to a resting state then runs Flip, at
 * most once per move count, and sends the board into a cascade. The two lists of a group must stay
 * equal in length and order, because Flip pairs them by index.
 */
#include "shared/board/elements/flipboards/flipboard_control.h"

#include <algorithm>

#include "shared/board/elements/element_support.h"
#include "shared/board/elements/flipboards/flipboard_component.h"
#include "shared/board/features/blinders.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr EventType EVENTS[] = {EventType::StateChanged, EventType::GridFilled};

// An empty cell counts as flippable, so that a lone tile can cross over to it.
bool CanFlipTile(const TileInstance* tile) {
    return !tile || (tile->Type() != TileType::LineBlocker && tile->Type() != TileType::LineBlockerLine);
}

bool IsFlipboardCell(const Cell* cell) {
    return cell && (cell->GetLayer(LayerType::Flipboard) || cell->GetLayer(LayerType::FlipboardMirror));
}

void ReportFlip(IGridActionHandler& handler, const GridObjectInstance* object, const Cell* from) {
    handler.Flip(object->Id(), from->Position());
    handler.EndAction();
}

}  // namespace

FlipboardControl::FlipboardControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {
    m_gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
}

void FlipboardControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void FlipboardControl::RegisterFlipboard(FlipboardComponent* flipboard) {
    if (!Contains(m_flipboards, flipboard)) m_flipboards.push_back(flipboard);
}

void FlipboardControl::OnEvent(const Event& event) {
    if (event.Type() == EventType::GridFilled) return InitFlipboards();

    const GameState state = event.Get<OnStateChangedEvent>()->current;
    const bool isAtRest = state == GameState::Idle || state == GameState::Reshuffling;
    // The cascade that a flip starts ends in a resting state again. With 4 moves made and a flag
    // of 3 the board flips and the flag becomes 4; at the next rest 4 is not below 4, and nothing
    // happens until another move.
    if (!isAtRest || m_groups.empty() || m_movesMadeFlag >= m_gamelogic.MovesMade()) return;
    m_movesMadeFlag = m_gamelogic.MovesMade();
    Flip();
    m_gamelogic.ChangeState(GameState::Cascading);
}

// False for what is left of an earlier sub-grid.
bool FlipboardControl::IsOnBoard(const FlipboardComponent* flipboard) const {
    const Cell* cell = flipboard->Parent() ? flipboard->Parent()->Cell() : nullptr;
    // Compares the cell itself and not just its position, since a new grid can have another cell
    // at the same place.
    return cell && cell == m_gamelogic.GridControl().Grid().Get(cell->Position());
}

void FlipboardControl::InitFlipboards() {
    std::erase_if(m_groups, [this](const Group& group) { return !IsOnBoard(group.cells.front()); });
    // Taken out of the member first: the mirrors created below register themselves, and must not
    // lengthen the list while it is being walked.
    std::vector<FlipboardComponent*> flipboards = std::exchange(m_flipboards, {});
    std::erase_if(flipboards, [this](const FlipboardComponent* flipboard) { return !IsOnBoard(flipboard); });

    const int firstNewGroup = Count(m_groups);
    for (FlipboardComponent* origin : flipboards) {
        if (!origin->IsOrigin()) continue;
        // Origin and mirror are matched by group id. An origin without a mirror forms no group,
        // and its cells do not flip.
        const auto mirror = std::ranges::find_if(flipboards, [origin](const FlipboardComponent* other) {
            return other->IsMirror() && !other->IsOrigin() && other->FlipboardGroupID() == origin->FlipboardGroupID();
        });
        if (mirror != flipboards.end()) m_groups.push_back({{origin}, {*mirror}});
    }
    // Runs over the older groups as well, so that new cells with the id of a group still on the
    // board join it.
    for (Group& group : m_groups) AddCells(group, flipboards);
    for (int i = firstNewGroup; i < Count(m_groups); ++i) AssignVisualGroup(m_groups[i], i);
    // The new mirror cells have registered themselves, but have their places already.
    m_flipboards.clear();
}

void FlipboardControl::AddCells(Group& group, const std::vector<FlipboardComponent*>& flipboards) {
    const int groupId = group.cells.front()->FlipboardGroupID();
    for (FlipboardComponent* flipboard : flipboards) {
        // Both origins are left out, as they already stand at index 0, and so are mirrors, which
        // AddMirror supplies.
        if (flipboard->FlipboardGroupID() == groupId && !flipboard->IsOrigin() && !flipboard->IsMirror())
            AddMirror(group, flipboard);
    }
}

// A cell whose image would lie off the playing field does not flip.
void FlipboardControl::AddMirror(Group& group, FlipboardComponent* extent) {
    GridControl& gridControl = m_gamelogic.GridControl();
    const FlipboardComponent* mirrorOrigin = group.mirrors.front();
    // A flipped axis turns the sign of the offset from the origin. With the origin at (2, 3), a
    // cell at (3, 5) and a mirror origin at (8, 3) that flips X, the offset (1, 2) becomes (-1, 2)
    // and the image lies at (7, 5).
    const Point reflection = {mirrorOrigin->FlipX() ? -1 : 1, mirrorOrigin->FlipY() ? -1 : 1};
    const Point offset = extent->Parent()->Position() - group.cells.front()->Parent()->Position();
    const Point position = mirrorOrigin->Parent()->Position() + offset * reflection;
    if (!gridControl.Grid().Exists(position)) return;

    LayerInstance* layer = gridControl.CreateLayer(gridControl.Grid().Get(position), LayerType::FlipboardMirror);
    auto* mirror = layer->GetComponent<FlipboardComponent>();
    DebugUtil::AssertTrue(mirror, "FlipboardMirror has no flipboard component");
    // Both lists grow together, and only after the test for the playing field, which keeps the
    // indices matched.
    group.cells.push_back(extent);
    group.mirrors.push_back(mirror);
    gridControl.LayerCreated(layer, position, false);
}

void FlipboardControl::AssignVisualGroup(const Group& group, int index) {
    PrimitiveHashtable config;
    config.SetInt("groupIndex", index);
    const auto send = [&](const FlipboardComponent* flipboard) {
        m_gamelogic.GridActionHandler().SetConfig(flipboard->Parent()->Id(), config);
        m_gamelogic.GridActionHandler().EndAction();
    };
    // The two origins are sent before the other cells. Both sides get the same index, the group's
    // place in m_groups.
    send(group.cells.front());
    send(group.mirrors.front());
    std::for_each(group.cells.begin() + 1, group.cells.end(), send);
    std::for_each(group.mirrors.begin() + 1, group.mirrors.end(), send);
}

void FlipboardControl::Flip() {
    m_gamelogic.GridActionHandler().GroupActions();
    for (const Group& group : m_groups) {
        for (int i = 0; i < Count(group.cells); ++i) {
            // A pair is skipped as a whole when either side has left the board.
            if (!IsOnBoard(group.cells[i]) || !IsOnBoard(group.mirrors[i])) continue;
            FlipCells(group.cells[i]->Parent()->Cell(), group.mirrors[i]->Parent()->Cell());
            FlipEffect(group.cells[i]);
            FlipEffect(group.mirrors[i]);
        }
    }
    // Fired before the EndAction that closes the group opened at the top.
    m_gamelogic.EventManager().Fire(EventType::Flipped);
    m_gamelogic.GridActionHandler().EndAction();
}

void FlipboardControl::FlipCells(Cell* first, Cell* second) {
    // Tiles trade places only if both may move: a line blocker or a piece of its line on one side
    // holds the tile opposite as well. The layers below are flipped in either case.
    if ((first->Tile() || second->Tile()) && CanFlipTile(first->Tile()) && CanFlipTile(second->Tile())) {
        // FlipTiles needs a tile in its first cell. Exchanging the two cells is harmless, as the
        // rest treats both sides alike.
        if (!first->Tile()) std::swap(first, second);
        FlipTiles(first, second);
    }
    // Both lists are copied before any layer moves. Otherwise the second call would find the
    // layers that have just arrived and carry them back.
    const std::vector<LayerInstance*> firstLayers = first->Layers();
    const std::vector<LayerInstance*> secondLayers = second->Layers();
    FlipLayers(firstLayers, first, second);
    FlipLayers(secondLayers, second, first);
}

void FlipboardControl::FlipTiles(Cell* from, Cell* to) {
    TileInstance* tile = from->Tile();
    tile->Swap(to, true);
    ReportSwap(m_gamelogic, tile, from);
    ReportFlip(m_gamelogic.GridActionHandler(), tile, from);
    // After the swap this is the tile that came from the other cell, or null if that cell was
    // empty, so its flip starts at the other cell.
    if (from->Tile()) ReportFlip(m_gamelogic.GridActionHandler(), from->Tile(), to);
}

void FlipboardControl::FlipLayers(const std::vector<LayerInstance*>& layers, const Cell* from, Cell* to) {
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Must be asked before MoveTo, because the answer for a wall depends on where it stands
        // now.
        if (!CanFlip(*layer)) continue;
        (*layer)->MoveTo(to);
        handler.LayerMoved((*layer)->Id(), to->Position());
        handler.EndAction();
        ReportFlip(handler, *layer, from);
    }
}

void FlipboardControl::FlipEffect(const FlipboardComponent* flipboard) {
    m_gamelogic.GridActionHandler().FlipBoard(flipboard->Parent()->Id());
    m_gamelogic.GridActionHandler().EndAction();
}

// A wall flips only when it stands inside the flipboard, not on its rim.
bool FlipboardControl::CanFlip(const LayerInstance* layer) const {
    const Grid& grid = m_gamelogic.GridControl().Grid();
    switch (layer->Type()) {
        // The wall lies between its cell and the one below. On a flipboard covering rows 2 to 4, a
        // wall in row 3 finds row 2 and flips, while one in row 2 finds row 1 outside and stays.
        case LayerType::ThreadWallHzBottom: return IsFlipboardCell(grid.Get(layer->X(), layer->Y() - 1));
        case LayerType::ThreadWallVtLeft: return IsFlipboardCell(grid.Get(layer->X() - 1, layer->Y()));
        case LayerType::Detector:
        case LayerType::ElevatorTarget:
        case LayerType::ElevatorTargetThunder:
        case LayerType::Flipboard:
        case LayerType::FlipboardMirror: return false;
        default: return !Blinders::IsBlinder(layer->Type());
    }
}

}  // namespace quillby::rules
