/*
 * Animates a machine in two variants that share one set of states. The first begins to run after a
 * random delay, answers hits with a clip and destroys its view after a last one. The second
 * alternates between rest and bursts, and each hit starts a separate routine that flies a note to
 * the objective's counter. Its collection watches that counter, and hides the machine when nothing
 * is left to count.
 */
#include "game/board_view/visuals/obstacles/laundry_machine_visuals.h"

#include "framework/runtime/animation_extensions.h"
#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {
namespace {

using State = LaundryMachineAnimations;

constexpr float LATEST_START = 5;

}  // namespace

COMPONENT(LaundryMachineVisuals);
COMPONENT(LaundryMachineVisualsReworked);

void LaundryMachineVisuals::InitAnimations() {
    PlayOn(BoardEvent::Damaged, State::GiveNotes);
    const auto startRunning = [this] {
        SetIdleAnimation(State::IdleActive);
        SetAnimation(State::IdleActive, true);
    };
    // Each machine draws its own delay from 0 to 5, so several of them need not start in step. The
    // routine is kept for StopIdleDelay to cancel.
    m_idleCo = Invoke(this, startRunning, Random::Range(0.0f, LATEST_START), GridClock());
}

void LaundryMachineVisuals::StopIdleDelay() {
    // A start that is still pending would otherwise clear the tracks in the middle of a hit or of
    // the disappearance. The running idle is set here instead, so the machine goes on to it after
    // the hit.
    m_idleCo.Stop();
    SetIdleAnimation(State::IdleActive);
}

Steps LaundryMachineVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    StopIdleDelay();
    // This method is no coroutine, so the delay is stopped at the call itself and not when the
    // returned steps first run.
    return SkeletonVisuals::CoDamaged(hitPointsLeft, damageGroup);
}

Steps LaundryMachineVisuals::CoCollected() {
    StopIdleDelay();
    TakeOverDisposal();
    co_yield CoWaitAll({SetAnimation(State::Disappear, true)});
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
    DestroyView();
}

void LaundryMachineVisualsReworked::Describe(Fields<LaundryMachineVisualsReworked>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_idleIntervalMin);
    FIELD(m_idleIntervalMax);
    FIELD(m_hudItemTemplate);
    FIELD(m_hudItemSpawnPosition);
    FIELD(m_scale0);
    FIELD(m_scale1);
    FIELD(m_scale0to1Duration);
    FIELD(m_scale0to1Delay);
    FIELD(m_flyToHudDelay);
    FIELD(m_flyToHudSpeed);
}

void LaundryMachineVisualsReworked::InitAnimations() {
    // The test is for Idle, to which PlayOnce returns after bursts and hits alike. A clip that did
    // not lead back there would leave the test false.
    StartIdleShuffle({.isIdle = [this] { return IsPlaying(State::Idle); },
                      .pause = [this] { return Random::Range(m_idleIntervalMin, m_idleIntervalMax); },
                      .next = [this] { PlayOnce(State::IdleActive, false); }});
}

void LaundryMachineVisualsReworked::PlayOnce(State state, bool clearTracks) {
    SetAnimation(state, clearTracks);
    QueueAnimationAfter(State::Idle, state);
}

Steps LaundryMachineVisualsReworked::CoDamaged(int, MatchGroup) {
    PlayOnce(State::Hit, true);
    PostSound(m_damagedAudioEvent);
    // A level that is played for score has no counter.
    if (const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::Always)) {
        // Nothing waits for this flight, so the hit is over at once and the notes of quick hits
        // can be in the air together.
        RunGameUIRoutine(Board(), CoFlyNotes(Board(), item));
    }
    co_return;
}

Steps LaundryMachineVisualsReworked::CoFlyNotes(Ref<GridView> board, Ref<HudObjectiveItem> item) {
    const Ref<SceneObject> note = SpawnFx(m_hudItemTemplate, board, m_hudItemSpawnPosition->Position());
    const ObjectiveFlight flight(board, note);
    note->GetTransform()->SetLocalScale(m_scale0);
    // The growth is not awaited. With the default values it lasts from 0.1 to 0.5 while the flight
    // begins at 0.2, so the note leaves while it is still growing.
    Tween::Scale(note, m_scale1, m_scale0to1Duration).Delay(m_scale0to1Delay).Ease(Ease::InOutCubic).Clock(UIClock());
    if (const auto flutter = GetAnimation(State::GiveNotes)) {
        SkeletonExtensions::ResetAnimation(note->GetComponentInChildren<Skeleton>(), flutter->clip, false);
    }

    const FlightStyle style{.speed = m_flyToHudSpeed, .path = CollectTweenType::LinearPath};
    co_yield Co::Wait(m_flyToHudDelay);
    co_yield CoFlyAndCredit(board, note, item, 1, style);
    SceneObjectPool::Dispose(note);
}

Steps LaundryMachineVisualsReworked::CoCollected() {
    // The count goes down as the flights from CoFlyNotes credit their notes. Without a counter the
    // loop ends at once.
    const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::Always);
    while (item && item->ProgressLeft() > 0) co_yield {};
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
    SetVisible(false);
}

}  // namespace quillby::game
