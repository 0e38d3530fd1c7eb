#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board_view/visuals/editor/level_editor_toolbars.h"
#include "shared/config/board/objective.h"
#include "shared/config/board/point.h"
#include "tools/editor/level_editor_palette.h"
#include "tools/panels/panel.h"

namespace quillby::panels {

class LevelEditorGrid;

// The level editor's tools, beside its board: a palette to paint tiles with their colour and hit points, frames and
// layers with, the places of spawners, belts and hidden areas, the level's settings, objectives and pre-game boosters,
// the selected cell's overrides, the board's size, saving and a test play. A press on the board applies the tool to the
// cell under it.
class LevelEditorPanel : public Panel {
public:
    enum class Tool { Tile, Frame, Unframe, Layer, ClearLayers, Spawner, Belt, Area, Select };

    static Ref<LevelEditorPanel> Show(Ref<LevelEditorGrid> editor);

    Tool SelectedTool() const { return m_tool; }
    void SelectTool(Tool tool) { m_tool = tool; }
    // A tile starts with the hit points that the rules give it, and no colour of its own.
    void SelectTile(TileType type);
    void SetTileColour(MatchGroup group) { m_tileGroup = group; }
    void SetTileHitPoints(int hp) { m_tileHp = hp; }
    // The frames that the frame tool puts around what a cell holds, outermost first.
    void SelectFrames(std::vector<editor::Frame> frames) { m_frames = std::move(frames), m_tool = Tool::Frame; }
    void SelectLayer(LayerType type) { m_layer = type, m_tool = Tool::Layer; }
    // As a button of the toolbars does: a tile with its colour and hit points.
    void SelectTile(const game::LevelEditorToolbars::GroupedTile& tile);
    // A tool of the editor's own, by its name; false for a name that no tool has.
    bool SelectTool(std::string_view name);
    // Applies the tool to a cell of the board. An edit that the rules refuse is taken back and shown.
    void PaintCell(Point cell);
    std::optional<Point> SelectedCell() const { return m_selected; }
    // What the board shows on the selected cell, a line for each piece: its tile, its layers, the belts through it.
    std::vector<std::string> SelectedCellContents() const;
    const std::string& Error() const { return m_error; }

    void AddObjective(ObjectiveType type, int target);
    void RemoveObjective(int index);
    // A hidden area opens once its own objectives are met; one without any is not hidden.
    void AddAreaObjective(ObjectiveType type, int target);
    void SetMoves(int moves);
    // The next presses of the belt tool lay a new belt, and those of the area tool a new hidden area.
    void NewBelt();
    // The next presses of the belt tool go on from either end of a belt that is there.
    void ExtendBelt(int belt);
    // Where a belt takes its pieces in from and lets them out to: the cell beside its first or last cell on that
    // side, or nowhere.
    void SetBeltWarps(int belt, editor::LevelEditorConveyor::WarpDirection in,
                      editor::LevelEditorConveyor::WarpDirection out);
    void RemoveBelt(int belt);
    void NewArea();
    // Sets a field of the selected cell's tile, or of its layers, to a value of its own.
    void SetOverride(bool onTile, ComponentType component, const std::string& name, const std::string& value);
    void Resize(int width, int height);
    void Save();
    void Play();

private:
    void Draw() override;
    void DrawPalette();
    // The categories of the content's toolbars, a row of buttons at a time.
    void DrawToolbars();
    void DrawTileTools();
    void DrawFrameGroup();
    void DrawBelts();
    void DrawSettings();
    void DrawObjectives();
    void DrawBoosters();
    void DrawOverrides();
    void PaintWithPointer();
    bool HasSpawner(int column) const;
    // Runs an edit of the records and shows the board; an edit that fails is undone.
    void Edit(const std::function<void()>& change);

    Ref<LevelEditorGrid> m_editor;
    Tool m_tool = Tool::Tile;
    TileType m_tile = TileType::MatchableRandom;
    MatchGroup m_tileGroup = MatchGroup::None;
    int m_tileHp = 1;
    std::vector<editor::Frame> m_frames{{TileType::Chain, 1}};
    LayerType m_layer = LayerType::None;
    std::optional<Point> m_selected;
    std::optional<Point> m_lastPainted;
    bool m_isSettingSpawners = true;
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
