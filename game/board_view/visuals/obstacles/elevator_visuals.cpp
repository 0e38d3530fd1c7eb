/*
 * Moves a balloon up its column and drops the pieces that it passes. Views already stand on their
 * new cells, so both movements set the picture back to its old place and slide it home. The
 * animation state doubles as a lock: CoPlayBlocking waits for a blocking clip to end and then
 * plays its own, and a call to Loop releases the lock. Collection raises m_collected first, waits
 * for the rise and the current clip, and then plays its own clips before the base class finishes.
 */
#include "game/board_view/visuals/obstacles/elevator_visuals.h"

#include <algorithm>

#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/board_view/visuals/obstacles/elevator_target_visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {
namespace {

constexpr float STAGGER_SECONDS = 0.2f;
constexpr float LONGEST_STAGGER = 0.6f;  // As a share of the rise.
constexpr int FURTHEST_DROP = 20;

// The piece on a cell, unless that is a balloon.
Ref<TileView> PassengerAt(const GridView& board, Point cell) {
    // Balloons do not count as passengers, so neither the drop nor the search for its distance
    // takes one for a falling piece.
    const Ref<TileView> tile = board.GetGridObjectView<TileView>(cell);
    return tile && tile->TileType() != TileType::ElevatingBalloon ? tile : nullptr;
}

// Makes the playback wait for a rise, however that ends.
class Rising {
public:
    // The destructor undoes this registration even when the coroutine that holds the object is
    // stopped halfway. A copy would unregister the same id twice, hence no copying.
    Rising(Ref<GridView> board, int id) : m_board(board), m_id(id) { board->RegisterElevationTween(id); }
    Rising(const Rising&) = delete;
    Rising& operator=(const Rising&) = delete;
    ~Rising() {
        if (m_board) m_board->UnRegisterElevationTween(m_id);
    }

private:
    Ref<GridView> m_board;
    int m_id;
};

}  // namespace

COMPONENT(ElevatorVisuals);

void ElevatorVisuals::SkeletonClips::Describe(Fields<SkeletonClips>& fields) {
    FIELD(collectingClip);
    FIELD(collectedClip);
    FIELD(elevationLoopClip);
    FIELD(idleClip);
    FIELD(hitClip);
    FIELD(boopClip);
    FIELD(spawnClip);
    FIELD(waitingCascadeClip);
}

void ElevatorVisuals::Describe(Fields<ElevatorVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_animateDuration);
    FIELD(m_boopDuration);
    FIELD(m_dropInterceptedDuration);
    FIELD(m_simultaneousDropOnIntercept);
    FIELD(m_spawnDelay);
    FIELD(m_animator);
    FIELD(m_animationClips);
}

void ElevatorVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    SpriteVisuals::Init(view, visualsRoot, isOverlay);
    // The visual can be used again, so whatever the last use left behind is cleared before the
    // spawn starts.
    m_animationState = AnimationState::Idle;
    m_tween = {};
    m_booped = m_collected = false;
    RunGameGridRoutine(this, CoSpawnAnimation());
}

bool ElevatorVisuals::IsBlocked() const {
    using enum AnimationState;
    // These states play one clip and hold the others off until Loop is called. The remaining ones
    // are loops, which may be interrupted at any time.
    return m_animationState == Spawn || m_animationState == Hit || m_animationState == Boop ||
           m_animationState == Collected;
}

const std::string& ElevatorVisuals::ClipOf(AnimationState state) const {
    switch (state) {
        case AnimationState::Spawn: return m_animationClips.spawnClip;
        case AnimationState::Hit: return m_animationClips.hitClip;
        case AnimationState::Boop: return m_animationClips.boopClip;
        case AnimationState::WaitingCascade: return m_animationClips.waitingCascadeClip;
        case AnimationState::Elevating: return m_animationClips.elevationLoopClip;
        case AnimationState::Collecting: return m_animationClips.collectingClip;
        case AnimationState::Collected: return m_animationClips.collectedClip;
        case AnimationState::Idle: break;
    }
    return m_animationClips.idleClip;
}

