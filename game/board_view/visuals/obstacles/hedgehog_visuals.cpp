/*
 * Plays the hedgehog's clips and keeps it curled up from the end of an activation until the game
 * calls for it to open. CoActivated turns m_isInvulnerable on, which registers for two game
 * events; whichever comes first turns it off, unregisters both and opens the hedgehog. Dispose and
 * CoCollected turn it off too, but without the opening clip.
 */
#include "game/board_view/visuals/obstacles/hedgehog_visuals.h"

#include "game/board_view/board_time.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(HedgehogVisuals);

void HedgehogVisuals::Describe(Fields<HedgehogVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_activationFx);
}

void HedgehogVisuals::InitAnimations() {
    // It holds the last pose of a hit until it opens again.
    SetIdleAnimation(HedgehogAnimations::None);
    PlayOn(BoardEvent::Replaced, HedgehogAnimations::Cleared);
}

void HedgehogVisuals::Dispose(bool immediate) {
    SetInvulnerable(false);
    SkeletonVisuals::Dispose(immediate);
}

void HedgehogVisuals::SetHitPoints(int hitPointsLeft) {
    SkeletonVisuals::SetHitPoints(hitPointsLeft);
    SetAnimation(HedgehogAnimations::Idle, false);
}

Steps HedgehogVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    co_yield SkeletonVisuals::CoDamaged(hitPointsLeft, damageGroup);
    PostSound("sfx/gameplay/hedgehog_hit");
}

Steps HedgehogVisuals::CoActivated(BoosterCombinations, bool) {
    const Ref<GridObjectView> view = ObjectView();
    if (view->HitPoints() > 0) view->SetSortingLayer(view->Sorting().layer);
    // The routine is kept so that the sound and the effects start along with the clip, and its end
    // is awaited only afterwards.
    const Routine clip = SetAnimation(HedgehogAnimations::Activated, true);
    PostSound("sfx/gameplay/hedgehog_activate");
    EmitFx(m_activationFx);
    co_yield CoWaitAll({clip});
    // Asked after the wait, as the hedgehog may be collected while the clip plays. Setting the
    // flag then would register the events again after CoCollected had cleared them.
    if (!view->IsCollected()) SetInvulnerable(true);
}

Steps HedgehogVisuals::CoCollected() {
    SetInvulnerable(false);
    TakeOverDisposal();
    if (ObjectiveItem(Credit::WhileOpen)) co_yield CoWaitAll({SetAnimation(HedgehogAnimations::PreCollect, true)});
    co_yield SkeletonVisuals::CoCollected();
}

Steps HedgehogVisuals::CoCascaded() {
    co_yield SkeletonVisuals::CoCascaded();
    // A hedgehog that is still curled up stays so after a cascade; ClearInvulnerable opens it
    // later.
    if (!m_isInvulnerable && !ObjectView()->IsCollected()) Open();
}

void HedgehogVisuals::SetInvulnerable(bool isInvulnerable) {
    using GameEvents::Ingame::PreGameplayMove, GameEvents::Ingame::RunActionsEnded;
    // The exchange stores the new value and yields the old one, so a call that changes nothing
    // ends here. That lets Dispose clear a flag that was never set, and keeps the handlers from
    // being registered twice.
    if (std::exchange(m_isInvulnerable, isInvulnerable) == isInvulnerable) return;
    if (isInvulnerable) {
        EventManager::Register<PreGameplayMove>(this, &HedgehogVisuals::ClearInvulnerable);
        EventManager::Register<RunActionsEnded>(this, &HedgehogVisuals::ClearInvulnerable);
    } else {
        EventManager::Unregister<PreGameplayMove>(this, &HedgehogVisuals::ClearInvulnerable);
        EventManager::Unregister<RunActionsEnded>(this, &HedgehogVisuals::ClearInvulnerable);
    }
}

void HedgehogVisuals::ClearInvulnerable() {
    SetInvulnerable(false);
    Open();
}

void HedgehogVisuals::Open() {
    SetAnimation(HedgehogAnimations::Open, true);
    QueueAnimation(HedgehogAnimations::Idle);
}

}  // namespace quillby::game
