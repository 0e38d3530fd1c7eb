#pragma once

#include <vector>

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

class LevelEditorConfigWrapper;

// In the level editor, marks the cells that a line blocker's line will cover. Line blockers claim cells in order of
// priority, lowest first, and a line stops at any line blocker and at a cell that an earlier line has claimed.
class LineBlockerEditorVisuals : public Visuals {
public:
    static void Describe(Fields<LineBlockerEditorVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;

    void SetEditorVisualState(Ref<LevelEditorConfigWrapper> config);
    void RefreshLine(std::span<const Ref<LineBlockerEditorVisuals>> all);
    void ClearLines();
    void GetLine(std::vector<Point>& line, std::span<const Ref<LineBlockerEditorVisuals>> all) const;
    void ProjectLine(Point origin, Point direction, const std::vector<Point>& reserved, std::vector<Point>& line) const;
    void DrawLine(std::span<const Point> line);
    bool IsInsideGrid(Point point) const;

    Point Direction() const { return m_direction; }
    int Priority() const { return m_priority; }
    Point Position() const;
    std::span<const Point> Line() const { return m_line; }
    std::span<const Ref<SceneObject>> Markers() const { return m_lines; }

private:
    Ref<SceneObject> m_editorLineDummy;
    Ref<LevelEditorConfigWrapper> m_config;
    std::vector<Ref<SceneObject>> m_lines;
    std::vector<Point> m_line;
    Point m_direction{1, 0};
    int m_priority = 0;
};

}  // namespace quillby::game