void ElevatorVisuals::Loop(AnimationState state) {
    m_animationState = state;
    m_animator->SetAnimation(0, ClipOf(state), true);
}

Steps ElevatorVisuals::CoWaitForPreviousAnimation() {
    while (IsBlocked()) co_yield {};
}

// The caller has to go on to a loop, or nothing else can play.
Steps ElevatorVisuals::CoPlayBlocking(AnimationState state) {
    co_yield CoWaitForPreviousAnimation();
    m_animationState = state;
    co_yield Co::Wait(m_animator->SetAnimation(0, ClipOf(state), false));
}

Steps ElevatorVisuals::CoSpawnAnimation() {
    // While this is set the balloon has no size, and CoDamaged ignores hits.
    m_spawning = true;
    GetTransform()->SetLocalScale(0);
    co_yield Co::Wait(m_spawnDelay);
    m_spawning = false;
    // When the balloon is collected during the delay, CoCollected restores the scale and plays its
    // own clips, so a spawn clip would only get in their way.
    if (m_collected) co_return;
    GetTransform()->SetLocalScale(1);
    co_yield CoPlayBlocking(AnimationState::Spawn);
    Loop(AnimationState::Idle);
}

// The rise is hosted here, so that it ends with this use of the visual.
Steps ElevatorVisuals::Elevate(Point from, Point to, int index, int /*step*/, std::vector<TileSwapInfo> tileSwaps) {
    co_yield RunGameGridRoutine(this, CoElevationAnimation(from, to, index, std::move(tileSwaps)));
}

Steps ElevatorVisuals::CoElevationAnimation(Point from, Point to, int index, std::vector<TileSwapInfo> tileSwaps) {
    // A slide that is still running would pull the same picture towards its own target during the
    // new one.
    Tween::Cancel(m_visualsRoot);
    co_yield CoWaitForPreviousAnimation();
    Loop(AnimationState::Elevating);

    const int rows = to.y - from.y;
    if (rows == 0) {
        // The bump runs on its own, so the pass goes on after m_boopDuration even if the clip
        // takes longer.
        RunGameGridRoutine(this, CoBoop());
        co_yield Co::Wait(m_boopDuration);
    } else {
        // With a rise of 0.7, the delays for indexes 1, 2 and 3 are 0.2, 0.4 and 0.42, where the
        // cap takes hold. Half of the delay is taken off the duration, so index 2 rises for 0.5
        // and arrives at 0.9 instead of 1.1.
        const float delay = std::min(float(index) * STAGGER_SECONDS, m_animateDuration * LONGEST_STAGGER);
        const float duration = m_animateDuration - delay / 2;
        for (int row = 0; row < rows; ++row) {
            // For three rows in 0.6, pieces that drop in turn start 0.1, 0.3 and 0.5 after the
            // delay, each at the middle of its row's share of the time. With
            // m_simultaneousDropOnIntercept they all start at 0.1.
            const float rowsPassed = (m_simultaneousDropOnIntercept ? 0 : float(row)) + 0.5f;
            DescendTile(from + Point{0, row}, tileSwaps, delay + rowsPassed * duration / float(rows));
        }
        // It lives to the end of this block, so the playback also waits for a hit clip that
        // outlasts the slide.
        const Rising rising(Board(), m_view->InstanceId());
        m_tween = SlideHome(m_visualsRoot, -rows, duration).Delay(delay).Ease(Ease::InOutCubic);
        co_yield Co::Wait(m_tween);
        if (m_animationState == AnimationState::Hit) co_yield CoWaitForPreviousAnimation();
        // Once collected, the balloon is animated by CoCollected. Looping during a blocking clip
        // would release the lock too early.
        if (!m_collected && !IsBlocked()) Loop(AnimationState::Idle);
    }
    m_booped = false;
}

Steps ElevatorVisuals::CoBoop() {
    const Ref<TileView> above = Board()->GetGridObjectView<TileView>(m_view->Position() + Point{0, 1});
    if (const Ref<ElevatorVisuals> balloon = above ? above->GetVisual<ElevatorVisuals>() : nullptr) {
        // Tells the balloon above that it has been bumped, so that a hit on it goes to the waiting
        // loop without a hit clip.
        balloon->m_booped = true;
    }
    co_yield CoPlayBlocking(AnimationState::Boop);
    Loop(AnimationState::Idle);
    m_booped = false;
}

