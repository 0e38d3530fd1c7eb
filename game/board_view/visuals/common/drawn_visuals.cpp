/*
 * Keeps the state that drawn objects share and passes visibility and sorting on to their
 * renderers. `Init` resets hit points and skin and spawns the idle effects, which `Dispose` gives
 * back to the pool. The hit points and the skin then decide which effects a hit or a collection
 * emits, so they must be current when those methods are called.
 */
#include "game/board_view/visuals/common/drawn_visuals.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/element_view.h"

namespace quillby::game {

COMPONENT(DrawnVisuals);

void HPHitFx::Describe(Fields<HPHitFx>& fields) {
    FIELD(hp);
    FIELD(fx);
}

void SkinCollectFx::Describe(Fields<SkinCollectFx>& fields) {
    FIELD(skin);
    FIELD(templates);
}

void DrawnVisuals::Describe(Fields<DrawnVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_hitFx);
    FIELD(m_hpHitFx);
    FIELD(m_collectFx);
    FIELD(m_skinCollectFx);
    FIELD(m_idleFx);
    FIELD(m_damagedAudioEvent);
    FIELD(m_collectedAudioEvent);
    FIELD(m_inverseYsorting);
}

void DrawnVisuals::CheckContent(ContentCheck& check) {
    check.Expect("sound", m_damagedAudioEvent);
    check.Expect("sound", m_collectedAudioEvent);
}

void DrawnVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    m_hitPointsLeft = 1;
    m_skinName.clear();
    Visuals::Init(view, visualsRoot, isOverlay);
    for (const Ref<SceneObject>& effect : m_idleFx)
        m_createdIdleFx.push_back(SpawnFx(effect, this, GetTransform()->Position()));
}

void DrawnVisuals::Dispose(bool immediate) {
    // The exchange empties the member, so a second call finds nothing to dispose of and the next
    // `Init` starts from an empty list.
    for (const Ref<SceneObject>& effect : std::exchange(m_createdIdleFx, {})) SceneObjectPool::Dispose(effect, true);
    Visuals::Dispose(immediate);
}

void DrawnVisuals::SetVisible(bool visible) {
    Renderers().SetVisible(visible);
}

void DrawnVisuals::SetHitPoints(int hitPointsLeft) {
    // A call with 0 stores 1, so hit effects are then looked up under 1.
    m_hitPointsLeft = std::max(hitPointsLeft, 1);
}

void DrawnVisuals::SetSortingLayer(SortingLayerId layer) {
    // While highlighted, the object keeps its layer; the requested one is dropped, not stored for
    // later.
    if (!IsTutorialHighlighted()) Renderers().SetSortingLayer(layer);
}

void DrawnVisuals::SetSortingOrder(int order) {
    if (m_inverseYsorting) order += GridView::GetInvertSortingOrderOffset(m_view->Position().y);
    Renderers().SetSortingOrder(order);
}

// An entry for these hit points that names no effect leaves the default ones.
void DrawnVisuals::CreateHitFx() const {
    // The first fitting entry wins, so a second one for the same hit points is never reached.
    const auto special = std::ranges::find_if(
        m_hpHitFx, [&](const HPHitFx& entry) { return entry.hp == m_hitPointsLeft && !entry.fx.empty(); });
    EmitFx(special != m_hpHitFx.end() ? special->fx : m_hitFx);
}

void DrawnVisuals::CreateCollectFx() const {
    // Unlike the hit effects, an entry for the skin counts even when its list is empty, and the
    // default effects are then not used.
    const auto special = std::ranges::find(m_skinCollectFx, m_skinName, &SkinCollectFx::skin);
    EmitFx(special != m_skinCollectFx.end() ? special->templates : m_collectFx);
}

std::string DrawnVisuals::FillPattern(std::string_view pattern) const {
    return game::FillPattern(pattern, m_hitPointsLeft, ViewGroup());
}

}  // namespace quillby::game
