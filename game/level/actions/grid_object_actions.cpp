/*
 * Shows events on single tiles and layers, mostly by looking up the view, changing it and then
 * playing the children. ViewAction does so for the classes that supply Apply, and plays the
 * children even without a view. Consumption instead leaves its children to a callback stored with
 * the consumed view, and disposal may first wait for routines listed in the handler's state.
 */
#include "game/level/actions/grid_object_actions.h"

#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/level/actions/board_actions.h"
#include "game/level/actions/layer_actions.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/game_action_handler.h"

namespace quillby::game {
namespace {

constexpr float SPAWN_GROW_DELAY = 0.2f;
constexpr float SPAWN_GROW_DURATION = 0.5f;

}  // namespace

Routine ViewAction::Play() {
    if (const Ref<GridObjectView> view = Board().GetGridObjectView(m_id)) Apply(*view);
    return RunChildrenAndDispose();
}

Steps DamagedAction::CoHit(Ref<GridObjectView> view) {
    Routine hit;
    if (view) {
        ShowScore(view->GetTransform()->LocalPosition(), m_score);
        hit = Start(view->CoDamaged(m_hitPointsLeft, m_damageGroup));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
    // The action may be back in the pool by now, so only the local routine is used here. It is
    // empty when there was no view.
    co_yield Co::WaitOrContinue(hit);
}

Routine ConsumedAction::Play() {
    const Ref<GridObjectView> consumer = Board().GetGridObjectView(m_consumerId);
    const Ref<GridObjectView> consumed = Board().GetGridObjectView(m_id);
    if (!consumer) Log::Error("Missing consumer: {}", m_consumerId);
    if (!consumed) Log::Error("Consuming non-existing view: {}", m_id);
    if (!consumer || !consumed) return RunChildrenAndDispose();

    // The empty result lets the tree go on without waiting; the children play when the callback is
    // called. The action belongs to the handler's pool, so the handler is tested before `this` is
    // used.
    consumed->Consumers().push_back({consumer, [this, handler = Ref(&Handler())] {
                                         if (handler) RunChildrenAndDispose();
                                     }});
    return {};
}

void ObjectiveValueAction::PreProcess() {
    // Without this, the value could play before its object has a view, and ViewAction would drop
    // it. The action must have a parent.
    GameAction* creation = Parent()->FindChild<TileCreatedAction>(m_id);
    if (!creation) creation = Parent()->FindChild<LayerCreatedAction>(m_id);
    if (!creation) return;
    // Removal clears the parent and adding sets the new one, so the reverse order would leave the
    // action without a parent.
    Parent()->RemoveChild(*this);
    creation->AddChild(*this);
}

void GridObjectObjectiveValueChangedAction::Apply(GridObjectView& view) {
    view.SetObjectiveValue(m_value);
}

void GridObjectChildObjectiveValueChangedAction::Apply(GridObjectView& view) {
    view.SetChildObjectiveValue(m_value);
}

void GridObjectEdgesUpdatedAction::Apply(GridObjectView& view) {
    view.SetEdgesActive(m_edges);
}

void SetDamageSourceAction::Apply(GridObjectView& view) {
    // One negative coordinate is enough to mean no source: (-1, 3) clears it, while (0, 0) is a
    // real cell.
    view.SetDamageSourcePosition(m_source.x >= 0 && m_source.y >= 0 ? std::optional(m_source) : std::nullopt);
}

void SetConfigAction::Apply(GridObjectView& view) {
    view.PassConfigs(m_config);
}

Routine GridObjectDisposedAction::Play() {
    if (!Handler().State().routinesToWaitBeforeDisposal.empty()) return Start(CoWait());
    DisposeObject();
    return RunChildrenAndDispose();
}

Steps GridObjectDisposedAction::CoWait() {
    std::vector<Routine>& routines = Handler().State().routinesToWaitBeforeDisposal;
    co_yield CoWaitAll(routines);
    // Routines may have joined the list during the wait, so it is not simply cleared.
    std::erase_if(routines, [](const Routine& routine) { return routine.IsFinished(); });
    DisposeObject();
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

// A view whose visuals will destroy it is left to them, unless the whole board is being replaced.
void GridObjectDisposedAction::DisposeObject() const {
    const Ref<GridObjectView> view = Board().GetGridObjectView(m_id);
    if (view && (!view->DisposedManually() || ParentAs<GridChangedAction>())) Board().DestroyGridObjectView(m_id);
}

Routine GridObjectSpawnSequenceAction::Play() {
    for (const int id : m_objectIds) {
        const Ref<GridObjectView> view = Board().GetGridObjectView(id);
        if (!view) continue;
        view->VisualsRoot()->SetLocalScale(0);
        // Grows from 0.2 s to 0.7 s, going a little past full size before it settles. The children
        // do not wait for it.
        Tween::Scale(view->VisualsRoot(), 1, SPAWN_GROW_DURATION).Delay(SPAWN_GROW_DELAY).Ease(Ease::OutBack);
    }
    return RunChildrenAndDispose();
}

Routine MetaCollectibleCreatedAction::Play() {
    Board().CreateMetaCollectible(m_id, m_type, m_amount);
    return RunChildrenAndDispose();
}

Routine MetaCollectibleRemovedAction::Play() {
    Board().DestroyMetaCollectible(m_id, m_type);
    return RunChildrenAndDispose();
}

}  // namespace quillby::game