// The piece stands on its new cell already, so its picture is put back where it was and dropped from there.
void ElevatorVisuals::DescendTile(Point cell, const std::vector<TileSwapInfo>& tileSwaps, float delay) const {
    const Ref<TileView> tile = PassengerAt(*Board(), cell);
    if (!tile) return;
    const auto swap = std::ranges::find(tileSwaps, tile->id, &TileSwapInfo::id);
    // A piece reported from row 7 that now stands on row 5 starts two rows up. Zero stands for a
    // missing entry as well as an unchanged row, and in both cases the distance is searched for on
    // the board.
    const int reported = swap != tileSwaps.end() ? swap->yOrigin - cell.y : 0;
    Tween::Cancel(tile->VisualsRoot());
    SlideHome(tile->VisualsRoot(), reported != 0 ? reported : ResolveMoveDistance(cell), m_dropInterceptedDuration)
        .Delay(delay)
        .Ease(Ease::OutBack);
}

// Looks upwards for the nearest piece that is not a balloon. With balloons on the next two cells
// and a piece on the third, the result is 3. If there is none within the limit, the -1 makes the
// picture start one row below its cell.
int ElevatorVisuals::ResolveMoveDistance(Point cell) const {
    for (int rows = 1; rows <= FURTHEST_DROP; ++rows) {
        if (PassengerAt(*Board(), cell + Point{0, rows})) return rows;
    }
    Log::Error("Logical error in elevators");
    return -1;
}

TweenHandle ElevatorVisuals::SlideHome(Ref<Transform> visualsRoot, int rowsAway, float duration) const {
    // Positive rows lie above the cell and negative ones below, so a rise of three rows passes -3.
    // The offset is set at once, before any delay of the tween, and so the picture waits at its
    // old place instead of showing on the new cell.
    visualsRoot->SetLocalPosition(visualsRoot->LocalPosition().WithY(float(rowsAway) * Board()->CellSize()));
    return Tween::MoveLocalY(visualsRoot, 0, duration).Clock(GridClock());
}

Steps ElevatorVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // A hit that comes during another hit, before the balloon has appeared or after its collection
    // is dropped entirely, and the base class does not hear of it.
    if (m_animationState == AnimationState::Hit || m_spawning || m_collected) co_return;
    Board()->LockTile(ObjectView()->id);
    co_yield CoWaitForPreviousAnimation();
    if (!m_booped) co_yield CoPlayBlocking(AnimationState::Hit);
    Loop(AnimationState::WaitingCascade);
    co_yield SpriteVisuals::CoDamaged(hitPointsLeft, damageGroup);
}

Steps ElevatorVisuals::CoCollected() {
    // Has to be set before the first wait, since the spawn and the rise read it to leave the
    // animation to this method.
    m_collected = true;
    while (m_tween.IsRunning()) co_yield {};
    co_yield CoWaitForPreviousAnimation();
    // A collection during the spawn delay finds the scale still at zero.
    GetTransform()->SetLocalScale(1);
    TriggerCloud();
    co_yield CoPlayBlocking(AnimationState::Collected);
    Loop(AnimationState::Collecting);
    // Without an open objective there is nothing to fly to, and the balloon goes straight to the
    // base class's collection.
    if (const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::WhileOpen)) {
        co_yield TweenVisuals::CoTweenToUI(m_view, item);
    }
    co_yield SpriteVisuals::CoCollected();
}

void ElevatorVisuals::TriggerCloud() const {
    for (const Ref<LayerView>& layer : Board()->GetGridObjectViews<LayerView>(m_view->Position())) {
        // One cloud is enough, because ElevatorArrived passes the rumble on to the others itself.
        if (const auto cloud = layer->GetVisual<ElevatorThunderTargetVisuals>()) return cloud->ElevatorArrived();
    }
}

}  // namespace quillby::game
