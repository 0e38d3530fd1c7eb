#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/config/board/objective.h"
#include "shared/config/board/point.h"
#include "tools/panels/panel.h"

namespace quillby::panels {

class LevelEditorGrid;

// The level editor's tools, beside its board: a palette to paint tiles and layers with, the places of spawners,
// belts and hidden areas, the level's settings, objectives and pre-game boosters, the selected cell's overrides, the
// board's size, saving and a test play. A press on the board applies the tool to the cell under it.
class LevelEditorPanel : public Panel {
public:
    enum class Tool { Tile, Layer, ClearLayers, Spawner, Belt, Area, Select };

    static Ref<LevelEditorPanel> Show(Ref<LevelEditorGrid> editor);

    Tool SelectedTool() const { return m_tool; }
    void SelectTool(Tool tool) { m_tool = tool; }
    void SelectTile(TileType type) { m_tile = type, m_tool = Tool::Tile; }
    void SelectLayer(LayerType type) { m_layer = type, m_tool = Tool::Layer; }
    // Applies the tool to a cell of the board. An edit that the rules refuse is taken back and shown.
    void PaintCell(Point cell);
    std::optional<Point> SelectedCell() const { return m_selected; }
    const std::string& Error() const { return m_error; }

    void AddObjective(ObjectiveType type, int target);
    void RemoveObjective(int index);
    // A hidden area opens once its own objectives are met; one without any is not hidden.
    void AddAreaObjective(ObjectiveType type, int target);
    void SetMoves(int moves);
    // The next presses of the belt tool lay a new belt, and those of the area tool a new hidden area.
    void NewBelt();
    void NewArea();
    // Sets a field of the selected cell's tile, or of its layers, to a value of its own.
    void SetOverride(bool onTile, ComponentType component, const std::string& name, const std::string& value);
    void Resize(int width, int height);
    void Save();
    void Play();

private:
    void Draw() override;
    void DrawPalette();
    void DrawSettings();
    void DrawObjectives();
    void DrawBoosters();
    void DrawOverrides();
    void PaintWithPointer();
    // Runs an edit of the records and shows the board; an edit that fails is undone.
    void Edit(const std::function<void()>& change);

    Ref<LevelEditorGrid> m_editor;
    Tool m_tool = Tool::Tile;
    TileType m_tile = TileType::MatchableRandom;
    LayerType m_layer = LayerType::None;
    std::optional<Point> m_selected;
    std::optional<Point> m_lastPainted;
    int m_belt = -1;
    int m_area = -1;
    int m_width = 9, m_height = 9;
    ObjectiveType m_newObjective = ObjectiveType::Red;
    int m_newTarget = 20;
    ComponentType m_overrideComponent = ComponentType::None;
    std::string m_overrideName, m_overrideValue;
    std::string m_error, m_status;
};

}  // namespace quillby::panels
