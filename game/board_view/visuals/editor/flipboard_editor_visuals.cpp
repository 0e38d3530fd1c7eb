/*
 * Turns a flipboard's editor settings into a tint, icons and, for a mirror, markers on the board.
 * `Init` clears what the last use left, `PostInit` applies the settings and subscribes to their
 * changes, and `Dispose` unsubscribes. Instances keep no shared list: each finds the others
 * through the grid view and reads their group, origin and mirror state, so a change on one board
 * can redraw the markers of another.
 */
#include "game/board_view/visuals/editor/flipboard_editor_visuals.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/editor/editor_settings.h"
#include "game/board_view/visuals/editor/level_editor_config_wrapper.h"

namespace quillby::game {

COMPONENT(FlipboardEditorVisuals);

void FlipboardEditorVisuals::EditorOnlyVisuals::Describe(Fields<EditorOnlyVisuals>& fields) {
    FIELD(editorVisualsRoot);
    FIELD(mirrorIcon);
    FIELD(groupIdentifier);
    FIELD(rootIdentifier);
    FIELD(mirrorExtentTemplate);
    FIELD(groupColors);
}

void FlipboardEditorVisuals::Describe(Fields<FlipboardEditorVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_editorVisuals);
    FIELD(m_renderer);
}

void FlipboardEditorVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    Visuals::Init(view, visualsRoot, isOverlay);
    m_config = nullptr;
    m_groupId = 0;
    m_isOrigin = false;
    m_isMirror = false;
    // A mirror's markers outlive its last use; this use may not be a mirror's.
    for (const Ref<SceneObject>& marker : m_mirrorExtents) DestroyImmediate(marker);
    m_mirrorExtents.clear();
    m_authoredOrders.clear();
    // A missing renderer still takes a slot, because `SetSortingOrder` pairs the two lists by
    // index.
    for (const Ref<SpriteRenderer>& renderer : SortedRenderers()) {
        m_authoredOrders.push_back(renderer ? renderer->SortingOrder() : 0);
    }
}

void FlipboardEditorVisuals::PostInit(MatchGroup group) {
    Visuals::PostInit(group);
    // Set before the first update, since a mirror reads its flips from it. Without a config
    // nothing is subscribed and the editor parts are hidden.
    m_config = m_view->GetComponent<LevelEditorConfigWrapper>();
    if (!m_config) {
        m_editorVisuals.editorVisualsRoot->SetActive(false);
        return;
    }
    // Called once by hand, as the event only reports later changes.
    SetEditorVisualState(m_config);
    m_config->OnComponentOverrideUpdate.Add(this, &FlipboardEditorVisuals::SetEditorVisualState);
}

void FlipboardEditorVisuals::Dispose(bool immediate) {
    Visuals::Dispose(immediate);
    // Otherwise changes to the settings would still reach a view that is no longer in use.
    if (m_config) m_config->OnComponentOverrideUpdate.RemoveAll(this);
}

void FlipboardEditorVisuals::SetSortingLayer(SortingLayerId layer) {
    Visuals::SetSortingLayer(layer);
    for (const Ref<SpriteRenderer>& renderer : SortedRenderers()) {
        if (renderer) renderer->SetSortingLayer(layer);
    }
}

void FlipboardEditorVisuals::SetSortingOrder(int order) {
    Visuals::SetSortingOrder(order);
    const std::vector<Ref<SpriteRenderer>> renderers = SortedRenderers();
    // The order is added to the authored one, not to the current one, so repeated calls do not
    // pile up. Authored orders 1 and 2 become 11 and 12 for 10, then 21 and 22 for 20.
    for (std::size_t i = 0; i < renderers.size() && i < m_authoredOrders.size(); ++i) {
        if (renderers[i]) renderers[i]->SetSortingOrder(m_authoredOrders[i] + order);
    }
}

void FlipboardEditorVisuals::SetEditorVisualState(Ref<LevelEditorConfigWrapper> config) {
    m_editorVisuals.editorVisualsRoot->SetActive(true);
    const Ref<LayerView> layer = m_view.As<LayerView>();
    const bool isMirror = layer && layer->LayerType() == LayerType::FlipboardMirror;
    m_isOrigin = config->GetValue(ComponentType::Flipboard, "isOrigin", std::nullopt) == "true";
    // A missing setting gives 0, which means no group. The id must be stored before the tint is
    // chosen, because `GetGroupColor` ranks the ids stored on the boards, this one included.
    m_groupId = EditorIntSetting(*config, ComponentType::Flipboard, "origin", "0");
    m_isMirror = isMirror;
    m_editorVisuals.mirrorIcon->SetEnabled(isMirror);
    m_editorVisuals.rootIdentifier->SetEnabled(m_isOrigin);
    m_editorVisuals.groupIdentifier->SetEnabled(true);
    // Tinted first, so that a mirror's markers take the colour it has now.
    m_renderer->SetColor(GetGroupColor(m_groupId, m_editorVisuals.groupColors));
    UpdateMirrorState();
}

