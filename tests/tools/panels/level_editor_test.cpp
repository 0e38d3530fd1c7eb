#include <functional>

#include "base/files.h"
#include "engine/scene/scenes.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/paths/tile_path_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/editor/level_editor_config_wrapper.h"
#include "game/board_view/visuals/editor/line_blocker_editor_visuals.h"
#include "game/board_view/visuals/paths/billboard_views.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/tutorial/ftue.h"
#include "shared/rules/gamelogic.h"
#include "tests/support/folders.h"
#include "tests/support/game/game_test.h"
#include "tools/panels/level_editor/level_editor_grid.h"
#include "tools/panels/level_editor/level_editor_panel.h"

namespace quillby::panels {
namespace {

// The editor's scene over a world that has logged in, on a new 9 × 9 level in the test's folder.
class LevelEditor : public test::GameTest {
protected:
    void OpenEditor(const Path& file) {
        BootToWorld({.cheats = true});
        LevelEditorGrid::SetLevelToLoad(file);
        m_editor = LoadEditor();
        m_panel = LevelEditorPanel::Show(m_editor);
        Step();
    }
    void OpenEditor() { OpenEditor(File()); }

    Ref<LevelEditorGrid> LoadEditor() {
        Scenes::Load(LevelEditorGrid::SCENE);
        Reach("the editor's scene", [] { return Scenes::ActiveName() == LevelEditorGrid::SCENE; });
        return LevelEditorGrid::Create();
    }

    Path File() const { return DataFolder() / "new_level.json"; }
    game::GridView& Board() const { return *m_editor->Board(); }
    Ref<game::TileView> TileAt(Point cell) const { return Board().GetGridObjectView<game::TileView>(cell); }
    Ref<game::LayerView> LayerAt(Point cell) const { return Board().GetGridObjectView<game::LayerView>(cell); }

