/*
 * Outlines a region of layer cells by showing border, corner and edge objects where the region
 * ends. The handlers for created, moved and collected layers do not redraw; they set
 * m_shouldUpdateBorders, and the late update redraws once however many of them ran. A redraw asks
 * HasBlocker about the eight neighbours and switches objects on or off by the answers. The visual
 * can also hide the centre of its cell, which it gives back when it leaves or is disposed.
 * PostInit must follow Init, since it fills the list of matching types and registers the late
 * update.
 */
#include "game/board_view/visuals/layers/tiled_layer_visuals.h"

#include "engine/animation/animation.h"
#include "engine/render/renderer.h"
#include "framework/runtime/animation_extensions.h"
#include "framework/ui/layout/sorting.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/common/small_moves.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

struct StraightEdge {
    Ref<SceneObject> straight, lowCap, topCap, bothCaps;
};

// With an edge, exactly one of the four variants shows; without one, none does. Low means the
// bottom or left end, high the top or right end.
void SetStraightEdge(const StraightEdge& edge, bool hasEdge, bool isLowCapped, bool isHighCapped) {
    SetShown(edge.straight, hasEdge && !isLowCapped && !isHighCapped);
    SetShown(edge.lowCap, hasEdge && isLowCapped && !isHighCapped);
    SetShown(edge.topCap, hasEdge && !isLowCapped && isHighCapped);
    SetShown(edge.bothCaps, hasEdge && isLowCapped && isHighCapped);
}

}  // namespace

COMPONENT(TiledLayerVisuals);

void TiledLayerVisuals::Animations::Describe(Fields<Animations>& fields) {
    FIELD(spreadRight);
    FIELD(spreadLeft);
    FIELD(spreadUp);
    FIELD(spreadDown);
}

void TiledLayerVisuals::Describe(Fields<TiledLayerVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_borderLeft);
    FIELD(m_borderRight);
    FIELD(m_borderTop);
    FIELD(m_borderBottom);
    FIELD(m_cornerTopLeft);
    FIELD(m_cornerTopRight);
    FIELD(m_cornerBottomLeft);
    FIELD(m_cornerBottomRight);
    FIELD(m_straightEdgeLeft);
    FIELD(m_straightEdgeLeftCapTop);
    FIELD(m_straightEdgeLeftCapBottom);
    FIELD(m_straightEdgeLeftCapBoth);
    FIELD(m_straightEdgeRight);
    FIELD(m_straightEdgeRightCapTop);
    FIELD(m_straightEdgeRightCapBottom);
    FIELD(m_straightEdgeRightCapBoth);
    FIELD(m_straightEdgeTop);
    FIELD(m_straightEdgeTopCapLeft);
    FIELD(m_straightEdgeTopCapRight);
    FIELD(m_straightEdgeTopCapBoth);
    FIELD(m_straightEdgeBottom);
    FIELD(m_straightEdgeBottomCapLeft);
    FIELD(m_straightEdgeBottomCapRight);
    FIELD(m_straightEdgeBottomCapBoth);
    FIELD(m_mergeWithTypes);
    FIELD(m_hideCellCenterOnCreate);
    FIELD(m_allowIgnoredLayers);
    FIELD(m_continuesBehindLayers);
    FIELD(m_animator);
    FIELD(m_animations);
}

void TiledLayerVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    Visuals::Init(view, visualsRoot, isOverlay);
    m_validLayerTypes.clear();
    m_shouldUpdateBorders = m_shouldHideCellCenter = m_hideAllBorders = false;
    // Without a board nothing is subscribed, and OpenSides reports every side as closed.
    if (!Board()) return;
    Board()->OnLayerViewCreated.Add(this, &TiledLayerVisuals::LayerCreated);
    Board()->OnElementViewMoved.Add(this, &TiledLayerVisuals::ElementMoved);
    EventManager::Register<GameEvents::Ingame::TiledLayerCollected>(this, &TiledLayerVisuals::TiledLayerCollected);
    EventManager::Register<GameEvents::Ingame::LayerCollected>(this, &TiledLayerVisuals::LayerCollected);
}

