/*
 * Shows the tile inside a frame as a view of its own, made in `PostInit` and hung below the frame.
 * Visibility, sorting, objective value, suggestions and glow are handed on to that view. It is
 * given up when the frame is collected or disposed of, whichever comes first, so the methods that
 * use it cope with having no child.
 */
#include "game/board_view/visuals/common/frame_sprite_visuals.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"

namespace quillby::game {

COMPONENT(FrameSpriteVisuals);

void FrameSpriteVisuals::Describe(Fields<FrameSpriteVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_childOrder);
    FIELD(m_tileObject);
    FIELD(m_isOpaque);
}

void FrameSpriteVisuals::PostInit(MatchGroup group) {
    SpriteVisuals::PostInit(group);
    const Ref<FramedMatchableView> frame = m_view.As<FramedMatchableView>();
    // An opaque frame gets no child view at all, even if it holds a tile.
    if (frame && frame->Child() && !m_isOpaque) InitChild(*frame->Child());
}

void FrameSpriteVisuals::InitChild(const GroupedTileType& child) {
    const GridObjectView& frame = *ObjectView();
    const TileObjectConfig* config = Board()->GetConfig(child.type);
    // A config value of 2 and a child value of 3 give 6; a type without a config counts as 1,
    // which gives 3.
    const int objectiveValue = (config ? config->objectiveValue : 1) * frame.ChildObjectiveValue();
    m_childView = Board()->CreateTileView(frame.id, child, child.type, child.Color(), frame.Position(), child.hp,
                                          objectiveValue, frame.ChildObjectiveValue(), false, false);
    m_childView->GetTransform()->SetParent(m_tileObject ? m_tileObject : GetSceneObject(), Keep::Local);
    m_childView->GetTransform()->SetLocalPosition(Vec3::FORWARD);
    // Layer and order may have been set before the child existed, so the remembered values are
    // applied to it now.
    SortChild();
}

void FrameSpriteVisuals::DisposeChildVisuals() {
    // The member is cleared first, so the call from `Dispose` does nothing if `CoCollected` has
    // already given up the child.
    const Ref<TileView> child = std::exchange(m_childView, nullptr);
    if (!child) return;
    child->GetTransform()->SetParent(Board(), Keep::Local);
    Board()->DestroyView(child);
}

void FrameSpriteVisuals::Dispose(bool immediate) {
    DisposeChildVisuals();
    SpriteVisuals::Dispose(immediate);
}

void FrameSpriteVisuals::SetVisible(bool visible) {
    SpriteVisuals::SetVisible(visible);
    if (m_childView) m_childView->SetVisible(visible);
}

void FrameSpriteVisuals::SetSortingLayer(SortingLayerId layer) {
    // Remembered as well as applied, because `SortChild` needs the layer again whenever the order
    // changes or a child is created.
    m_sortingLayer = layer;
    Renderers().SetSortingLayer(layer);
    SortChild();
}

void FrameSpriteVisuals::SetSortingOrder(int order) {
    // As if it were a row lower than other visuals that sort so.
    m_sortingOrder = order + (m_inverseYsorting ? GridView::GetInvertSortingOrderOffset(m_view->Position().y - 1) : 0);
    Renderers().SetSortingOrder(m_sortingOrder);
    SortChild();
}

void FrameSpriteVisuals::SortChild() const {
    if (!m_childView) return;
    m_childView->SetSortingLayer(m_sortingLayer);
    // With a frame order of 10 and a child order of -3, the child's visuals are given 7, 8 and 9;
    // a fourth would get 10, the same as the frame.
    int order = m_sortingOrder + m_childOrder;
    for (const Ref<Visuals>& visuals : m_childView->AllVisuals()) visuals->SetSortingOrder(order++);
}

void FrameSpriteVisuals::SetObjectiveValue(int value) {
    if (m_childView) m_childView->SetObjectiveValue(value);
}

void FrameSpriteVisuals::StopSuggest() {
    if (m_childView) m_childView->StopSuggest();
}

Steps FrameSpriteVisuals::CoHandle(std::function<Steps(Visuals&)> event) {
    if (!m_childView) co_return;
    // The child takes over the frame's present position before it handles the event, since the one
    // from its creation may be out of date.
    m_childView->SetPosition(m_view->Position());
    co_yield m_childView->CoForEachVisual(std::move(event));
}

Steps FrameSpriteVisuals::CoSuggest(std::optional<Point> target) {
    // The target is captured by value, because the routine runs on after this call has returned.
    return CoHandle([target](Visuals& visuals) { return visuals.CoSuggest(target); });
}

Steps FrameSpriteVisuals::CoStartGlow() {
    // A pointer to a virtual method still picks the override, so each visual of the child starts
    // its own glow.
    return CoHandle(&Visuals::CoStartGlow);
}

Steps FrameSpriteVisuals::CoStopGlow() {
    return CoHandle(&Visuals::CoStopGlow);
}

Steps FrameSpriteVisuals::CoCollected() {
    PostSound(m_collectedAudioEvent);
    CreateCollectFx();
    DisposeChildVisuals();
    co_return;
}

}  // namespace quillby::game
