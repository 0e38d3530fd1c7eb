/*
 * Turns each hit into flights to the HUD. CoDamaged starts the usual damage routine, then calls
 * SpawnFlyingObject once per point of objective value. Each flight then runs on its own, and
 * CoDamaged does not wait for it to land.
 */
#include "game/board_view/views/grind_blocker_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/markers/objective_counter_item_spawn_point.h"
#include "game/board_view/visuals/markers/objective_item_spawn_sequnce.h"
#include "game/board_view/visuals/visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

namespace {

Steps CoFlyToTarget(Ref<GridView> gridView, Ref<SceneObject> flying, Ref<HudObjectiveItem> item) {
    const ObjectiveFlight flight(gridView, flying);
    if (const auto sequence = flying->GetComponent<ObjectiveItemSpawnSequnce>()) co_yield sequence->CoRunSequence();
    co_yield CoFlyAndCredit(gridView, flying, item, 1, {.bounceLabelOnly = true});
    // Comes last, since both the sequence and the flight still use the object.
    SceneObjectPool::Dispose(flying);
}

}  // namespace

COMPONENT(GrindBlockerView);

void GrindBlockerView::Describe(Fields<GrindBlockerView>& fields) {
    fields.Base<TileView>();
    FIELD(m_flyingTemplate);
    FIELD(m_objectiveType);
    FIELD(m_spawnObjectiveItemAfterHit);
}

void GrindBlockerView::PostInit(MatchGroup group) {
    // An earlier use may have left it off, as CameraAnimationVisuals does once its objective is
    // complete.
    Enabled = true;
    TileView::PostInit(group);
}

Steps GrindBlockerView::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    const Routine damage = RunGameGridRoutine(this, TileView::CoDamaged(hitPointsLeft, damageGroup));
    // Without the flag, the items leave while the damage still plays. Enabled is read after this
    // wait, so a switch-off during it still counts.
    if (m_spawnObjectiveItemAfterHit) co_yield damage;
    if (!Enabled) co_return;
    for (int sent = 0; sent < ObjectiveValue(); ++sent) {
        // A value of 3 sends items at 0, 0.1 and 0.2; the first never waits.
        if (sent > 0) co_yield Co::Wait(ITEM_INTERVAL);
        SpawnFlyingObject();
    }
}

void GrindBlockerView::SpawnFlyingObject() {
    const Ref<HudObjectiveItem> item = m_gridView->GetObjectiveItem(m_objectiveType);
    if (!item || m_gridView->UseScoreObjectives()) return;
    if (!m_flyingTemplate) return item->AddProgress(1, false);
    const Ref<SceneObject> flying = SpawnFx(m_flyingTemplate, m_gridView, SpawnPosition());
    // Started on the flying object rather than on this view.
    RunRoutine(flying, CoFlyToTarget(m_gridView, flying, item));
}

Vec3 GrindBlockerView::SpawnPosition() const {
    const auto marker = GetComponentInChildren<ObjectiveCounterItemSpawnPoint>();
    // A marker without a point of its own falls back to the visuals root, as does a missing
    // marker.
    return (marker && marker->SpawnPoint() ? marker->SpawnPoint() : m_visualsRoot)->Position();
}

}  // namespace quillby::game
