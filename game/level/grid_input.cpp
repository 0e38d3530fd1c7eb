/*
 * Follows one pointer over the board and works out whether it swaps, taps or aims a power-up. A
 * press records a cross of slots around the cell, a drag picks the slot to swap with, and the
 * release commits, taps or fires at the target. While a touch lasts or a swap is on show, the late
 * update asks the rules about the slots again and takes the swap back if one of its tiles can no
 * longer move. Init has to come before pointer events, since the gestures call the session and the
 * action handler it stores.
 */
#include "game/level/grid_input.h"

#include "engine/ui/events/event_system.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/services/game_events.h"
#include "shared/config/client/client_configuration.h"

// The cross and the gestures. Showing and making a swap are in grid_input_swap.cpp.
namespace quillby::game {
namespace {

using CrossPosition = GridInput::CrossPosition;

// A move may start during a cascade, but not one that the views are this far behind on.
constexpr int MAX_UPCOMING_CASCADE_STEPS = 6;
// Counted in cells as a Manhattan distance from the pressed cell, so a pointer 3 across and 4 up
// already cancels. It matters only with m_allowCancel.
constexpr int CANCEL_DISTANCE = 7;
// Far off any board, and safe to add to.
constexpr float FARTHEST_CELL = 1e6f;

// The y axis points up, as it does for drags. None has no entry, so its slot keeps movable ==
// false and DragTowards can take it as a refusal.
constexpr std::array<std::pair<CrossPosition, Point>, 4> NEIGHBOURS = {{{CrossPosition::Top, {0, 1}},
                                                                        {CrossPosition::Bottom, {0, -1}},
                                                                        {CrossPosition::Left, {-1, 0}},
                                                                        {CrossPosition::Right, {1, 0}}}};

// The longer axis decides: (-0.8, 0.3) gives Left. A tie goes to the vertical, so (0.6, 0.6) gives
// Top.
CrossPosition GetRelativeCrossPosition(Vec2 drag) {
    if (drag == Vec2::ZERO) return CrossPosition::None;
    if (std::abs(drag.x) > std::abs(drag.y)) return drag.x > 0 ? CrossPosition::Right : CrossPosition::Left;
    return drag.y > 0 ? CrossPosition::Top : CrossPosition::Bottom;
}

// Cell centres lie on whole numbers, so half is added before rounding down: 2.4 gives 2, 2.5 gives
// 3 and -0.6 gives -1. Clamping first keeps the value within the range of an int, and NaN or
// infinity becomes a cell far off the board.
int NearestCell(float cells) {
    return FloorToInt(std::isfinite(cells) ? Clamp(cells + 0.5f, -FARTHEST_CELL, FARTHEST_CELL) : -FARTHEST_CELL);
}

}  // namespace

COMPONENT(GridInput);

void GridInput::Describe(Fields<GridInput>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_allowCancel);
    FIELD(m_dragThreshold);
    FIELD(m_swapDuration);
}

// The collider starts switched off, so the board waits for SetInputEnabled before it takes a
// press.
void GridInput::OnAwake() {
    m_collider = GetOrAddComponent<BoxCollider>();
    m_collider->SetEnabled(false);
    m_gridView = GetComponent<GridView>();
    m_gridView->OnTileLocked.Add(this, &GridInput::TileLocked);
}

// Registering comes last because OnLateUpdate uses m_game without a check.
void GridInput::Init() {
    const Ref<GameScene> scene = GameScene::Instance();
    m_game = scene->GameStateManager();
    m_actionHandler = scene->GameActionHandler();
    m_tapToActivate = GameData::Get()->GetClientConfiguration()->tapToActivate;
    m_movableTiles = {};
    m_highlightedMatches.clear();
    RegisterLateUpdate();
}

// This switches the collider alone. A touch under way and a swap on show are left as they are.
void GridInput::SetInputEnabled(bool enabled) {
    m_collider->SetEnabled(enabled);
}

bool GridInput::IsInputEnabled() const {
    return m_collider->IsEnabled();
}

// m_isCommittingMove is set just while TryMakeSwap runs. If the type changes during that call,
// aborting would put back the tiles of the very swap being made.
void GridInput::SetInputType(InputType type) {
    m_inputType = type;
    DeselectCell();
    if (!m_isCommittingMove) AbortTouch();
}

Point GridInput::PointerToGridCoordinates(Vec2 screenPoint) const {
    return WorldPositionToGridCoordinates(Camera::ViewOf(nullptr).ScreenToWorldPoint(screenPoint));
}

