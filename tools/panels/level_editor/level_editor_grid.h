#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/files.h"
#include "game/board_view/visuals/editor/level_editor_toolbars.h"
#include "game/level/game_scene.h"
#include "game/prelude.h"
#include "tools/editor/level_editor_level_data.h"
#include "tools/panels/level_editor/level_editor_markers.h"

namespace quillby::rules {
class Gamelogic;
}

namespace quillby::game {
class GridObjectView;
class GridView;
class PreGameBoosterData;
}  // namespace quillby::game

namespace quillby::panels {

using namespace korvel;

// The board of the level editor. It keeps the level being edited, shows it on the game's own board view, built
// afresh from the level after every edit, and plays it in the level scene with the chosen boosters.
//
//     Ref<LevelEditorGrid> editor = FindObjectOfType<LevelEditorGrid>();
//     editor->GetLevelData().config.moves = 25;
//     editor->Rebuild();
class LevelEditorGrid : public Behaviour {
public:
    struct EditorData {
        static void Describe(Fields<EditorData>& fields);

        Ref<game::GridView> gridView;
        Ref<game::LevelEditorToolbars> toolbars;
        // The level's `winStreakBoosterIndex` points into these.
        std::vector<Ref<game::PreGameBoosterData>> winstreakBoosters;
    };

    static void Describe(Fields<LevelEditorGrid>& fields);

    // In the editor's scene, once that is loaded, the board with its default settings.
    static Ref<LevelEditorGrid> Create();
    static constexpr std::string_view SCENE = "level_editor";
    // Goes from the login into the editor of that file, and back into it after every test play.
    static void Start(Path file);
    // The file that the next editor opens, unless a test play hands a level back; a file that is not there yet is
    // a new level.
    static void SetLevelToLoad(Path file);
    static const Path& LevelToLoad();
    // Where the level travels to a test play and back.
    static Path TempFolder();
    // A new level: width × height cells of random pieces of four colours, one spawner group for them and 20 moves.
    static LevelConfiguration NewLevel(int width, int height);

    editor::LevelEditorLevelData& GetLevelData() { return *m_levelData; }
    const editor::LevelEditorLevelData::Grid& GetGrid() const { return m_levelData->grid; }
    const editor::LevelEditorLevelData::Config& GetConfig() const { return m_levelData->config; }
    const std::optional<LevelConfiguration>& GetLevelConfig() const { return m_levelData->levelConfig; }
    LevelConfiguration& GetLevelConfigForSaving(bool incrementRevision) {
        return m_levelData->CleanLevelConfig(incrementRevision);
    }
    Ref<game::GridView> Board() const { return m_gridView; }
    const EditorData& Data() const { return m_editorData; }

    bool IsWinStreakBoosterAtIndex(const game::PreGameBoosterData& booster, int index) const;
    // The boosters that a test play starts with: of those whose flag is set or that the win streak gives, the
    // bought ones first, then the fewer pieces first.
    std::vector<PreGameBooster> SelectedPreGameBoosters() const;
    // What the level scene is loaded with for a test play of the level last handed over.
    game::GameScene::Data PlayModeSceneData() const;

    // Writes the records into the level and shows it; throws, leaving the board as it was, for a level that the
    // rules cannot build.
    void Rebuild();
    // Checks the level, hands it over and loads the level scene.
    void Play();
    // Checks the level and writes it to its file, one revision up.
    void Save();
    // Changes the size of the level; what falls off the board is dropped.
    void Resize(int width, int height);

    // The lines between the cells, in the world: width + 1 up the board, then height + 1 across it.
    struct GuideLine {
        Vec3 from;
        Vec3 to;
    };
    std::vector<GuideLine> GuideLines() const;
    // Draws them inside the developer windows' frame.
    void DrawGrid() const;
    // The markers of a kind that the board shows on a cell.
    template <class Marker>
    std::vector<Ref<Marker>> MarkersAt(Point cell) const {
        std::vector<Ref<Marker>> found;
        for (const Ref<Marker>& marker : GetComponentsInChildren<Marker>()) {
            if (PositionOf(*marker) == cell) found.push_back(marker);
        }
        return found;
    }

    // The cell under a point of the screen, if it is on the board.
    std::optional<Point> CellAt(Vec2 screenPoint) const;
    // Editor rows run from the top, the board's from the bottom.
    int LayoutIndex(Point cell) const;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void Open();
    void ShowBoard();
    void ViewMade(Ref<game::GridObjectView> view);
    // The belts' cells and the cells with modifiers get markers of their own, since they have no view to bear them.
    void PlaceMarkers();
    void ClearPathPreviews();
    static Point PositionOf(const LevelEditorTile& marker) { return marker.position; }
    static Point PositionOf(const LevelEditorLayer& marker) { return marker.position; }
    static Point PositionOf(const LevelEditorConveyor& marker) { return {marker.flowTile.x, marker.flowTile.y}; }
    static Point PositionOf(const Modifier& marker) { return marker.position; }
    // A tile drawn from a random group shows the group's number.
    void ShowTileGroup(Ref<game::GridObjectView> view, const editor::LevelEditorLevelData::SubGrid& board) const;

    EditorData m_editorData;
    std::unique_ptr<editor::LevelEditorLevelData> m_levelData;
    Ref<game::GridView> m_gridView;
    Ref<SceneObject> m_markers;
    std::vector<Ref<SceneObject>> m_pathPreviews;
    std::unique_ptr<rules::Gamelogic> m_game;
};

}  // namespace quillby::panels