void TiledLayerVisuals::PostInit(MatchGroup /*group*/) {
    m_validLayerTypes = m_mergeWithTypes;
    // The cell's own type is added to the list, so equal layers join even when no types to merge
    // with are set.
    m_validLayerTypes.push_back(m_view.As<LayerView>()->LayerType());
    UpdateBorders();
    // Left to the late update, so that a Spread started before then can still withdraw it.
    m_shouldHideCellCenter = m_hideCellCenterOnCreate;
    RegisterLateUpdate();
}

void TiledLayerVisuals::Dispose(bool immediate) {
    // Comes before the pointer is cleared, as it needs the cell whose centre was hidden.
    ShowCellCenter();
    m_cellView = nullptr;
    if (Board()) {
        Board()->OnLayerViewCreated.RemoveAll(this);
        Board()->OnElementViewMoved.RemoveAll(this);
    }
    EventManager::Unregister<GameEvents::Ingame::TiledLayerCollected>(this);
    EventManager::Unregister<GameEvents::Ingame::LayerCollected>(this);
    UnregisterLateUpdate();
    Visuals::Dispose(immediate);
}

void TiledLayerVisuals::SetSortingLayer(SortingLayerId layer) {
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(Inactive::Include)) {
        // A renderer with its own Sorting component is left as it is.
        if (!renderer->GetComponent<Sorting>()) renderer->SetSortingLayer(layer);
    }
}

void TiledLayerVisuals::OnLateUpdate() {
    if (m_shouldUpdateBorders) UpdateBorders();
    // The exchange clears the request, so each one hides the centre once.
    if (std::exchange(m_shouldHideCellCenter, false)) HideCellCenter();
}

bool TiledLayerVisuals::IsValidLayerType(LayerType type) const {
    return std::ranges::find(m_validLayerTypes, type) != m_validLayerTypes.end();
}

bool TiledLayerVisuals::IsContinuation(const LayerView& view) const {
    return !view.IsCollected() && IsValidLayerType(view.LayerType());
}

bool TiledLayerVisuals::IsBlocker(const LayerView& view, bool wouldContinue) const {
    // A layer of another type interrupts the region, except for an overlay where the region would
    // otherwise go on.
    return !view.IsCollected() && !IsValidLayerType(view.LayerType()) && !(wouldContinue && view.IsOverlayLayer());
}

bool TiledLayerVisuals::IsValidLayerView(const LayerView& view) const {
    const LayerObjectConfig* config = Board()->GetConfig(view.LayerType());
    // A type without a config counts as not ignored.
    return m_allowIgnoredLayers || !config || !config->ignored;
}

bool TiledLayerVisuals::HasBlocker(Point cell) const {
    bool continues = false;
    bool isInterrupted = false;
    // Both flags are gathered over all the layers before the decision, so their order in the cell
    // does not matter.
    for (const Ref<LayerView>& view : Board()->GetGridObjectViews<LayerView>(cell)) {
        if (!IsValidLayerView(*view)) continue;
        continues |= IsContinuation(*view);
        isInterrupted |= IsBlocker(*view, true);
    }
    // A cell with no matching layer is outside, even if it is empty. One with a matching layer and
    // an interrupting one is outside too, unless m_continuesBehindLayers is set.
    return !continues || (isInterrupted && !m_continuesBehindLayers);
}

OpenSides TiledLayerVisuals::OpenSides() const {
    if (!Board()) return {};
    return OpenSides::Around(m_view->Position(), [this](Point cell) { return HasBlocker(cell); });
}