Point GridInput::WorldPositionToGridCoordinates(Vec3 worldPoint) const {
    return GridPositionToGridCoordinates(GetTransform()->InverseTransformPoint(worldPoint));
}

Point GridInput::GridPositionToGridCoordinates(Vec3 localPoint) const {
    return {NearestCell(localPoint.x / m_gridView->CellSize()), NearestCell(localPoint.y / m_gridView->CellSize())};
}

// Both points are taken through the same view and subtracted, then converted as a vector, so the
// grid's own position drops out. With cells 100 wide, a drag of 60 local units gives 0.6.
Vec2 GridInput::PointerDragDistanceRelativeToGrid(Vec2 from, Vec2 to) const {
    const View view = Camera::ViewOf(nullptr);
    const Vec3 drag = view.ScreenToWorldPoint(to) - view.ScreenToWorldPoint(from);
    return GetTransform()->InverseTransformVector(drag).XY() / m_gridView->CellSize();
}

// It covers the screen, wherever the camera has slid and whatever shape the window has.
void GridInput::FitCollider() {
    const View view = Camera::ViewOf(nullptr);
    // The centre is converted as a point and the size as a vector: the grid's position has to
    // shift the first and not the second.
    m_collider->SetOffset(GetTransform()->InverseTransformPoint(view.center).XY());
    m_collider->SetSize(GetTransform()->InverseTransformVector(view.WorldSize()).XY());
}

// Null for an empty slot, so callers must expect a slot that can be moved and yet has no view.
Ref<TileView> GridInput::ViewOf(CrossPosition slot) const {
    return Slot(slot).id > 0 ? m_gridView->GetGridObjectView<TileView>(Slot(slot).id) : nullptr;
}

// A cell further off in a straight line counts as the neighbour on that side.
CrossPosition GridInput::GetCrossPosition(Point cell) const {
    // Measured from the centre slot, which must be filled in first. From (2, 2), the cell (5, 2)
    // counts as Right, while (3, 3) is None.
    const Point offset = cell - Slot(CrossPosition::Center).position;
    if (offset == Point()) return CrossPosition::Center;
    return offset.x != 0 && offset.y != 0 ? CrossPosition::None : GetRelativeCrossPosition({offset.x, offset.y});
}

// The centre goes first because UpdateSlot judges each neighbour against its position. For
// PowerUpTap the neighbours keep their defaults. Clearing m_moved moves no view, so a swap that
// should be undone needs CancelMove beforehand.
void GridInput::InitTouch(Point center) {
    m_movableTiles = {};
    InitSlot(CrossPosition::Center, center);
    if (m_inputType != InputType::PowerUpTap) {
        for (const auto& [slot, offset] : NEIGHBOURS) InitSlot(slot, center + offset);
    }
    m_currentDragGridCoordinate = center;
    m_moved.clear();
}

// The id comes from the rules, not from the views, and is kept for the whole touch. CanMove
// compares it later to notice that another tile has taken the cell.
void GridInput::InitSlot(CrossPosition slot, Point cell) {
    Slot(slot) = {.id = m_game->GetTileId(cell), .position = cell};
    UpdateSlot(slot);
}

void GridInput::UpdateSlot(CrossPosition slot) {
    TilePosition& tile = Slot(slot);
    const Point center = Center().position;
    const bool isCenter = slot == CrossPosition::Center;
    // The centre is asked whether a move may start there, a neighbour whether the pair may be
    // swapped. A neighbour can be nudged only when it can't be moved.
    tile.movable = CanMove(tile.id, tile.position) &&
                   (isCenter ? m_game->CanStartMove(center.x, center.y) : m_game->CanMove(center, tile.position));
    tile.nudgable = !isCenter && !tile.movable && m_game->CanNudge(center, tile.position);
}

// The rules are ahead of the views. A cell can be played when both hold the same, and nothing is on its way to it.
bool GridInput::CanMove(int id, Point position) const {
    if (m_actionHandler->HasUpcomingBoosterHits() || m_actionHandler->HasUpcomingPowerUpActivations() ||
        m_actionHandler->UpcomingCascadeSteps() > MAX_UPCOMING_CASCADE_STEPS) {
        return false;
    }
    // A slot goes stale as soon as the rules hold another id at its cell.
    if (m_gridView->LockedTiles().contains(id) || m_game->GetTileId(position) != id) return false;
    // An empty cell can be swapped into once no uncollected tile view remains there.
    if (id < 1) return !m_gridView->GetGridObjectView<TileView>(position, std::not_fn(&TileView::IsCollected));

    const Ref<TileView> view = m_gridView->GetGridObjectView<TileView>(id);
    return view && view->Position() == position;
}