    Ref<LevelEditorGrid> m_editor;
    Ref<LevelEditorPanel> m_panel;
};

TEST_F(LevelEditor, PaintsOnTheBoardAndTakesBackWhatTheRulesRefuse) {
    OpenEditor();
    ASSERT_TRUE(m_panel);
    EXPECT_EQ(Board().GridWidth(), 9);
    ASSERT_TRUE(TileAt({4, 4}));

    m_panel->SelectTile(TileType::Brick);
    m_panel->PaintCell({0, 8});
    m_panel->SelectLayer(LayerType::Dust);
    m_panel->PaintCell({3, 3});
    m_panel->SelectTool(LevelEditorPanel::Tool::Spawner);
    m_panel->PaintCell({5, 8});
    EXPECT_EQ(m_panel->Error(), "");
    ASSERT_TRUE(TileAt({0, 8}));
    EXPECT_EQ(TileAt({0, 8})->GroupedTile().type, TileType::Brick);
    ASSERT_TRUE(LayerAt({3, 3}));
    EXPECT_EQ(LayerAt({3, 3})->LayerType(), LayerType::Dust);
    const LevelConfiguration& level = *m_editor->GetLevelConfig();
    EXPECT_EQ(level.subGrids.front().grid.spawners[5], 0);
    EXPECT_EQ(level.subGrids.front().grid.spawners[4], -1);
    // The top row of the editor's records is the board's highest.
    EXPECT_EQ(level.tileTypes[std::size_t(level.subGrids.front().grid.tiles[0])].tiles.front().type, TileType::Brick);

    // A press of the belt tool lays the next cell of the belt, and a new belt starts apart.
    m_panel->NewBelt();
    m_panel->PaintCell({2, 2});
    m_panel->PaintCell({3, 2});
    m_panel->NewBelt();
    m_panel->PaintCell({6, 6});
    const auto& belts = m_editor->GetLevelConfig()->subGrids.front().conveyorBelts;
    ASSERT_EQ(belts.size(), 2);
    EXPECT_EQ(belts[0].flowTiles.size(), 2);
    EXPECT_EQ(belts[1].flowTiles.size(), 1);

    // An edit that fails leaves the level and its board as they were.
    m_panel->Resize(0, 9);
    EXPECT_EQ(m_panel->Error(), "A board needs at least one cell");
    EXPECT_EQ(Board().GridWidth(), 9);
    EXPECT_EQ(m_editor->GetLevelConfig()->subGrids.front().conveyorBelts.size(), 2);
    EXPECT_EQ(TileAt({0, 8})->GroupedTile().type, TileType::Brick);
}

// The Select tool reads a cell off the markers that the board shows on it: its tile, its layers and the belts through
// it, as they stand after the last edit.
TEST_F(LevelEditor, TellsWhatASelectedCellHoldsFromTheMarkersOnTheBoard) {
    OpenEditor();
    m_panel->SelectTile(TileType::Brick);
    for (const Point cell : {Point{0, 8}, Point{2, 2}, Point{3, 2}}) m_panel->PaintCell(cell);
    m_panel->SelectLayer(LayerType::Dust);
    m_panel->PaintCell({3, 2});
    m_panel->NewBelt();
    m_panel->PaintCell({2, 2});
    m_panel->PaintCell({3, 2});
    ASSERT_EQ(m_panel->Error(), "");

    m_panel->SelectTool(LevelEditorPanel::Tool::Select);
    const struct {
        Point cell;
        std::vector<std::string> contents;
    } cases[] = {
        {{0, 8}, {"Tile: Brick, 1 hp"}},
        {{3, 2}, {"Tile: Brick, 1 hp", "Layer: Dust", "Belt 1, cell 2"}},
        {{2, 2}, {"Tile: Brick, 1 hp", "Belt 1, cell 1"}},
    };
    for (const auto& [cell, contents] : cases) {
        m_panel->PaintCell(cell);
        EXPECT_EQ(m_panel->SelectedCellContents(), contents) << cell.x << ", " << cell.y;
    }
    EXPECT_EQ(m_editor->MarkersAt<LevelEditorTile>({4, 4}).size(), 1);
    EXPECT_EQ(m_editor->MarkersAt<LevelEditorTile>({4, 4}).front()->position, (Point{4, 4}));
}

// The guides frame every cell: on a board of two cells side by side, three lines up it and two across.
TEST_F(LevelEditor, DrawsGuideLinesRoundEveryCell) {
    OpenEditor();
    m_panel->Resize(2, 1);
    const std::vector<LevelEditorGrid::GuideLine> lines = m_editor->GuideLines();
    ASSERT_EQ(lines.size(), 5);
    const auto length = [](const LevelEditorGrid::GuideLine& line) { return (line.to - line.from).Length(); };
    const float cell = (lines[1].from - lines[0].from).Length();
    EXPECT_GT(cell, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(length(lines[std::size_t(i)]), cell, 1e-4f) << i;
    for (int i = 3; i < 5; ++i) EXPECT_NEAR(length(lines[std::size_t(i)]), 2 * cell, 1e-4f) << i;
    // The middle line up the board runs between the two cells' centres.
    const Vec3 middle = (lines[1].from + lines[1].to) * 0.5f;
    const Vec3 left = Board().PointToWorldPosition({0, 0}), right = Board().PointToWorldPosition({1, 0});
    EXPECT_NEAR((middle - (left + right) * 0.5f).Length(), 0, 1e-4f);
}

// The palettes come from the content: every tile and layer that they offer is one the rules know, every extra button
// names a tool of the editor's, and a button paints what it shows.
TEST_F(LevelEditor, OffersThePalettesOfTheContent) {
    OpenEditor();
    const Ref<game::LevelEditorToolbars> toolbars = m_editor->Data().toolbars;
    ASSERT_TRUE(toolbars);
    ASSERT_FALSE(toolbars->tileCategories.empty());
    const StaticConfiguration& rules = *game::GameData::Get()->GetStaticConfiguration();
    const auto knowsTile = [&](TileType type) {
        return std::ranges::any_of(rules.tiles, [&](const TileObjectConfig& tile) { return tile.type == type; });
    };
    for (const auto& category : toolbars->tileCategories) {
        for (const TileType tile : category.tools) EXPECT_TRUE(knowsTile(tile)) << category.name << " " << NameOf(tile);
    }
    for (const auto& category : toolbars->groupedTileCategories) {
        for (const auto& tile : category.tools)
            EXPECT_TRUE(knowsTile(tile.tile)) << category.name << " " << NameOf(tile.tile);
    }
    for (const auto& category : toolbars->frameCategories) {
        for (const auto& frame : category.tools) EXPECT_TRUE(editor::IsFrame(rules, frame.tile)) << NameOf(frame.tile);
    }
    for (const auto& category : toolbars->layerCategories) {
        for (const LayerType layer : category.tools) {
            EXPECT_TRUE(std::ranges::any_of(rules.layers, [&](const LayerObjectConfig& l) { return l.type == layer; }))
                << category.name << " " << NameOf(layer);
        }
    }
    for (const auto& extra : toolbars->extraButtons) EXPECT_TRUE(m_panel->SelectTool(extra.toolName)) << extra.toolName;
    EXPECT_FALSE(m_panel->SelectTool("Teleport"));

    const auto worn = std::ranges::find_if(toolbars->groupedTileCategories.front().tools,
                                           [](const auto& tile) { return tile.hp > 1; });
    ASSERT_NE(worn, toolbars->groupedTileCategories.front().tools.end());
    m_panel->SelectTile(*worn);
    m_panel->PaintCell({1, 1});
    ASSERT_EQ(m_panel->Error(), "");
    ASSERT_TRUE(TileAt({1, 1}));
    EXPECT_EQ(TileAt({1, 1})->GroupedTile().type, worn->tile);
    EXPECT_EQ(TileAt({1, 1})->GroupedTile().hp, worn->hp);
    EXPECT_EQ(toolbars->TextOf(TileType::MatchableRed), "Red");
}

TEST_F(LevelEditor, ResizesSavesAndOpensTheLevelAgain) {
    OpenEditor();
    m_panel->SelectTile(TileType::Brick);
    m_panel->PaintCell({1, 1});
    m_panel->AddObjective(ObjectiveType::Red, 30);
    m_panel->Resize(8, 9);
    EXPECT_EQ(Board().GridWidth(), 8);
    ASSERT_TRUE(TileAt({1, 1}));
    EXPECT_EQ(TileAt({1, 1})->GroupedTile().type, TileType::Brick);
    m_panel->Save();
    EXPECT_EQ(m_panel->Error(), "");

    const auto saved = FromJson<LevelConfiguration>(*TryReadFile(File()), File().string());
    EXPECT_EQ(saved.width, 8);
    EXPECT_EQ(saved.revision, 1);
    ASSERT_EQ(saved.objectives.size(), 1);
    EXPECT_EQ(saved.objectives[0].target, 30);

    // A save that the disk cannot take says so and leaves the saved level whole.
    const std::optional<std::string> before = TryReadFile(File());
    m_panel->Resize(5, 5);
    {
        const FileFaults fullDisk([&](FileFaults::Step step, const Path& path) {
            return step == FileFaults::Step::Write && path.parent_path() == File().parent_path();
        });
        m_panel->Save();
    }
    EXPECT_NE(m_panel->Error(), "");
    EXPECT_EQ(TryReadFile(File()), before);

    DestroyImmediate(m_panel->GetSceneObject());
    m_editor = LoadEditor();
    EXPECT_EQ(m_editor->Board()->GridWidth(), 8);
    EXPECT_EQ(TileAt({1, 1})->GroupedTile().type, TileType::Brick);
}

// A level being made may lack its goals, and the editor says so; among the story's levels, which the content build
// reads, it is saved only once it has them.
TEST_F(LevelEditor, SavesALevelWithoutGoalsOnlyOutsideTheStory) {
    const Path story = DataFolder() / "levels" / "saga" / "090.json";
    std::filesystem::create_directories(story.parent_path());
    std::vector<std::string> warnings;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    OpenEditor(story);
    EXPECT_THAT(warnings, testing::Contains(story.string() + " has no objectives yet"));
    m_panel->Save();
    EXPECT_EQ(m_panel->Error(), story.string() + ": Missing objectives");
    EXPECT_FALSE(TryReadFile(story));
    m_panel->AddObjective(ObjectiveType::Red, 30);
    m_panel->Save();
    EXPECT_EQ(m_panel->Error(), "");
    EXPECT_TRUE(TryReadFile(story));

    // However the path to the story's folder is spelled, it is the same folder.
    std::filesystem::create_directory_symlink(story.parent_path(), DataFolder() / "chapter");
    const Path spellings[] = {DataFolder() / "levels" / "." / "saga" / "b.json",
                              DataFolder() / "levels" / "saga" / ".." / "saga" / "c.json",
                              DataFolder() / "chapter" / "d.json"};
    for (const Path& spelled : spellings) {
        SCOPED_TRACE(spelled.string());
        DestroyImmediate(m_panel->GetSceneObject());
        DestroyImmediate(m_editor->GetSceneObject());
        LevelEditorGrid::SetLevelToLoad(spelled);
        m_editor = LevelEditorGrid::Create();
        m_panel = LevelEditorPanel::Show(m_editor);
        m_panel->Save();
        EXPECT_EQ(m_panel->Error(), spelled.string() + ": Missing objectives");
        EXPECT_FALSE(TryReadFile(spelled));
    }

    // A draft elsewhere keeps what has been made so far.
    DestroyImmediate(m_panel->GetSceneObject());
    LevelEditorGrid::SetLevelToLoad(File());
    m_editor = LoadEditor();
    m_panel = LevelEditorPanel::Show(m_editor);
    m_panel->Save();
    EXPECT_EQ(m_panel->Error(), "");
    EXPECT_TRUE(TryReadFile(File()));
}

// An object that owns a path shows it on the editor's board as the level lays it out: a custom-shape blocker a panel
// on every cell of its shape, and a hose its pieces along its cells. A board built again shows each of them once.
TEST_F(LevelEditor, ShowsThePathsOfTheObjectsThatOwnOne) {
    const struct {
        const char* level;
        std::function<std::size_t(const game::GridView&)> count;
        std::size_t expected;
    } cases[] = {
        // Three blockers of five cells.
        {"042.json",
         [](const game::GridView& board) {
             return board.GetComponentsInChildren<game::BlockCustomShapeTileView>().size();
         },
         15},
        // Hoses of 9, 6 and 9 cells: a piece at the reel and one on every cell but the nozzle's.
        {"026.json",
         [](const game::GridView& board) { return board.GetComponentsInChildren<game::TilePathView>().size(); }, 24},
    };
    for (const auto& [level, count, expected] : cases) {
        SCOPED_TRACE(level);
        WriteFile(File(), *TryReadFile(test::SourceFolder() / "content" / "levels" / "saga" / level));
        if (!m_panel) {
            OpenEditor();
        } else {
            DestroyImmediate(m_panel->GetSceneObject());
            DestroyImmediate(m_editor->GetSceneObject());
            m_editor = LevelEditorGrid::Create();
            m_panel = LevelEditorPanel::Show(m_editor);
        }
        EXPECT_EQ(count(Board()), expected);
        m_editor->Rebuild();
        Step();
        EXPECT_EQ(count(Board()), expected);
    }
}

// A level of many boards opens on its first, and only the first becomes views: the later ones that the rules go
// through first would otherwise pile up, a board's worth each.
TEST_F(LevelEditor, OpensALevelOfManyBoardsWithTheViewsOfTheFirstAlone) {
    LevelConfiguration level = LevelEditorGrid::NewLevel(9, 9);
    level.objectives = {{.type = ObjectiveType::Red, .target = 30}};
    for (int number = 2; number <= 40; ++number) {
        level.subGrids.push_back(level.subGrids.front());
        level.subGrids.back().number = number;
    }
    WriteFile(File(), ToJson(level));
    OpenEditor();
    EXPECT_EQ(Board().GetComponentsInChildren<game::TileView>(Inactive::Include).size(), 81u);
    EXPECT_EQ(m_editor->GetLevelConfig()->subGrids.size(), 40u);
}

TEST_F(LevelEditor, PlaysTheEditedLevelInTheLevelScene) {
    OpenEditor();
    m_panel->AddObjective(ObjectiveType::Blue, 7);
    m_panel->SetMoves(13);
    m_panel->Play();
    EXPECT_EQ(m_panel->Error(), "");
    Reach("the level", [] {
        const Ref<game::GameScene> scene = game::GameScene::Instance();
        return scene && scene->GameStateManager()->IsLevelLoaded();
    });
    const rules::Gamelogic& game = *game::GameScene::Instance()->GameStateManager()->Gamelogic();
    EXPECT_EQ(game.MovesLeft(), 13);
    ASSERT_EQ(game.Objectives().size(), 1);
    EXPECT_EQ(game.Objectives()[0].type, ObjectiveType::Blue);
}

// As the developer build runs it: the editor comes up after the login, and a test play that is left comes back to
// the editor's board, with no lesson or cutscene of the map over it.
TEST_F(LevelEditor, ComesBackFromATestPlayToItsBoardWithNothingOverIt) {
    BootToSplash({.cheats = true});
    LevelEditorGrid::Start(File());
    game::SceneManager::Instance()->CurrentSceneView().As<game::SplashScene>()->StartGame();
    const auto editor = [] {
        return Scenes::ActiveName() == LevelEditorGrid::SCENE ? FindObjectOfType<LevelEditorPanel>() : nullptr;
    };
    Reach("the editor", [&] { return static_cast<bool>(editor()); });
    editor()->AddObjective(ObjectiveType::Red, 30);
    editor()->Play();
    Reach("the level", [] {
        const Ref<game::GameScene> scene = game::GameScene::Instance();
        return scene && scene->GameStateManager()->IsLevelLoaded();
    });
    ReachTurn();
    game::GameScene::Instance()->GameStateManager()->ExitLevel();
    Reach("the question whether to leave", [] { return PopupHost::IsOpen<game::LevelExitPopup>(); });
    Wait(0.6);
    PopupHost::Get<game::LevelExitPopup>()->GiveUp();

    Reach("the editor again", [&] { return !game::GameScene::Instance() && editor(); });
    Wait(1);
    EXPECT_FALSE(game::FTUE::IsRunning());
    const Ref<LevelEditorGrid> grid = FindObjectOfType<LevelEditorGrid>();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->Board()->GetGridObjectView<game::TileView>({4, 4}));
}

// A test play teaches its level every time, however often its lessons have been seen, and says nothing of the
// collectibles, which belong to the game around the level.
TEST_F(LevelEditor, ATestPlayTeachesItsLevelEveryTimeAndNothingOfCollectibles) {
    using Placement = FTUETrigger::Placement;
    OpenEditor();
    const auto script = [](const std::string& name, FTUETrigger trigger) {
        trigger.id = name;
        trigger.tutorial = Tutorial{.name = name, .items = {{.text = name}}};
        return trigger;
    };
    game::FTUE::Instance()->LoadTriggers(
        std::vector{script("lesson", {.placement = Placement::Level, .levelTag = "docks", .grid = 1, .move = 3}),
                    script("clues", {.placement = Placement::MetaCollectible, .metaCollectible = "Clue"})});
    GetPlayer().Data().localData.tutorialNamesShown.insert("lesson");
    EXPECT_FALSE(game::FTUE::HasLevelTutorialTag("docks", 1, 3));
    EXPECT_TRUE(game::FTUE::HasMetaCollectibleTutorial("Clue"));

    m_panel->AddObjective(ObjectiveType::Blue, 7);
    m_panel->Play();
    Reach("the level", [] {
        const Ref<game::GameScene> scene = game::GameScene::Instance();
        return scene && scene->GameStateManager()->IsLevelLoaded();
    });
    EXPECT_TRUE(game::GameScene::Instance()->GameStateManager()->IsLevelEditor());
    EXPECT_TRUE(game::FTUE::HasLevelTutorialTag("docks", 1, 3));
    EXPECT_FALSE(game::FTUE::HasLevelTutorialTag("docks", 1, 2));
    EXPECT_FALSE(game::FTUE::HasMetaCollectibleTutorial("Clue"));
    game::FTUE::Instance()->Clear();
    game::FTUE::LevelTag("docks", 1, 3);
    EXPECT_TRUE(game::FTUE::IsRunning());
    game::FTUE::Instance()->Clear();
}

TEST_F(LevelEditor, StartsATestPlayWithTheBoughtBoostersFirstAndTheFewerPiecesFirst) {
    OpenEditor();
    editor::LevelEditorLevelData& data = m_editor->GetLevelData();
    // Flags that a level leaves out select nothing.
    data.preGameBoosters.clear();
    data.metaCollectibles.clear();
    EXPECT_TRUE(m_editor->PlayModeSceneData().levelData.entryResponse.sessionConfig.preGameBoosters.empty());

    const auto& boosters = game::GameData::Get()->staticConfig->preGameBoosterData;
    data.preGameBoosters.assign(boosters.size(), true);
    const std::vector<PreGameBooster> selected = m_editor->SelectedPreGameBoosters();
    ASSERT_EQ(selected.size(), boosters.size());
    const auto rank = [&](const PreGameBooster& chosen) {
        const auto data = std::ranges::find_if(boosters, [&](const auto& b) { return b->Id() == chosen.id; });
        return std::tuple((*data)->IsReward(), (*data)->Count(), data - boosters.begin());
    };
    for (std::size_t i = 1; i < selected.size(); ++i) EXPECT_LT(rank(selected[i - 1]), rank(selected[i])) << i;
    EXPECT_EQ(selected.back().source, PreGameBooster::Source::Reward);
    EXPECT_EQ(selected.front().source, PreGameBooster::Source::Level);
}

TEST_F(LevelEditor, HandsACellsOverridesToItsViewAsItIsMade) {
    OpenEditor();
    m_panel->SelectTile(TileType::LineBlocker);
    m_panel->PaintCell({2, 4});
    m_panel->SelectTool(LevelEditorPanel::Tool::Select);
    m_panel->PaintCell({2, 4});
    const auto direction = [this] {
        const Ref<game::LevelEditorConfigWrapper> wrapper =
            TileAt({2, 4})->GetComponent<game::LevelEditorConfigWrapper>();
        return wrapper ? wrapper->GetValue(ComponentType::LineBlocker, "direction", "none").value_or("") : "no wrapper";
    };
    EXPECT_EQ(direction(), "right");

    m_panel->SetOverride(true, ComponentType::LineBlocker, "direction", "up");
    EXPECT_EQ(m_panel->Error(), "");
    EXPECT_EQ(direction(), "up");
    const auto& overrides = m_editor->GetLevelConfig()->subGrids.front().grid.tileOverrides;
    ASSERT_EQ(overrides.size(), 1);
    EXPECT_EQ(std::tie(overrides[0].x, overrides[0].y), std::tuple(2, 4));

    // The cell's component overrides reach its tile too, after the tile's own, as in the game; and the line shows.
    m_panel->SetOverride(false, ComponentType::LineBlocker, "priority", "4");
    m_panel->SetOverride(false, ComponentType::LineBlocker, "direction", "left");
    EXPECT_EQ(direction(), "up");
    const Ref<game::LineBlockerEditorVisuals> line =
        TileAt({2, 4})->GetComponentInChildren<game::LineBlockerEditorVisuals>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Priority(), 4);
    EXPECT_EQ(line->Direction(), (Point{0, 1}));
    EXPECT_EQ(line->Markers().size(), 4);

