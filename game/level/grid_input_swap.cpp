/*
 * Shows a swap by moving tile views, and then has the session make it. StartSwap notes the
 * displaced slots in m_moved, and the gestures take a non-empty m_moved to mean that a swap is on
 * show. The commit routine waits for the tiles to arrive, checks the slots again, and either
 * passes the move to the rules or sends the tiles back. Until then the rules have changed nothing,
 * which is why a swap can be dropped by returning the views alone.
 */
#include <ranges>

#include "game/audio/audio_wrapper.h"
#include "game/board_view/board_time.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/feature_visuals.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// The tile that the player holds passes in front of the other, and swells on the way.
constexpr float SWAPPED_Z = -6;
constexpr int SWAPPED_SORTING_ORDER = 20000;
// The peak, reached halfway; the tile is back to normal size on arrival.
constexpr float SWAPPED_SCALE = 1.75f;

// A share of the way to the neighbour: with cells 100 apart, the tile is pushed 25.
constexpr float NUDGE_SHARE = 0.25f;
constexpr float NUDGE_DURATION = 0.2f;

// Null for anything but a booster, so callers test the result before reading a flag.
const TileObjectConfig* BoosterConfigOf(Ref<TileView> tile) {
    return tile.Is<BoosterView>() ? tile->GridView()->GetConfig(tile->TileType()) : nullptr;
}

bool CanTriggerCombo(Ref<TileView> tile) {
    const TileObjectConfig* config = BoosterConfigOf(tile);
    return config && config->canTriggerCombo;
}

bool CanTriggerBySwap(Ref<TileView> tile) {
    const TileObjectConfig* config = BoosterConfigOf(tile);
    return config && (config->canTriggerBySwap || config->canTriggerByGroupedSwap);
}

}  // namespace

// Clearing m_moved leaves the tiles displaced, but keeps the late update and the next press from
// treating this as a player's swap to be taken back. An end further off in line shows a swap with
// the nearest neighbour: (2, 2) to (5, 2) moves (3, 2).
Routine GridInput::VisualizeSwap(Point start, Point end) {
    InitTouch(start);
    const Routine swap = StartSwap(GetCrossPosition(end));
    m_moved.clear();
    return swap;
}

Routine GridInput::StartSwap(CrossPosition slot) {
    // The neighbour goes last, since CoCommitMove reads it with back().
    m_moved = {CrossPosition::Center, slot};
    const Routine swap = ShowMove({{slot, CrossPosition::Center}, {CrossPosition::Center, slot}}, false);
    // Highlights follow ShowMove, which clears the earlier ones.
    HighlightMatches(Center().position, Slot(slot).position);
    if (m_allowCancel) HighlightSwappingBooster(slot);
    return swap;
}

void GridInput::CancelMove(bool immediate) {
    GridMove back;
    // A slot sent to its own place marks a return for ShowTranslation. The slots still hold the
    // original positions, so that place is where the tile came from.
    for (const CrossPosition slot : std::exchange(m_moved, {})) back.push_back({slot, slot});
    ShowMove(back, immediate);
}

Routine GridInput::ShowMove(const GridMove& move, bool immediate) {
    AudioWrapper::Instance()->PostEvent("sfx/gameplay/tile_swap");
    ClearBoosterHighlight();
    // The held tile keeps its glow, as it stays in hand when one swap gives way to another.
    ClearMatchHighlight(Center().id);
    for (const Translation translation : move) ShowTranslation(translation, immediate);

    m_swap.Stop();
    // An empty callback serves as a timer on the same clock as the tweens. It also runs after an
    // immediate move, so presses wait out m_swapDuration then too.
    m_swap = Invoke(this, {}, m_swapDuration, GridClock());
    return m_swap;
}

void GridInput::ShowTranslation(Translation translation, bool immediate) {
    const Ref<TileView> tile = ViewOf(translation.target);
    if (!tile) return;
    const Ref<Transform> transform = tile->GetTransform();
    const bool isReturning = translation.target == translation.moveTo;
    Vec3 destination = m_gridView->PointToPosition(Slot(translation.moveTo).position);

    // A pulse cut short could leave the tile swollen and in front, so scale and sorting are reset
    // before anything new starts.
    Tween::Cancel(tile);
    transform->SetLocalScale(1);
    tile->SetSortingOrder(0);
    if (immediate) {
        transform->SetLocalPosition(destination);
        return;
    }

    if (translation.target == CrossPosition::Center) {
        tile->SetSortingOrder(SWAPPED_SORTING_ORDER);
        transform->SetLocalPosition(transform->LocalPosition().WithZ(SWAPPED_Z));
        // Two legs of half the duration: at 0.2 seconds, the tile grows for 0.1 and shrinks for
        // 0.1.
        const TweenHandle pulse =
            Tween::Scale(tile, SWAPPED_SCALE, m_swapDuration / 2).Ease(Ease::InOutSine).PingPong(2).Clock(GridClock());
        if (isReturning) pulse.OnComplete([tile] { tile->SetSortingOrder(0); });
        // On the way out the tile stays in front after landing. On the way back it takes the depth
        // of its cell, and its sorting order falls once the pulse ends.
        if (!isReturning) destination.z = SWAPPED_Z;
    } else if (!isReturning && CombinesWithCenter(tile)) {
        AudioWrapper::Instance()->PostEvent("sfx/gameplay/special_combine");
        return;
    }
    Tween::MoveLocal(tile, destination, m_swapDuration).Clock(GridClock());
}