bool GridInput::IsMoved(CrossPosition slot) const {
    return std::ranges::find(m_moved, slot) != m_moved.end();
}

void GridInput::OnLateUpdate() {
    FitCollider();
    // A selected cell alone needs no refresh, since TryCommitTap fills the cross anew.
    if (!m_game->Initialized() || m_game->IsRunningInputs() || (!IsTouching() && m_moved.empty())) return;

    UpdateSlot(CrossPosition::Center);
    for (const auto& [slot, offset] : NEIGHBOURS) UpdateSlot(slot);
    // Only displaced slots count here; OnDrag deals with a centre lost before any swap. This also
    // covers a commit still waiting for its tiles to arrive, which AbortTouch then stops.
    const auto overtaken = std::ranges::find_if(m_moved, [&](CrossPosition slot) { return !Slot(slot).movable; });
    if (overtaken != m_moved.end()) {
        Log::Warning("Canceling move due to: {}", Slot(*overtaken).position.ToString());
        AbortTouch();
    }
}

void GridInput::OnPointerDown(PointerEvent& event) {
    if (IsSwapping() || IsTouching()) return;
    // A swap left on show without a touch uses up this press: it is put back, and the next press
    // starts afresh.
    if (!m_moved.empty()) {
        CancelMove(false);
        return;
    }

    const Point cell = PointerToGridCoordinates(event.pressPosition);
    m_activeTouchEventId = event.id;
    m_startedSwap = false;
    m_hasAnnouncedSwap = false;
    InitTouch(cell);
    if (m_inputType == InputType::PowerUpTap) {
        AimPowerUp(cell);
    } else if (Center().movable) {
        StartGlow(ViewOf(CrossPosition::Center));
    } else {
        // Without a touch id, the later drags and the release of this pointer are ignored.
        EndTouch();
    }
}

void GridInput::OnDrag(PointerEvent& event) {
    if (!IsTouchingWith(event.id) || IsSwapping()) return;
    const Point cell = PointerToGridCoordinates(event.position);
    const Vec2 drag = PointerDragDistanceRelativeToGrid(event.pressPosition, event.position);
    // Measured in cells from the press point. Pressed 0.4 left of a cell's centre and moved 0.6
    // right, the pointer is still in the same cell, yet this counts as a drag to the right. A
    // threshold of zero or less leaves only the change of cell.
    const bool isDragged = m_dragThreshold > 0 && std::max(std::abs(drag.x), std::abs(drag.y)) > m_dragThreshold;
    if (cell == m_currentDragGridCoordinate && !isDragged) return;

    if (m_inputType == InputType::PowerUpTap) {
        AimPowerUp(cell);
        return;
    }
    if (!Center().movable) {
        AbortTouch();
        return;
    }

    m_currentDragGridCoordinate = cell;
    DeselectCell();
    const int distance = Point::ManhattanDistance(Center().position, cell);
    // Keeps the release from counting as a tap, even if the pointer returns to the centre.
    // DragTowards clears it again when the slot refuses.
    if (distance > 0 || isDragged) m_startedSwap = true;
    if (m_allowCancel && distance >= CANCEL_DISTANCE) {
        CancelMove(false);
    } else {
        // Past the threshold the direction comes from the press point, so even a diagonal cell
        // yields a side. Below it the cell decides, and a diagonal gives None.
        DragTowards(isDragged ? GetRelativeCrossPosition(drag) : GetCrossPosition(cell));
    }
}

void GridInput::DragTowards(CrossPosition slot) {
    if (!Slot(slot).movable) {
        // One nudge per touch, as drag events keep coming while the pointer pushes the same way.
        // EndTouch rearms it.
        if (Slot(slot).nudgable && !std::exchange(m_nudged, true)) Nudge(slot);
        m_startedSwap = false;
        return;
    }
    // The centre is in m_moved during every swap on show, so it is let through here: dragging back
    // to it must cancel the swap.
    if (slot != CrossPosition::Center && IsMoved(slot)) return;

    // Another swap is on show. The next drag starts the new one.
    if (!m_moved.empty()) {
        CancelMove(false);
        return;
    }
    if (slot == CrossPosition::Center) return;

    // Announced once per touch, even if the player goes from one neighbour to another.
    if (!std::exchange(m_hasAnnouncedSwap, true)) EventManager::Fire<GameEvents::Ingame::SwapStarted>();
    StartSwap(slot);
    if (m_allowCancel) return;
    m_isTapActivation = false;
    // The touch ends before the commit, so the rest of this drag can't alter a swap that is
    // already being made.
    EndTouch();
    StartCommit();
}