    // Another cell keeps none of them, whichever pooled view it gets.
    m_panel->SelectTile(TileType::LineBlocker);
    m_panel->PaintCell({6, 1});
    const Ref<game::LevelEditorConfigWrapper> other = TileAt({6, 1})->GetComponent<game::LevelEditorConfigWrapper>();
    EXPECT_EQ(other->GetValue(ComponentType::LineBlocker, "priority", "none"), "0");
}

TEST_F(LevelEditor, PaintsHitPointsAndFramesAndGoesOnWithABeltOfTheFile) {
    OpenEditor();
    m_panel->SelectTile(TileType::Brick);
    m_panel->SetTileHitPoints(3);
    m_panel->PaintCell({0, 0});
    m_panel->SelectTile(TileType::MatchableRed);
    m_panel->PaintCell({1, 1});
    m_panel->SelectFrames({{TileType::Chain, 2}});
    m_panel->PaintCell({1, 1});
    EXPECT_EQ(m_panel->Error(), "");
    EXPECT_EQ(TileAt({0, 0})->GroupedTile().ToString(), "Brick3hp");
    const GroupedTileType framed = TileAt({1, 1})->GroupedTile();
    EXPECT_EQ(framed.ToString(), "Chain2hp");
    ASSERT_TRUE(framed.child);
    EXPECT_EQ(framed.child->type, TileType::MatchableRed);

    // Too many hit points for a brick are refused, and the cell keeps what it had.
    m_panel->SelectTile(TileType::Brick);
    m_panel->SetTileHitPoints(4);
    m_panel->PaintCell({0, 0});
    EXPECT_NE(m_panel->Error(), "");
    EXPECT_EQ(TileAt({0, 0})->GroupedTile().ToString(), "Brick3hp");

    m_panel->SelectTool(LevelEditorPanel::Tool::Unframe);
    m_panel->PaintCell({1, 1});
    EXPECT_EQ(TileAt({1, 1})->GroupedTile().ToString(), "MatchableRed1hp");

    m_panel->NewBelt();
    m_panel->PaintCell({2, 2});
    m_panel->PaintCell({3, 2});
    m_panel->Save();
    ASSERT_EQ(m_panel->Error(), "");

    // Opened again, a press on the end of the belt goes on with it.
    DestroyImmediate(m_panel->GetSceneObject());
    m_editor = LoadEditor();
    m_panel = LevelEditorPanel::Show(m_editor);
    m_panel->SelectTool(LevelEditorPanel::Tool::Belt);
    m_panel->PaintCell({3, 2});
    m_panel->PaintCell({4, 2});
    m_panel->ExtendBelt(0);
    m_panel->PaintCell({1, 2});
    EXPECT_EQ(m_panel->Error(), "");
    const auto& belts = m_editor->GetLevelConfig()->subGrids.front().conveyorBelts;
    ASSERT_EQ(belts.size(), 1);
    ASSERT_EQ(belts[0].flowTiles.size(), 4);
    EXPECT_EQ(belts[0].flowTiles.front().x, 1);
    EXPECT_EQ(belts[0].flowTiles.back().x, 4);
}

TEST_F(LevelEditor, GivesABeltItsWarpsAndTakesItAway) {
    using WarpDirection = editor::LevelEditorConveyor::WarpDirection;
    OpenEditor();
    m_panel->NewBelt();
    for (const int x : {2, 3, 4}) m_panel->PaintCell({x, 2});
    m_panel->SetBeltWarps(0, WarpDirection::Left, WarpDirection::Right);
    EXPECT_EQ(m_panel->Error(), "");

    const auto& belts = m_editor->GetLevelConfig()->subGrids.front().conveyorBelts;
    ASSERT_EQ(belts.size(), 1);
    EXPECT_EQ(belts[0].WarpInPoint(), (Point{1, 2}));
    EXPECT_EQ(belts[0].WarpOutPoint(), (Point{5, 2}));
    // Fed from beside its ends, every cell of the belt is drawn, and so are its two ends.
    ASSERT_EQ(Board().ConveyorBelts().size(), 1);
    const game::GridView::ConveyorViewGroup& drawn = Board().ConveyorBelts().front();
    EXPECT_EQ(drawn.views.size(), 3);
    EXPECT_TRUE(drawn.input);
    EXPECT_TRUE(drawn.output);

    m_panel->RemoveBelt(0);
    EXPECT_EQ(m_panel->Error(), "");
    EXPECT_TRUE(m_editor->GetLevelConfig()->subGrids.front().conveyorBelts.empty());
    EXPECT_TRUE(Board().ConveyorBelts().empty());
    // The next press lays a new belt, not one that has gone.
    m_panel->SelectTool(LevelEditorPanel::Tool::Belt);
    m_panel->PaintCell({6, 6});
    EXPECT_EQ(m_panel->Error(), "");
    EXPECT_EQ(m_editor->GetLevelConfig()->subGrids.front().conveyorBelts.size(), 1);
}

TEST_F(LevelEditor, ADragOfTheSpawnerToolDoesWhatItsPressDidToEachColumn) {
    OpenEditor();
    m_panel->SelectTool(LevelEditorPanel::Tool::Spawner);
    const auto spawners = [&] { return m_editor->GetLevelConfig()->subGrids.front().grid.spawners; };
    const auto drag = [&](Point from, Point to) { Drag(ScreenPositionOf(TileAt(from)), ScreenPositionOf(TileAt(to))); };

    // Down a column, over four of its cells.
    drag({3, 8}, {3, 5});
    EXPECT_EQ(spawners()[3], 0);
    drag({4, 8}, {6, 8});
    EXPECT_EQ(spawners(), (std::vector{-1, -1, -1, 0, 0, 0, 0, -1, -1}));
    // Pressed where there is one, the drag takes them away.
    drag({6, 7}, {2, 7});
    EXPECT_EQ(spawners(), (std::vector{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

}  // namespace
}  // namespace quillby::panels