// Such a booster stays where it is, and the held one moves onto it.
bool GridInput::CombinesWithCenter(Ref<TileView> tile) const {
    return m_inputType == InputType::Normal && CanTriggerCombo(tile) && CanTriggerCombo(ViewOf(CrossPosition::Center));
}

void GridInput::HighlightMatches(Point source, Point target) {
    m_highlightedMatches = m_game->GetPotentialSwapMatches(source, target);
    for (const int id : m_highlightedMatches | std::views::join) {
        if (id != Center().id) StartGlow(m_gridView->GetGridObjectView<TileView>(id));
    }

    const int rotatedId = m_game->GetPotentialSwapRotatedBooster(source, target);
    // A booster that is already rotated isn't recorded, so ClearMatchHighlight turns back only
    // what was turned here.
    if (const auto booster = m_gridView->GetGridObjectView<BoosterView>(rotatedId); booster && !booster->IsRotated()) {
        booster->SetRotated(true);
        m_rotatedBoosterId = rotatedId;
    }
}

// The tile with sourceId keeps its glow. The default of -1 spares none of the matched tiles.
void GridInput::ClearMatchHighlight(int sourceId) {
    if (const auto booster = m_gridView->GetGridObjectView<BoosterView>(std::exchange(m_rotatedBoosterId, 0))) {
        booster->SetRotated(false);
    }
    const std::vector<std::vector<int>> matches = std::exchange(m_highlightedMatches, {});
    for (const int id : matches | std::views::join) {
        if (id != sourceId) StopGlow(m_gridView->GetGridObjectView<TileView>(id));
    }
}

// While a swap can still be taken back, the cells that its booster would hit are marked.
void GridInput::HighlightSwappingBooster(CrossPosition slot) {
    // The held booster takes precedence if both tiles are boosters.
    const bool holdsBooster = CanTriggerBySwap(ViewOf(CrossPosition::Center));
    const Ref<TileView> booster = ViewOf(holdsBooster ? CrossPosition::Center : slot);
    if (!CanTriggerBySwap(booster) || m_game->GetBoosterType(booster->id) == BoosterType::Butterfly) return;

    // The booster is judged where the swap puts it. With the centre at (2, 2) and the slot at (3,
    // 2), a held booster hits from (3, 2) and the neighbour's from (2, 2).
    const Point swapPoint = Slot(holdsBooster ? slot : CrossPosition::Center).position;
    m_boosterHighlightedPoints = m_game->GetBoosterAffectedCells(booster->id, swapPoint.x, swapPoint.y);
    for (const Point cell : m_boosterHighlightedPoints) {
        m_gridView->SetCellSelected(cell.x, cell.y, true, CellView::SelectionSprite::Effect);
    }
}

void GridInput::ClearBoosterHighlight() {
    for (const Point cell : std::exchange(m_boosterHighlightedPoints, {})) {
        m_gridView->SetCellSelected(cell.x, cell.y, false, CellView::SelectionSprite::Effect);
    }
}

// The board has got to the swap that is on show before the player has.
void GridInput::TileLocked(int id) {
    // Locks that arrive while our own swap is being made belong to it, and must not undo it.
    if (m_isCommittingMove || m_moved.empty()) return;
    const auto matched = m_highlightedMatches | std::views::join;
    const bool isSwapped = std::ranges::any_of(m_moved, [&](CrossPosition slot) { return Slot(slot).id == id; });
    // A highlighted match counts as well as the two swapped tiles, since the swap on show was
    // promising that match.
    if (isSwapped || std::ranges::find(matched, id) != matched.end()) AbortTouch();
}

void GridInput::StartGlow(Ref<TileView> tile) {
    if (tile) RunGameRoutine(tile, tile->CoStartGlow());
}

void GridInput::StopGlow(Ref<TileView> tile) {
    if (tile) RunGameRoutine(tile, tile->CoStopGlow());
}