void TiledLayerVisuals::UpdateBorders() {
    m_shouldUpdateBorders = false;
    // Hiding all borders is done by treating every side as closed, which switches off each object
    // below.
    const game::OpenSides open = m_hideAllBorders ? game::OpenSides() : OpenSides();

    SetShown(m_borderLeft, open.left);
    SetShown(m_borderRight, open.right);
    SetShown(m_borderTop, open.top);
    SetShown(m_borderBottom, open.bottom);
    SetShown(m_cornerTopLeft, open.top && open.left);
    SetShown(m_cornerTopRight, open.top && open.right);
    SetShown(m_cornerBottomLeft, open.bottom && open.left);
    SetShown(m_cornerBottomRight, open.bottom && open.right);

    // For example, with left, top and bottomLeft open and bottom closed, the low end runs on into
    // the cell below and the high end is capped, so m_straightEdgeLeftCapTop shows.
    SetStraightEdge(
        {m_straightEdgeLeft, m_straightEdgeLeftCapBottom, m_straightEdgeLeftCapTop, m_straightEdgeLeftCapBoth},
        open.left, IsEdgeCapped(open.bottom, open.bottomLeft), IsEdgeCapped(open.top, open.topLeft));
    SetStraightEdge(
        {m_straightEdgeRight, m_straightEdgeRightCapBottom, m_straightEdgeRightCapTop, m_straightEdgeRightCapBoth},
        open.right, IsEdgeCapped(open.bottom, open.bottomRight), IsEdgeCapped(open.top, open.topRight));
    SetStraightEdge({m_straightEdgeTop, m_straightEdgeTopCapLeft, m_straightEdgeTopCapRight, m_straightEdgeTopCapBoth},
                    open.top, IsEdgeCapped(open.left, open.topLeft), IsEdgeCapped(open.right, open.topRight));
    SetStraightEdge(
        {m_straightEdgeBottom, m_straightEdgeBottomCapLeft, m_straightEdgeBottomCapRight, m_straightEdgeBottomCapBoth},
        open.bottom, IsEdgeCapped(open.left, open.bottomLeft), IsEdgeCapped(open.right, open.bottomRight));
}

void TiledLayerVisuals::HideCellCenter() {
    // Remembered so that ShowCellCenter restores this same cell even if the element has moved
    // since.
    m_cellView = Board()->GetCellView(m_view->Position());
    if (m_cellView) m_cellView->SetCenterVisible(false);
}

void TiledLayerVisuals::ShowCellCenter() const {
    if (m_cellView) m_cellView->SetCenterVisible(true);
}

std::string TiledLayerVisuals::GetSpreadAnimation(Point from, Point to) const {
    const Point step = to - from;
    // x is tested before y, so a step of (1, 1) gives spreadRight; a step of (2, 0) or (0, 0)
    // gives an empty name.
    if (step.x == -1) return m_animations.spreadLeft;
    if (step.x == 1) return m_animations.spreadRight;
    if (step.y == 1) return m_animations.spreadUp;
    if (step.y == -1) return m_animations.spreadDown;
    return {};
}

Steps TiledLayerVisuals::Spread(Point from, Point to, float timeOffset, int /*distance*/, float /*speed*/) {
    const std::string clip = GetSpreadAnimation(from, to);
    // Returning here leaves a pending request to hide the centre in place.
    if (!m_animator || !m_animator->HasClip(clip)) co_return;
    // Withdraws the pending request, which the next late update would otherwise carry out while
    // the clip plays.
    m_shouldHideCellCenter = false;
    const Use use = CurrentUse();
    ShowCellCenter();
    PlayClip(m_animator, clip);
    AnimationExtensions::SkipTo(m_animator, timeOffset, true);
    co_yield Co::Wait(m_animator);
    // The use is tested again because it may have ended during the wait.
    if (use && m_cellView) m_cellView->SetCenterVisible(false);
}

Steps TiledLayerVisuals::CoCollected() {
    Leave();
    return {};
}

Steps TiledLayerVisuals::CoReplaced() {
    Leave();
    return {};
}

void TiledLayerVisuals::Leave() {
    // The centre comes back before the event fires, so listeners already find it visible.
    ShowCellCenter();
    EventManager::Fire<GameEvents::Ingame::TiledLayerCollected>(m_view.As<LayerView>());
}

void TiledLayerVisuals::LayerCreated(Ref<LayerView> view) {
    if (view && IsValidLayerType(view->LayerType())) m_shouldUpdateBorders = true;
}

void TiledLayerVisuals::ElementMoved(Ref<ElementView> view, std::optional<Point> /*oldPosition*/,
                                     std::optional<Point> /*newPosition*/) {
    // An element that is not a layer arrives as null and is ignored. Positions are not compared,
    // so a matching layer that moves anywhere on the board marks the borders.
    LayerCreated(view.As<LayerView>());
}

void TiledLayerVisuals::LayerCollected(Ref<LayerView> view) {
    if (!view || view.Get() == m_view.Get()) return;
    const Point offset = view->Position() - m_view->Position();
    // Diagonal neighbours count: an offset of (1, -1) marks the borders, (2, 0) does not. The type
    // is not tested, because the removal of a different layer can also open the way for the region
    // to continue.
    if (std::abs(offset.x) <= 1 && std::abs(offset.y) <= 1) m_shouldUpdateBorders = true;
}

}  // namespace quillby::game