void GridInput::OnPointerUp(PointerEvent& event) {
    if (!IsTouchingWith(event.id)) return;
    // Ending the touch leaves the cross and m_moved intact, and the branches below still read
    // them.
    EndTouch();
    if (m_inputType == InputType::PowerUpTap) {
        ReleasePowerUp(PointerToGridCoordinates(event.position));
    } else if (m_allowCancel) {
        StartCommit();
    } else if (m_startedSwap) {
        StopGlow(ViewOf(CrossPosition::Center));
    } else {
        Tap(Center().position);
    }
}

void GridInput::EndTouch() {
    m_activeTouchEventId.reset();
    m_nudged = false;
}

// Puts back at once whatever the touch has moved or lit.
void GridInput::AbortTouch() {
    if (!IsTouching() && m_moved.empty()) return;
    // The commit stops first, or it could go on to make the swap that is being put back.
    m_commit.Stop();
    ClearMatchHighlight();
    StopGlow(ViewOf(CrossPosition::Center));
    if (!m_moved.empty()) CancelMove(true);
    if (std::exchange(m_hasAnnouncedSwap, false)) EventManager::Fire<GameEvents::Ingame::SwapCanceled>();
    EndTouch();
}

// A tap on the selected cell sets its tile off, one beside it swaps the two, and any other selects.
void GridInput::Tap(Point cell) {
    // With tap-to-activate, a first tap selects and, if the tile can be triggered, falls through
    // to TryCommitTap on the same cell. One tap thus sets it off.
    if (m_tapToActivate && !m_tapSelectedCellCoordinate) {
        TrySelect(cell);
        // Anything but a booster stays selected, for a second tap to swap it.
        if (!m_game->CanTriggerTile(cell)) return;
    }
    // TryCommitTap reads the selection, so it must run before DeselectCell. With (2, 3) selected,
    // a tap on (3, 3) tries the swap, while one on (4, 3) moves the selection there.
    const bool isCommitted = TryCommitTap(cell);
    DeselectCell();
    if (!isCommitted) TrySelect(cell);
}

bool GridInput::TryCommitTap(Point cell) {
    if (!m_tapSelectedCellCoordinate || Point::ManhattanDistance(*m_tapSelectedCellCoordinate, cell) > 1) return false;
    // The cross may be centred on the tapped cell, so it is built again around the selected one.
    // At a distance of 0 or 1 the slot can't be None.
    InitTouch(*m_tapSelectedCellCoordinate);
    const CrossPosition slot = GetCrossPosition(cell);
    if (!Center().movable || !Slot(slot).movable) return false;

    if (slot != CrossPosition::Center) StartSwap(slot);
    m_isTapActivation = true;
    StartCommit();
    return true;
}

void GridInput::TrySelect(Point cell) {
    InitTouch(cell);
    if (Center().movable) SelectCell(cell);
}

void GridInput::AimPowerUp(Point cell) {
    // The old mark goes first, because SelectCell overwrites the one record of which cell is
    // marked.
    DeselectCell();
    SelectCell(cell);
    InitTouch(cell);
}

void GridInput::ReleasePowerUp(Point cell) {
    DeselectCell();
    if (m_game->PowerUpTargeted(cell)) return;
    const Ref<CellView> cellView = m_gridView->GetCellView(cell);
    // A target refused on an existing cell raises no event; the player can simply aim again.
    if (!cellView || !cellView->Exists()) EventManager::Fire<GameEvents::Ingame::PowerUpClickedOutsideGrid>();
}

void GridInput::SelectCell(Point cell) {
    m_tapSelectedCellCoordinate = cell;
    m_gridView->SetCellSelected(cell.x, cell.y, true, CellView::SelectionSprite::Target);
}

void GridInput::DeselectCell() {
    const std::optional<Point> cell = std::exchange(m_tapSelectedCellCoordinate, std::nullopt);
    if (!cell) return;
    const Ref<TileView> tile = m_gridView->GetGridObjectView<TileView>(*cell);
    // The view is looked up by cell, so it may be null or a different tile from the one selected.
    if (!SkipGlow(tile)) StopGlow(tile);
    m_gridView->SetCellSelected(cell->x, cell->y, false, CellView::SelectionSprite::Target);
}

}  // namespace quillby::game
