#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/ui/events/pointer_event.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class BoosterView;
class GameActionHandler;
class GameStateManager;
class GridView;
class TileView;

// Turns one pointer on the board into swaps, taps and the targets of power-ups. It sits beside the board view, with a
// collider. While the pointer is down it keeps a cross of five slots around the pressed cell, shows the swap on the
// tiles' views, and only then asks the session to make the move.
class GridInput : public Behaviour, public IPointerHandler, public IDragHandler {
public:
    enum class CrossPosition { None, Center, Left, Right, Top, Bottom };
    enum class InputType { Normal, PowerUpTap, PowerUpSwap };

    static void Describe(Fields<GridInput>& fields);

    // Once the level's rules exist.
    void Init();

    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const;
    // Also drops the selection and a swap that is being shown.
    void SetInputType(InputType type);
    bool TapToActivate() const { return m_tapToActivate; }
    void SetTapToActivate(bool tapToActivate) { m_tapToActivate = tapToActivate; }
    bool IsTouching() const { return m_activeTouchEventId.has_value(); }

    // Shows a swap without making it.
    Routine VisualizeSwap(Point start, Point end);
    void ClearBoosterHighlight();

    // The cell may lie off the board.
    Point PointerToGridCoordinates(Vec2 screenPoint) const;
    Point WorldPositionToGridCoordinates(Vec3 worldPoint) const;
    Point GridPositionToGridCoordinates(Vec3 localPoint) const;
    // In cells.
    Vec2 PointerDragDistanceRelativeToGrid(Vec2 from, Vec2 to) const;

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnLateUpdate() override;

protected:
    void OnAwake() override;
    void OnDisabled() override { EndTouch(); }

private:
    // One slot of the cross.
    struct TilePosition {
        int id = -1;  // below 1 for an empty cell
        Point position{-1, -1};
        bool movable = false;
        bool nudgable = false;
    };

    // The tile of one slot goes to the place of another.
    struct Translation {
        CrossPosition target;
        CrossPosition moveTo;
    };
    using GridMove = std::vector<Translation>;

    static constexpr size_t SLOT_COUNT = 6;

    // The cross
    TilePosition& Slot(CrossPosition slot) { return m_movableTiles[static_cast<size_t>(slot)]; }
    const TilePosition& Slot(CrossPosition slot) const { return m_movableTiles[static_cast<size_t>(slot)]; }
    TilePosition& Center() { return Slot(CrossPosition::Center); }
    Ref<TileView> ViewOf(CrossPosition slot) const;
    CrossPosition GetCrossPosition(Point cell) const;
    void InitTouch(Point center);
    void InitSlot(CrossPosition slot, Point cell);
    void UpdateSlot(CrossPosition slot);
    bool CanMove(int id, Point position) const;
    bool IsMoved(CrossPosition slot) const;
    void FitCollider();

    // Gestures
    bool IsTouchingWith(int id) const { return m_activeTouchEventId == id; }
    void EndTouch();
    void AbortTouch();
    void DragTowards(CrossPosition slot);
    void Tap(Point cell);
    bool TryCommitTap(Point cell);
    void TrySelect(Point cell);
    void AimPowerUp(Point cell);
    void ReleasePowerUp(Point cell);
    void SelectCell(Point cell);
    void DeselectCell();

    // Showing a swap
    bool IsSwapping() const { return m_swap.IsRunning() || m_commit.IsRunning(); }
    Routine StartSwap(CrossPosition slot);
    void CancelMove(bool immediate);
    Routine ShowMove(const GridMove& move, bool immediate);
    void ShowTranslation(Translation translation, bool immediate);
    bool CombinesWithCenter(Ref<TileView> tile) const;
    void HighlightMatches(Point source, Point target);
    void ClearMatchHighlight(int sourceId = -1);
    void HighlightSwappingBooster(CrossPosition slot);
    void TileLocked(int id);
    static void StartGlow(Ref<TileView> tile);
    static void StopGlow(Ref<TileView> tile);
    bool SkipGlow(Ref<TileView> tile) const;
    void Nudge(CrossPosition slot);

    // Making it
    void StartCommit();
    Steps CoCommitMove();
    bool CanMakeMove() const;
    void CommitSwap(CrossPosition slot);
    bool TryMakeSwap(Point from, Point target);

    bool m_allowCancel = false;  // Swaps follow the pointer and are made on its release.
    float m_dragThreshold = 0.5f;
    float m_swapDuration = 0.2f;

    Ref<BoxCollider> m_collider;
    Ref<GameStateManager> m_game;
    Ref<GridView> m_gridView;
    Ref<GameActionHandler> m_actionHandler;
    InputType m_inputType = InputType::Normal;
    bool m_tapToActivate = false;

    std::optional<int> m_activeTouchEventId;
    std::array<TilePosition, SLOT_COUNT> m_movableTiles;
    std::vector<CrossPosition> m_moved;  // the slots whose tiles the swap on show has displaced
    Point m_currentDragGridCoordinate;
    std::optional<Point> m_tapSelectedCellCoordinate;
    bool m_startedSwap = false;
    bool m_hasAnnouncedSwap = false;
    Routine m_swap;  // for as long as tiles are on their way
    Routine m_commit;
    bool m_nudged = false;
    bool m_isCommittingMove = false;
    bool m_isTapActivation = false;

    std::vector<std::vector<int>> m_highlightedMatches;
    std::vector<Point> m_boosterHighlightedPoints;
    int m_rotatedBoosterId = 0;  // none has this id
};

}  // namespace quillby::game
