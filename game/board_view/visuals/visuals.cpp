/*
 * Carries a pooled visual through its life and gives derived visuals their helpers for sound,
 * effects and objective credit. Spawn takes a copy from the pool and puts its template state back,
 * Init ties it to a view and a root, and Release ends the use through Dispose before the pool gets
 * it. The helpers that read the view or the root need Init to have run.
 */
#include "game/board_view/visuals/visuals.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/tutorial/ftue_highlighter.h"

namespace quillby::game {

COMPONENT(Visuals);

Ref<Visuals> Visuals::Spawn(Ref<Visuals> visualsTemplate, Ref<SceneElement> parent) {
    const Ref<Visuals> visuals = SceneObjectPool::New(visualsTemplate);
    visuals->GetTransform()->SetParent(parent, Keep::Local);
    // A copy that was never used has nothing to put back. The root's pose is reset after this, so
    // it ends up neutral whatever was restored.
    if (visuals->HasBeenUsed()) visuals->m_templateState.Restore();
    visuals->GetTransform()->ResetLocalPose();
    return visuals;
}

void Visuals::Release(Ref<Visuals> visuals, bool immediate) {
    if (!visuals) return;
    // Goes first, so that an override can still clean up and the routines have stopped before the
    // pool takes the object.
    visuals->Dispose(immediate);
    SceneObjectPool::Dispose(visuals, immediate);
}

void Visuals::OnAwake() {
    RememberTemplate();
}

// Called from both OnAwake and Init, since either may come first. Only the first call captures; a
// later one would take changes made during a use for the template.
void Visuals::RememberTemplate() {
    if (m_templateState.IsCaptured()) return;
    m_templateState.Capture(*this);
    m_renderers.Add(*this);
}

void Visuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    RememberTemplate();
    BeginUse();
    m_view = view;
    m_visualsRoot = visualsRoot;
    m_isOverlay = isOverlay;
    // Comes last, so that an override of SetVisible can already read the view, the root and the
    // overlay flag.
    SetVisible(true);
}

void Visuals::Dispose(bool /*immediate*/) {
    EndUse();
    StopAllRoutines(this);
}

Ref<GridView> Visuals::Board() const {
    return m_view->GridView();
}

Ref<GridObjectView> Visuals::ObjectView() const {
    return m_view.As<GridObjectView>();
}

MatchGroup Visuals::ViewGroup() const {
    const Ref<TileView> tile = m_view.As<TileView>();
    return tile ? tile->Group() : MatchGroup::None;
}

bool Visuals::IsTutorialHighlighted() const {
    const Ref<FTUEHighlighter> highlighter = m_view->GetComponent<FTUEHighlighter>();
    return highlighter && highlighter->IsHighlighted();
}

void Visuals::PostSound(std::string_view name) const {
    game::PostSound(name, m_view);
}

void Visuals::EmitFx(std::span<const Ref<SceneObject>> effects) const {
    game::EmitFx(effects, m_visualsRoot->Position());
}

void Visuals::EmitFx(std::span<const Ref<SceneObject>> effects, Vec3 worldPosition) {
    game::EmitFx(effects, worldPosition);
}

void Visuals::EmitFx(Ref<SceneObject> effect, Vec3 worldPosition) {
    game::EmitFx(effect, worldPosition);
}

Ref<HudObjectiveItem> Visuals::ObjectiveItem(Credit credit) const {
    return credit == Credit::Always ? m_view->GetHudObjectiveItem() : m_view->OpenObjectiveItem();
}

void Visuals::CreditObjective(Credit credit, std::optional<int> amount, bool bounceLabelOnly) const {
    if (const Ref<HudObjectiveItem> item = ObjectiveItem(credit)) {
        // The default is worked out even when an amount is given, so the view has to be a tile's
        // or a layer's in either case.
        item->AddProgress(amount.value_or(ObjectView()->ObjectiveValue()), bounceLabelOnly);
    }
}

// No coroutine itself: the board, the root and the objective value are read at the call, not when
// the flight arrives.
Steps Visuals::CoFlyToHud(Ref<HudObjectiveItem> item, FlightStyle style) {
    return CoFlyAndCredit(Board(), m_visualsRoot, item, ObjectView()->ObjectiveValue(), style);
}

Steps Visuals::CoFlyToConsumers(int objectiveValue) {
    // Read once before the flight, so the loop after the wait works on this same list. With three
    // consumers the root flies to the first, and then all three are told.
    const std::vector<GridObjectConsumption> consumptions = ObjectView()->Consumers();
    if (consumptions.empty()) co_return;
    co_yield TweenVisuals::CoTweenToConsumer(m_visualsRoot, consumptions.front().consumer);
    for (const GridObjectConsumption& consumption : consumptions) {
        // Hosted on the board and not waited for, so the consumers react side by side and go on
        // after this visual is disposed.
        if (consumption.consumer) RunGameGridRoutine(Board(), consumption.consumer->CoConsumedObject(objectiveValue));
        // Runs even for an entry without a consumer, but not from an overlay, whose original does
        // it; otherwise it would happen twice.
        if (!m_isOverlay) consumption.Run();
    }
}

void Visuals::TakeOverDisposal() const {
    ObjectView()->SetDisposedManually(true);
}

void Visuals::DestroyView() const {
    // Dispose leaves the view pointer set, so the use is checked and not the pointer: after the
    // use has ended, that pointer is only a leftover.
    if (IsInUse()) Board()->DestroyView(ObjectView());
}

}  // namespace quillby::game

// The type of a field that names the visuals, made here where the class is complete, for the content's records that
// list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::Visuals>>();
