/*
 * Previews in the level editor the cells that line blockers will cover, by running the claiming of
 * cells again and placing a marker on each covered cell. A config change arrives at
 * `SetEditorVisualState`, which reads direction and priority and then refreshes the blockers on
 * the board, since one blocker's change can lengthen or shorten another's line. A refresh goes
 * from `ClearLines` through `GetLine` to `DrawLine`. The lines are not shared: `GetLine` works out
 * the earlier lines again for each blocker, so the result does not depend on who is refreshed
 * first.
 */
#include "game/board_view/visuals/editor/line_blocker_editor_visuals.h"

#include <algorithm>

#include "game/board_view/grid_view.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/editor/editor_settings.h"
#include "game/board_view/visuals/editor/level_editor_config_wrapper.h"
#include "shared/board/elements/line_blockers/line_blocker_component.h"

namespace quillby::game {

COMPONENT(LineBlockerEditorVisuals);

void LineBlockerEditorVisuals::Describe(Fields<LineBlockerEditorVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_editorLineDummy);
}

void LineBlockerEditorVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    Visuals::Init(view, visualsRoot, isOverlay);
    // A null config marks the visuals as not ready, and `SetEditorVisualState` passes over them
    // when it redraws, until `PostInit` has found the wrapper.
    m_config = nullptr;
    m_direction = {1, 0};
    m_priority = 0;
}

void LineBlockerEditorVisuals::PostInit(MatchGroup group) {
    Visuals::PostInit(group);
    m_config = m_view->GetComponent<LevelEditorConfigWrapper>();
    if (!m_config) return;
    m_line.clear();
    m_lines.clear();
    SetEditorVisualState(m_config);
    m_config->OnComponentOverrideUpdate.Add(this, &LineBlockerEditorVisuals::SetEditorVisualState);
}

void LineBlockerEditorVisuals::Dispose(bool immediate) {
    Visuals::Dispose(immediate);
    if (!m_config) return;
    // Undoes the subscription made in `PostInit`, so that later config changes do not call
    // disposed visuals.
    m_config->OnComponentOverrideUpdate.RemoveAll(this);
    ClearLines();
}

void LineBlockerEditorVisuals::SetEditorVisualState(Ref<LevelEditorConfigWrapper> config) {
    m_direction = rules::LineBlockerComponent::ParseDirection(
        config->GetValue(ComponentType::LineBlocker, "direction", "right").value_or("right"));
    m_priority = EditorIntSetting(*config, ComponentType::LineBlocker, "priority", "0");
    const Ref<GridView> board = Board();
    if (!board) return;
    std::vector<Ref<LineBlockerEditorVisuals>> all = board->GetComponentsInChildren<LineBlockerEditorVisuals>();
    // Visuals that are not in use would otherwise reserve cells and cut short the lines of the
    // others.
    std::erase_if(all, [](const Ref<LineBlockerEditorVisuals>& visuals) { return !visuals->IsInUse(); });
    for (const Ref<LineBlockerEditorVisuals>& visuals : all) {
        // One without a config is not drawn but stays in `all`, so its cell still stops the other
        // lines. Its own `PostInit` refreshes the board again.
        if (visuals->m_config) visuals->RefreshLine(all);
    }
}

void LineBlockerEditorVisuals::RefreshLine(std::span<const Ref<LineBlockerEditorVisuals>> all) {
    ClearLines();
    GetLine(m_line, all);
    DrawLine(m_line);
}

void LineBlockerEditorVisuals::ClearLines() {
    for (const Ref<SceneObject>& marker : m_lines) DestroyImmediate(marker);
    m_lines.clear();
}

// Replays the claims in order up to this blocker. Say B at (3, 0) has priority 0 and direction (0,
// 1), and A at (0, 1) has priority 1 and direction (1, 0). B claims (3, 1) first, so A's line is
// (1, 1), (2, 1) and ends there.
void LineBlockerEditorVisuals::GetLine(std::vector<Point>& line,
                                       std::span<const Ref<LineBlockerEditorVisuals>> all) const {
    // Equals keep the board's order.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort is not stable, so the index in the pair is what settles equal priorities.
    std::ranges::sort(order, {}, [&](std::size_t i) { return std::pair(all[i]->m_priority, i); });
    std::vector<Ref<LineBlockerEditorVisuals>> ordered;
    for (const std::size_t i : order) ordered.push_back(all[i]);
    std::vector<Point> reserved;
    // The blockers' own cells are reserved before any line is projected, so even a blocker late in
    // the order stops an early line.
    for (const Ref<LineBlockerEditorVisuals>& blocker : ordered) reserved.push_back(blocker->Position());
    for (const Ref<LineBlockerEditorVisuals>& blocker : ordered) {
        // `line` serves as scratch space for the earlier blockers, and holds this one's cells on
        // return.
        line.clear();
        ProjectLine(blocker->Position(), blocker->m_direction, reserved, line);
        if (blocker == this) return;
        reserved.insert(reserved.end(), line.begin(), line.end());
    }
    Log::Error("Couldn't find self");
}

void LineBlockerEditorVisuals::ProjectLine(Point origin, Point direction, const std::vector<Point>& reserved,
                                           std::vector<Point>& line) const {
    // A zero step would stay on one cell, and the loop below might never end.
    if (direction == Point{0, 0}) return Log::Error("Direction not set");
    // Starts one step out, because the origin is itself among the reserved cells.
    for (Point cell = origin + direction; IsInsideGrid(cell) && std::ranges::find(reserved, cell) == reserved.end();
         cell = cell + direction) {
        line.push_back(cell);
    }
}

void LineBlockerEditorVisuals::DrawLine(std::span<const Point> line) {
    const Ref<GridView> board = Board();
    for (const Point cell : line) {
        const Ref<SceneObject> marker = Instantiate(m_editorLineDummy, this);
        marker->GetTransform()->SetPosition(board->PointToWorldPosition(cell));
        marker->GetTransform()->SetRotation({});
        m_lines.push_back(marker);
    }
}

bool LineBlockerEditorVisuals::IsInsideGrid(Point point) const {
    const Ref<GridView> board = Board();
    return board && point.x >= 0 && point.x < board->GridWidth() && point.y >= 0 && point.y < board->GridHeight();
}

Point LineBlockerEditorVisuals::Position() const {
    return m_view->Position();
}

}  // namespace quillby::game