// A booster that a tap sets off glows on until it goes. Any other piece stops glowing once it is let go of.
bool GridInput::SkipGlow(Ref<TileView> tile) const {
    // Without tap-to-activate, boosters stop glowing like any other tile.
    if (!m_tapToActivate || !tile) return false;
    switch (tile->TileType()) {
        case TileType::BoosterBomb:
        case TileType::BoosterLightning:
        case TileType::BoosterLineCleanerHorizontal:
        case TileType::BoosterLineCleanerVertical:
        case TileType::BoosterButterfly: return true;
        default: return false;
    }
}

// The way back hangs on the first tween, so that a swap or a fall that takes the tile over cancels both.
void GridInput::Nudge(CrossPosition slot) {
    // The held tile is pushed against the neighbour that refuses it; the neighbour stays still.
    const Ref<TileView> tile = ViewOf(CrossPosition::Center);
    Tween::Cancel(tile);
    StopGlow(tile);

    const Vec3 from = m_gridView->PointToPosition(Center().position);
    const Vec3 pushed = Lerp(from, m_gridView->PointToPosition(Slot(slot).position), NUDGE_SHARE);
    if (const Ref<LayerView> wall = m_gridView->GetWallBetween(Center().position, Slot(slot).position)) {
        // True for a push to the right or up, false for left or down.
        if (const auto thread = wall->GetVisual<INudgeVisuals>()) thread->Nudge(from.x < pushed.x || from.y < pushed.y);
    }

    const auto moveTo = [tile](Vec3 position) {
        return Tween::MoveLocal(tile, position, NUDGE_DURATION).Ease(Ease::OutBack).Clock(GridClock());
    };
    // Captured by copy, because the callback runs after this method has returned.
    moveTo(pushed).OnComplete([=] { moveTo(from); });
}

void GridInput::StartCommit() {
    // The handle lets AbortTouch stop the commit and IsSwapping hold off new input.
    m_commit = RunGameRoutine(this, CoCommitMove());
}

Steps GridInput::CoCommitMove() {
    // The rules are asked once the swap has been seen in full. Until then AbortTouch can still
    // call it off.
    co_yield Co::WaitOrContinue(m_swap);
    const Ref<TileView> held = ViewOf(CrossPosition::Center);
    if (!SkipGlow(held)) StopGlow(held);
    ClearBoosterHighlight();

    const Point from = Center().position;
    // A displaced pair is swapped, a drag that ended back at the centre is reported as cancelled,
    // and a plain release may set the tile off.
    if (!m_moved.empty()) {
        CommitSwap(m_moved.back());
    } else if (m_startedSwap) {
        EventManager::Fire<GameEvents::Ingame::SwapCanceled>();
    } else if (m_inputType == InputType::Normal && CanMakeMove() && m_game->CanTriggerTile(from)) {
        m_game->TriggerTile(from);
    }
    m_startedSwap = false;
}

bool GridInput::CanMakeMove() const {
    return m_game->CanTakeCommand() && m_game->HasMoves();
}

void GridInput::CommitSwap(CrossPosition slot) {
    StopGlow(ViewOf(slot));
    // The rules may have stepped in this very frame.
    for (const CrossPosition moved : m_moved) UpdateSlot(moved);

    // Covers just the call into the session, during which TileLocked and SetInputType must leave
    // the shown swap alone.
    m_isCommittingMove = true;
    const bool isMade = Center().movable && Slot(slot).movable && TryMakeSwap(Center().position, Slot(slot).position);
    m_isCommittingMove = false;
    if (isMade) {
        // The tiles already stand where the rules now have them, so the record is dropped without
        // moving anything.
        m_moved.clear();
        return;
    }

    // A refused swap leaves the rules unchanged, so sending the views home is enough to match them
    // again.
    m_game->CountCancelledActivation();
    StopGlow(ViewOf(CrossPosition::Center));
    CancelMove(false);
    EventManager::Fire<GameEvents::Ingame::SwapCanceled>();
}

bool GridInput::TryMakeSwap(Point from, Point target) {
    if (m_inputType == InputType::PowerUpSwap) {
        StopGlow(ViewOf(CrossPosition::Center));
        // A power-up swap skips CanMakeMove and IsValidMove; the session's answer alone decides.
        if (!m_game->PowerUpTargeted(from, target)) return false;
        ClearMatchHighlight();
        AudioWrapper::Instance()->PostEvent("sfx/boosters/booster_glove_activate");
        return true;
    }
    if (!CanMakeMove() || !m_game->IsValidMove(from, target)) return false;

    m_game->CountMatchableActivation(m_isTapActivation);
    // The highlights are forgotten, not cleared: the matched tiles glow on and the rotated booster
    // stays turned as the move takes them over. ClearMatchHighlight would undo both.
    m_highlightedMatches.clear();
    m_rotatedBoosterId = 0;
    m_game->Move(from, target);
    return true;
}

}  // namespace quillby::game