void FlipboardEditorVisuals::UpdateMirrorState() {
    if (m_isMirror) {
        if (!m_config) return;
        UpdateMirrorExtents(EditorBoolSetting(*m_config, ComponentType::Flipboard, "flipX"),
                            EditorBoolSetting(*m_config, ComponentType::Flipboard, "flipY"));
        return;
    }
    // Only the first mirror found in the group is redrawn. The call goes no deeper, since that
    // board takes the branch above.
    for (const Ref<FlipboardEditorVisuals>& other : AllOnBoard()) {
        if (other->m_isMirror && other->m_groupId == m_groupId) return other->UpdateMirrorState();
    }
}

void FlipboardEditorVisuals::UpdateMirrorExtents(bool flipX, bool flipY) {
    // The markers are made anew each time, so none remain for boards that have left the group.
    for (const Ref<SceneObject>& marker : m_mirrorExtents) DestroyImmediate(marker);
    m_mirrorExtents.clear();
    const Ref<GridView> board = Board();
    const Color color = m_renderer->GetColor();
    for (const Point offset : GetGroupPositionsOffsets(m_groupId, flipX, flipY)) {
        const Ref<SceneObject> marker = Instantiate(m_editorVisuals.mirrorExtentTemplate, this);
        // Set in world space, so the markers lie on their cells, upright, whatever the pose of
        // this view. An offset of (-2, 1) marks the cell 2 to the left of the mirror and 1 along
        // y.
        marker->GetTransform()->SetPosition(board->PointToWorldPosition(BoardPosition() + offset));
        marker->GetTransform()->SetRotation({});
        if (const Ref<SpriteRenderer> sprite = marker->GetComponentInChildren<SpriteRenderer>()) {
            // The template's own transparency is kept; only the hue follows the group.
            sprite->SetColor(color.WithAlpha(sprite->GetColor().a));
        }
        m_mirrorExtents.push_back(marker);
    }
}

Color FlipboardEditorVisuals::GetGroupColor(int group, std::span<const Color> colors) const {
    std::vector<int> groups;
    for (const Ref<FlipboardEditorVisuals>& visuals : AllOnBoard()) {
        if (visuals->m_groupId >= 1) groups.push_back(visuals->m_groupId);
    }
    // Sorted and without duplicates, the position of an id is its rank. With groups 2, 5 and 9 on
    // the board, group 5 takes the second colour; if there are only two colours, group 9 shares
    // it.
    std::ranges::sort(groups);
    groups.erase(std::ranges::unique(groups).begin(), groups.end());
    const auto rank = std::ranges::find(groups, group);
    // Group 0 is never listed and so ends here. The check for no colours also keeps `size() - 1`
    // below from wrapping round.
    if (rank == groups.end() || colors.empty()) return Color{1, 1, 1, 1};
    return colors[std::min<std::size_t>(rank - groups.begin(), colors.size() - 1)];
}

std::vector<Point> FlipboardEditorVisuals::GetGroupPositionsOffsets(int group, bool flipX, bool flipY) const {
    if (group < 1) return {};
    const std::vector<Ref<FlipboardEditorVisuals>> all = AllOnBoard();
    const auto origin =
        std::ranges::find_if(all, [&](const auto& v) { return v->m_isOrigin && v->m_groupId == group; });
    // A group that has no origin yet has nothing to mirror.
    if (origin == all.end()) return {};
    const Point start = (*origin)->BoardPosition();
    // Flipping negates the offset along that axis: (2, 1) becomes (-2, 1) with `flipX` alone.
    const Point factor{flipX ? -1 : 1, flipY ? -1 : 1};
    std::vector<Point> offsets;
    for (const Ref<FlipboardEditorVisuals>& member : all) {
        // The origin would only mark the mirror's own cell, and the mirror is not one of the
        // boards to be mirrored.
        if (member->m_groupId != group || member->m_isOrigin || member->m_isMirror) continue;
        const Point offset = member->BoardPosition() - start;
        offsets.push_back({offset.x * factor.x, offset.y * factor.y});
    }
    return offsets;
}

std::vector<Ref<FlipboardEditorVisuals>> FlipboardEditorVisuals::AllOnBoard() const {
    const Ref<GridView> board = Board();
    if (!board) return {};
    std::vector<Ref<FlipboardEditorVisuals>> all = board->GetComponentsInChildren<FlipboardEditorVisuals>();
    // Views out of use can still be children of the board, and their old group ids would distort
    // ranks and offsets.
    std::erase_if(all, [](const Ref<FlipboardEditorVisuals>& visuals) { return !visuals->IsInUse(); });
    return all;
}

Point FlipboardEditorVisuals::BoardPosition() const {
    return m_view->Position();
}

// `m_authoredOrders` is recorded in this order, so the order must stay the same between `Init` and
// `SetSortingOrder`.
std::vector<Ref<SpriteRenderer>> FlipboardEditorVisuals::SortedRenderers() const {
    return {m_renderer, m_editorVisuals.mirrorIcon, m_editorVisuals.groupIdentifier, m_editorVisuals.rootIdentifier};
}

}  // namespace quillby::game
