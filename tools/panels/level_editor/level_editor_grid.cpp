/*
 * Runs the level editor: it loads a level file, lays it out on the game's own board view, and
 * saves it or test-plays it. A host that outlives scene changes creates a fresh grid each time the
 * editor's scene comes up. The grid edits its level data; a rebuild writes that data into the
 * level configuration, constructs the rules from it, and turns their reports of created elements
 * into views. Each new view calls back into the grid, which gives it overrides and markers. The
 * file's path lives in a service, because the grid itself does not last from one test play to the
 * next.
 */
#include "tools/panels/level_editor/level_editor_grid.h"

#include <imgui.h>

#include <ranges>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "framework/input/device_info.h"
#include "framework/runtime/scene_object_pool.h"
#include "game/backend/login/player_login_system.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/paths/tile_path_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/visuals_interfaces.h"
#include "game/board_view/visuals/editor/editor_tile_group.h"
#include "game/board_view/visuals/editor/level_editor_config_wrapper.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/flow/tool_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/level/grid_input.h"
#include "game/scene_manager/scene_manager.h"
#include "game/tutorial/ftue.h"
#include "shared/config/board/level_file.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/rules/dummy_grid_action_handler.h"
#include "shared/rules/gamelogic.h"
#include "tools/panels/level_editor/level_editor_panel.h"

namespace quillby::panels {
namespace {

using editor::LevelEditorLevelData;
using game::GameData;
using game::GridView;

constexpr int NEW_LEVEL_MOVES = 20;
constexpr Vec3 BOARD_OFFSET{1.2f, 0, 0};
constexpr std::string_view BOARD_TEMPLATE = "GridView";
constexpr std::string_view TOOLBARS = "LevelEditorToolbars";
constexpr TileType NEW_LEVEL_COLOURS[] = {TileType::MatchableRed, TileType::MatchableGreen, TileType::MatchableBlue,
                                          TileType::MatchableOrange};

// Held as a service, apart from the grid, so that Start can set the path before a grid exists and
// each later grid can read it.
struct EditorFiles {
    Path levelToLoad;
};

// Turns the reports of a board as it is built into the board view's elements, as the level's playback would,
// without the animations of a level's start. The rules first go through the later boards of a level of several, which
// the editor does not show: only the first board, built last, becomes views.
class BoardBuilder final : public rules::DummyGridActionHandler {
public:
    // The previews of the objects' paths are listed in `previews`.
    BoardBuilder(GridView& board, std::vector<Ref<SceneObject>>& previews) : m_board(board), m_previews(previews) {}

    // The reports that follow are judged by this flag, so a board has to be announced before its
    // elements; the elements of a preview board are dropped.
    void GridChanged(int, bool isPreview) override { m_isPreview = isPreview; }
    void CellCreated(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                     bool isUnderExpansionArea) override {
        if (m_isPreview) return;
        m_board.CreateCellView(position, exists, isRescueExit, spawnerGroup, isUnderExpansionArea);
    }
    void TileCreated(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                     int hitPoints, Point position, int objectiveValue, int childObjectiveValue,
                     bool isBoosterBlocker) override {
        if (m_isPreview) return;
        const Ref<game::TileView> view =
            m_board.CreateTileView(id, groupedTile, objectiveAlias, group, position, hitPoints, objectiveValue,
                                   childObjectiveValue, isBoosterBlocker, true);
        // No playback will move the view to its cell here, so it is put there at once; creation
        // may also yield no view.
        if (view) view->GetTransform()->SetLocalPosition(m_board.PointToPosition(position));
    }
    void LayerCreated(int id, LayerType type, LayerType objectiveAlias, int hitPoints, Point position,
                      int objectiveValue, int indexInCell, bool) override {
        if (m_isPreview) return;
        const Ref<game::LayerView> view =
            m_board.CreateLayerView(id, type, objectiveAlias, position, hitPoints, objectiveValue, indexInCell, true);
        if (view) view->GetTransform()->SetLocalPosition(m_board.PointToPosition(position));
    }
    void ConveyorBeltsCreated(std::span<const ConveyorBelt> belts) override {
        if (!m_isPreview) m_board.CreateConveyorBelts(belts);
    }
    void ExpansionAreaCreated(const ExpansionArea& area) override {
        if (!m_isPreview) m_board.CreateExpansionAreaView(area);
    }
    // An object that owns a path, as a custom-shape blocker its cells, shows the pieces and panels of the path as
    // the level would lay them out.
    void TilePathCreated(int id, std::span<const Point> path) override {
        if (m_isPreview || path.empty()) return;
        // The owner is found by its id among the views already made, so its own report has to come
        // before that of its path; without an owner the path shows nothing.
        const Ref<game::GridObjectView> owner = m_board.GetGridObjectView<game::GridObjectView>(id);
        const Ref<game::ITilePathVisuals> visuals =
            owner ? owner->GetComponentInChildren<game::ITilePathVisuals>() : nullptr;
        if (!visuals) return;
        const Ref<game::TileView> endPiece = m_board.GetGridObjectView<game::TileView>(path.back());
        // The new previews are added to the grid's list, which ClearPathPreviews later empties.
        // The callback holds this builder, which lives only as long as the Rebuild that made it.
        visuals->CreateEditorVisuals(id, owner->Position(), path, owner->GetComponent<game::TilePathViewConfig>(),
                                     endPiece ? endPiece->GetSceneObject() : nullptr, m_board.GridParent(), m_previews,
                                     [this](Point cell) { return m_board.PointToPosition(cell); });
    }

private:
    GridView& m_board;
    std::vector<Ref<SceneObject>>& m_previews;
    bool m_isPreview = false;
};

// Keeps the editor's scene in front: first after the login, and again whenever a test play has ended.
class LevelEditorHost : public Behaviour {
public:
    Steps CoRun() {
        co_yield Co::WaitUntil(game::PlayerLoginSystem::HasFinished);
        // Each round brings the editor up once and then waits out one test play. Only the first
        // round may start without the map, since no play has led there yet.
        for (bool isFirst = true;; isFirst = false) {
            // A test play ends on the way to the map, and the editor comes back in its place.
            co_yield Co::WaitUntil([isFirst] {
                return (isFirst || game::WorldMap::IsUp()) && !game::SceneManager::Instance()->IsChangingScene();
            });
            Scenes::Load(LevelEditorGrid::SCENE);
            // The load is not finished when the call returns, so the editor's objects are created
            // only once its scene is the active one.
            co_yield Co::WaitUntil([] { return Scenes::ActiveName() == LevelEditorGrid::SCENE; });
            // The map may have begun a cutscene or a lesson on the way back; it belongs to the map, not over the
            // editor's board.
            if (game::FTUE::IsRunning()) game::FTUE::Instance()->Clear();
            LevelEditorPanel::Show(LevelEditorGrid::Create());
            // Two waits in this order: first the test play's scene has to appear, then go. The
            // second alone would be met at once, as no level scene exists while the editor is up.
            co_yield Co::WaitUntil([] { return static_cast<bool>(game::GameScene::Instance()); });
            co_yield Co::WaitUntil([] { return !game::GameScene::Instance(); });
        }
    }
};

// The content build takes the story's levels from a folder levels/saga, and refuses one there that has no goals. The
// folder is the one the file really lands in, whatever "." or ".." or link its path is spelled with; a new level's
// file need not be there yet.
bool IsStoryLevelFile(const Path& file) {
    std::error_code error;
    // Resolves links and dots even if the end of the path does not exist yet:
    // "levels/saga/../saga/12.json" counts as a story level, while "levels/saga/old/12.json" does
    // not, its folder being "old".
    Path resolved = std::filesystem::weakly_canonical(file, error);
    // The fallback works on the spelling alone: it removes dots but follows no links.
    if (error) resolved = std::filesystem::absolute(file).lexically_normal();
    const Path folder = resolved.parent_path();
    return folder.filename() == "saga" && folder.parent_path().filename() == "levels";
}

LevelEditorLevelData MakeLevelData() {
    return LevelEditorLevelData({.configuration = GameData::Get()->GetStaticConfiguration()},
                                LevelEditorGrid::TempFolder());
}

}  // namespace

COMPONENT(LevelEditorGrid);
COMPONENT(LevelEditorHost);

void LevelEditorGrid::Start(Path file) {
    // A level that cannot be laid out is refused before anything of the editor opens.
    if (const std::optional<std::string> text = TryReadFile(file)) {
        // The result is dropped, as only the exception for a bad level matters here. A file that
        // cannot be read passes, and Open then begins a new level under that path.
        ReadLevelFile(*text, file.string(), GameData::Get()->GetStaticConfiguration()->tiles, LevelUse::Edit);
    }
    // The path has to be in place before the routine runs, because the grid reads it as it opens.
    SetLevelToLoad(std::move(file));
    const Ref<LevelEditorHost> host = SceneObject::Create("LevelEditorHost")->AddComponent<LevelEditorHost>();
    // The routine loads scenes itself, and its host would otherwise go with the scene it leaves.
    KeepAcrossScenes(host);
    RunRoutine(host, host->CoRun());
}

void LevelEditorGrid::EditorData::Describe(Fields<EditorData>& fields) {
    FIELD(gridView);
    FIELD(toolbars);
    FIELD(winstreakBoosters);
}

void LevelEditorGrid::Describe(Fields<LevelEditorGrid>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_editorData);
}

Ref<LevelEditorGrid> LevelEditorGrid::Create() {
    const Ref<SceneObject> host = SceneObject::Create("LevelEditor");
    // Room on the left for the tools.
    host->GetTransform()->SetLocalPosition(BOARD_OFFSET);
    return host->AddComponent<LevelEditorGrid>();
}

void LevelEditorGrid::SetLevelToLoad(Path file) {
    Service<EditorFiles>().levelToLoad = std::move(file);
}

const Path& LevelEditorGrid::LevelToLoad() {
    return Service<EditorFiles>().levelToLoad;
}

Path LevelEditorGrid::TempFolder() {
    return DeviceInfo::TemporaryCachePath() / "level_editor";
}

LevelConfiguration LevelEditorGrid::NewLevel(int width, int height) {
    LevelConfiguration level;
    level.width = width;
    level.height = height;
    level.turns = NEW_LEVEL_MOVES;
    level.tileTypes = {CompositeGroupedTileType(TileType::MatchableRandom, 0)};
    // This only group has index 0, the number that both the random tile above and the spawner
    // group below carry; adding a group before it would shift what they refer to.
    RandomTileGroup& colours = level.tileGroups.emplace().emplace_back();
    for (const TileType colour : NEW_LEVEL_COLOURS) colours.tiles.emplace_back(colour, 100);
    level.spawnerGroups = std::vector<TileSpawnerGroup>{{.tileGroups = {{.group = 0, .weight = 100}}}};
    SubGrid& board = level.subGrids.emplace_back();
    board.number = 1;
    // Spawners are counted by column, tiles and layer stacks by cell: a 9 by 9 board gets 9
    // spawners, 81 tiles and 81 stacks.
    board.grid.spawners.assign(width, -1);
    board.grid.tiles.assign(std::size_t(width) * height, 0);
    board.grid.layerStacks.assign(std::size_t(width) * height, {});
    return level;
}

void LevelEditorGrid::OnAwake() {
    Behaviour::OnAwake();
    m_levelData = std::make_unique<LevelEditorLevelData>(MakeLevelData());
    if (!m_editorData.gridView)
        m_editorData.gridView = Assets::Require<SceneObject>(BOARD_TEMPLATE)->GetComponent<GridView>();
    if (!m_editorData.toolbars) m_editorData.toolbars = Assets::Load<game::LevelEditorToolbars>(TOOLBARS);
    m_gridView = Instantiate(m_editorData.gridView, this);
    // The editor paints where the game would swap.
    DestroyImmediate(m_gridView->GetComponent<game::GridInput>());
    // Has to be connected before Open, whose rebuild already makes views; those would otherwise
    // lack their overrides and markers.
    m_gridView->OnGridObjectViewMade.Add(this, &LevelEditorGrid::ViewMade);
    Open();
}

void LevelEditorGrid::OnDestroyed() {
    ClearPathPreviews();
    if (m_game) m_game->Dispose();
    Behaviour::OnDestroyed();
}

void LevelEditorGrid::Open() {
    LevelEditorLevelData& data = *m_levelData;
    data.Wake(false);
    // Back from a test play, the level is the one that was played.
    if (!data.levelConfig) {
        const Path& file = LevelToLoad();
        if (const std::optional<std::string> text = TryReadFile(file)) {
            data.levelConfig =
                ReadLevelFile(*text, file.string(), GameData::Get()->GetStaticConfiguration()->tiles, LevelUse::Edit);
        } else {
            // A path that cannot be read stands for a new level; it is still remembered below, so
            // the first save creates the file there.
            data.levelConfig = NewLevel(9, 9);
        }
        data.filePath = file.string();
        data.LoadFromLevelConfig();
        if (data.config.objectives.empty()) Log::Warning("{} has no objectives yet", file.string());
    }
    const auto& boosters = GameData::Get()->staticConfig->preGameBoosterData;
    // The flags go by the index of the static data, as those of the collectibles go by the
    // economy's list. Resizing keeps flags already set and adds cleared ones.
    data.preGameBoosters.resize(boosters.size());
    data.metaCollectibles.resize(GameData::Get()->GetEconomyConfiguration()->metaCollectibleSpawnConfigs.size());
    Rebuild();
}

void LevelEditorGrid::Rebuild() {
    LevelEditorLevelData& data = *m_levelData;
    // The editor's data is the source here: edits reach the configuration only through this call,
    // so it has to come before the copy below.
    data.ApplyToLevelConfig();
    // The rules and the board view get a constant copy, so further edits do not change a level
    // they are still reading.
    auto level = std::make_shared<const LevelConfiguration>(*data.levelConfig);
    const Ref<GameData> gameData = GameData::Get();
    // The core configuration is a part of this object; the shared pointer made from both below
    // points at that part while it keeps the whole alive.
    const std::shared_ptr<const ClientConfiguration> client = gameData->GetClientConfiguration();
    const rules::ConfigurationSnapshot configuration{
        .staticConfiguration = gameData->GetStaticConfiguration(),
        .economyConfiguration = gameData->GetEconomyConfiguration(),
        .luckConfiguration = gameData->GetTournamentLuckConfiguration({}, true),
        .coreConfiguration = {client, &client->core},
        .sessionConfiguration = std::make_shared<SessionConfiguration>(),
        .levelConfiguration = level,
        .legacy = gameData->IsLegacy()};

    GridView& board = *m_gridView;
    BoardBuilder builder(board, m_pathPreviews);
    ClearPathPreviews();
    board.Clear();
    board.SetLevel(level, *configuration.staticConfiguration);
    // A level with a visible height shows only that many rows at a time: 30 rows with a visible
    // height of 9 give a board sized for 9, while a visible height of 0 shows all 30.
    const bool isSliding = level->visibleHeight > 0;
    board.Resize(level->width, isSliding ? level->visibleHeight : level->height, isSliding,
                 Screen::REFERENCE_SIZE.x / Screen::REFERENCE_SIZE.y);
    // These rules were already disposed at the end of the rebuild that made them, so Dispose has
    // to bear a second call, here and in OnDestroyed.
    if (m_game) m_game->Dispose();
    m_game.reset();
    // The constructor does the work: while it runs, the builder receives the reports, makes the
    // views, and ViewMade is called for them.
    m_game = std::make_unique<rules::Gamelogic>(configuration, rules::LevelHost{.gridActionHandler = &builder});
    // The board reports itself as it is built; nothing may call back into the builder after this.
    m_game->Dispose();
    board.CreateGridFrame(false, false);
    // The editor visuals drew as the views came, each seeing only those before it; now they see the whole board.
    for (const Ref<game::LevelEditorConfigWrapper>& wrapper :
         board.GetComponentsInChildren<game::LevelEditorConfigWrapper>()) {
        wrapper->OnComponentOverrideUpdate(wrapper);
    }
    PlaceMarkers();
}

void LevelEditorGrid::ClearPathPreviews() {
    // The member is emptied in place before the loop, so the builder's reference to it stays good.
    // Previews from the pool go back to it, and the others are destroyed.
    for (const Ref<SceneObject>& preview : std::exchange(m_pathPreviews, {})) {
        if (!preview) continue;
        if (preview->GetComponent<PooledSceneObject>()) {
            SceneObjectPool::Dispose(preview, true);
        } else {
            DestroyImmediate(preview);
        }
    }
}

void LevelEditorGrid::PlaceMarkers() {
    // The markers all hang under this one object, so destroying it clears the last rebuild's set.
    if (m_markers) DestroyImmediate(m_markers);
    m_markers = SceneObject::Create("Markers", m_gridView);
    // The marker's type appears in no parameter and cannot be deduced, hence the explicit
    // operator() in the calls.
    const auto place = [&]<class Marker>(std::string_view name, Point cell) {
        const Ref<SceneObject> host = SceneObject::Create(std::string(name), m_markers);
        host->GetTransform()->SetLocalPosition(m_gridView->PointToPosition(cell));
        return host->AddComponent<Marker>();
    };
    if (m_levelData->subGrids.empty()) return;
    const LevelEditorLevelData::SubGrid& board = m_levelData->subGrids.front();
    // Each flow tile gets a marker of its own: a third belt with five tiles makes five, with
    // conveyorIndex 2 and flowIndex 0 to 4. Belts without tiles are passed over but still counted,
    // so the index stays that of the configuration.
    for (int belt = 0; belt < static_cast<int>(board.conveyorBeltConfigs.size()); ++belt) {
        const LevelEditorLevelData::ConveyorBeltConfig& config = board.conveyorBeltConfigs[std::size_t(belt)];
        if (!config.flowTiles) continue;
        for (int flow = 0; flow < static_cast<int>(config.flowTiles->size()); ++flow) {
            const ConveyorBelt::FlowTile& tile = (*config.flowTiles)[std::size_t(flow)];
            const Ref<LevelEditorConveyor> marker = place.operator()<LevelEditorConveyor>("Conveyor", {tile.x, tile.y});
            marker->conveyorBelt = config;
            marker->conveyorIndex = belt;
            marker->flowIndex = flow;
            marker->flowTile = tile;
            marker->warpIn = config.warpIn;
            marker->warpOut = config.warpOut;
        }
    }
    for (const Point cell : m_levelData->respawningTiles) {
        const Ref<Modifier> marker = place.operator()<Modifier>("Modifier", cell);
        marker->position = cell;
        marker->ModifierType = Modifier::Type::RespawningTile;
    }
}

std::vector<LevelEditorGrid::GuideLine> LevelEditorGrid::GuideLines() const {
    std::vector<GuideLine> lines;
    const int width = m_levelData->grid.width, height = m_levelData->grid.height;
    const float s = m_gridView->CellSize();
    // Lines are laid out in the board's own space and then transformed, so they follow its offset.
    // A 9 by 9 board has 10 lines each way, from -0.5 s to 8.5 s, because the first cell's centre,
    // not its corner, lies at the origin.
    const auto line = [&](float x0, float y0, float x1, float y1) {
        const Ref<Transform> transform = m_gridView->GetTransform();
        lines.push_back({transform->TransformPoint({x0, y0, 0}), transform->TransformPoint({x1, y1, 0})});
    };
    // Each cell is a square of side s around its centre, (column, row) × s.
    for (int c = 0; c <= width; ++c) line(s * c - s / 2, -s / 2, s * c - s / 2, s * height - s / 2);
    for (int r = 0; r <= height; ++r) line(-s / 2, s * r - s / 2, s * width - s / 2, s * r - s / 2);
    return lines;
}

void LevelEditorGrid::ViewMade(Ref<game::GridObjectView> view) {
    // Views are reused, so one may already carry the wrapper or a marker from an earlier rebuild;
    // a second must not be added.
    const Ref<game::LevelEditorConfigWrapper> wrapper = view->GetOrAddComponent<game::LevelEditorConfigWrapper>();
    wrapper->SetBaseConfig(view->Config().components);
    // Relies on the level having at least one board; the first is the one on show.
    const LevelEditorLevelData::SubGrid& board = m_levelData->subGrids.front();
    const Point cell = view->Position();
    // As the game sets them up: every element of a cell takes its component overrides, and a tile then its own.
    std::optional<Override> merged;
    const auto take = [&](const std::optional<std::vector<Override>>& overrides) {
        if (!overrides) return;
        // Only the first record for the cell is taken from each list.
        const auto record =
            std::ranges::find_if(*overrides, [&](const Override& o) { return o.x == cell.x && o.y == cell.y; });
        if (record == overrides->end()) return;
        // Made on the first hit only, so a cell without records leaves it empty, and that clears
        // what a reused view held.
        if (!merged) merged = Override{.x = cell.x, .y = cell.y};
        merged->fields.insert(merged->fields.end(), record->fields.begin(), record->fields.end());
    };
    // A tile's own fields go in ahead of the ones shared by the cell's elements. The order is part
    // of the result wherever the same field occurs in both.
    if (board.grid && view.As<game::TileView>()) take(board.grid->tileOverrides);
    if (board.grid) take(board.grid->componentOverrides);
    // A pooled view may still hold the overrides of the cell it stood on before.
    wrapper->SetComponentOverrides(merged);
    if (const Ref<game::TileView> tile = view.As<game::TileView>()) {
        const Ref<LevelEditorTile> marker = view->GetOrAddComponent<LevelEditorTile>();
        marker->tileType = tile->GroupedTile();
        marker->position = cell;
        ShowTileGroup(view, board);
    } else if (const Ref<game::LayerView> layer = view.As<game::LayerView>()) {
        const Ref<LevelEditorLayer> marker = view->GetOrAddComponent<LevelEditorLayer>();
        marker->layerType = layer->LayerType();
        marker->position = cell;
    }
}

void LevelEditorGrid::ShowTileGroup(Ref<game::GridObjectView> view, const LevelEditorLevelData::SubGrid& board) const {
    const Point cell = view->Position();
    const int width = m_levelData->grid.width;
    // The layout is stored from the top row down, while cells count up from the bottom: on a 9 by
    // 9 board, cell (2, 8) has index 2 and cell (2, 0) has 74.
    const int index = cell.x + (m_levelData->grid.height - 1 - cell.y) * width;
    int group = -1;
    // The column needs its own check: cell (9, 8) on a 9 by 9 board would give index 9, which is
    // in range but belongs to the next row. Rows off the board fall outside the index range.
    if (board.grid && board.grid->tiles && cell.x >= 0 && cell.x < width && index >= 0 &&
        index < static_cast<int>(board.grid->tiles->size())) {
        // A cell may list several tiles; the first that names a group gives the label its number.
        for (const GroupedTileType& tile : (*board.grid->tiles)[index].tiles) {
            if (tile.tileGroup >= 0) {
                group = tile.tileGroup;
                break;
            }
        }
    }
    // A label hidden earlier is inactive; leaving inactive ones out of the search would add
    // another to a reused view.
    Ref<game::EditorTileGroup> label = view->GetComponentInChildren<game::EditorTileGroup>(Inactive::Include);
    if (group < 0) {
        if (label) label->GetSceneObject()->SetActive(false);
        return;
    }
    if (!label)
        label =
            Instantiate(Assets::Require<SceneObject>("EditorTileGroup"), view)->GetComponent<game::EditorTileGroup>();
    label->GetSceneObject()->SetActive(true);
    label->SetTileGroup(group);
}

// Under the windows and over the board, as faint lines.
void LevelEditorGrid::DrawGrid() const {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    // The camera measures height from the bottom and ImGui from the top, so y is flipped: at a
    // height of 1080, 200 becomes 880.
    const auto toScreen = [&](Vec3 world) {
        const Vec2 screen = Camera::ViewOf(nullptr).WorldToScreenPoint(world);
        return ImVec2(screen.x, screenHeight - screen.y);
    };
    for (const LevelEditorGrid::GuideLine& line : GuideLines()) {
        list.AddLine(toScreen(line.from), toScreen(line.to), IM_COL32(255, 255, 255, 128));
    }
}

bool LevelEditorGrid::IsWinStreakBoosterAtIndex(const game::PreGameBoosterData& booster, int index) const {
    // A negative index means that no win streak booster is chosen.
    if (index < 0) return false;
    const auto& streak = m_editorData.winstreakBoosters;
    // The booster's place in the streak is that of the first entry with its id; empty entries are
    // skipped but still hold their place, and a booster not in the list never matches.
    const auto first = std::ranges::find_if(streak, [&](const auto& b) { return b && b->Id() == booster.Id(); });
    return first != streak.end() && index == first - streak.begin();
}

std::vector<PreGameBooster> LevelEditorGrid::SelectedPreGameBoosters() const {
    const auto& boosters = GameData::Get()->staticConfig->preGameBoosterData;
    // Indexes are sorted instead of the boosters themselves, because the editor's flags are looked
    // up by the index in the static data. Level boosters come before rewards, and lower counts
    // before higher.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < boosters.size(); ++i) order.push_back(i);
    // Equals keep the order of the static data.
    std::ranges::sort(order, {},
                      [&](std::size_t i) { return std::tuple(boosters[i]->IsReward(), boosters[i]->Count(), i); });
    std::vector<PreGameBooster> selected;
    for (const std::size_t i : order) {
        const game::PreGameBoosterData& booster = *boosters[i];
        // An index beyond the flags counts as not chosen; the win streak's booster gets in without
        // a flag.
        const bool isFlagged = i < m_levelData->preGameBoosters.size() && m_levelData->preGameBoosters[i];
        if (!isFlagged && !IsWinStreakBoosterAtIndex(booster, m_levelData->winStreakBoosterIndex)) continue;
        selected.push_back(
            {.id = booster.Id(),
             .source = booster.IsReward() ? PreGameBooster::Source::Reward : PreGameBooster::Source::Level});
    }
    return selected;
}

game::GameScene::Data LevelEditorGrid::PlayModeSceneData() const {
    SessionConfiguration session{.preGameBoosters = SelectedPreGameBoosters()};
    const auto& spawns = GameData::Get()->GetEconomyConfiguration()->metaCollectibleSpawnConfigs;
    // Flags and spawn configurations match by index, and the loop stops at the end of the shorter
    // list.
    for (std::size_t i = 0; i < spawns.size() && i < m_levelData->metaCollectibles.size(); ++i) {
        if (m_levelData->metaCollectibles[i]) session.validMetaCollectibles.push_back(spawns[i].type);
    }
    game::GameScene::Data data;
    // The level scene plays only normal levels, and takes the level from its entry.
    data.levelType = game::LevelType::Normal;
    const std::optional<LevelConfiguration>& level = LevelEditorLevelData::ConfigurationToTest();
    // The level scene gets its own constant copy; without a configuration to test, the entry is
    // left without a level.
    if (level) data.levelData.entryResponse.levelConfig = std::make_shared<const LevelConfiguration>(*level);
    data.levelData.entryResponse.sessionConfig = std::move(session);
    data.levelData.levelFlow = std::make_shared<game::LevelEditorLevelFlow>();
    return data;
}

void LevelEditorGrid::Play() {
    // The order matters: the rebuild writes the latest edits into the configuration before Wake
    // and the scene's data use it. An exception from either of these two calls leaves the editor
    // open.
    m_levelData->Validate();
    Rebuild();
    m_levelData->Wake(true);
    game::SceneManager::Instance()->SetStartupTime(FrameTime::Realtime());
    game::SceneManager::LoadScene<game::GameScene>(PlayModeSceneData(), {.unloadUnusedAssets = false});
}

void LevelEditorGrid::Save() {
    m_levelData->Validate();
    Rebuild();
    const Path file = m_levelData->filePath;
    if (file.empty()) throw std::runtime_error("The level has no file to be saved to");
    // Checked after the rebuild, when the configuration holds the current objectives. Elsewhere a
    // level without objectives may be saved, so unfinished work can be kept outside the story's
    // folder.
    if (m_levelData->levelConfig->objectives.empty() && IsStoryLevelFile(file)) {
        throw std::runtime_error(fmt::format("{}: Missing objectives", file.string()));
    }
    // A save that fails halfway leaves the level as it was saved before.
    WriteFileAtomically(file, ToJson(GetLevelConfigForSaving(true), {.indented = true}) + "\n");
    // The editor's data is read back from the configuration, so that both agree when editing goes
    // on.
    m_levelData->LoadFromLevelConfig();
    Log::Info("Saved the level to {}", file.string());
}

void LevelEditorGrid::Resize(int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("A board needs at least one cell");
    LevelEditorLevelData& data = *m_levelData;
    // Pending edits are written first, because the data is loaded again from the configuration
    // below and they would be lost. The rebuild comes last, once the data has its new size.
    data.ApplyToLevelConfig();
    data.ResizeGrid(data.grid.width, data.grid.height, width, height);
    data.LoadFromLevelConfig();
    Rebuild();
}

std::optional<Point> LevelEditorGrid::CellAt(Vec2 screenPoint) const {
    const Vec3 local =
        m_gridView->GetTransform()->InverseTransformPoint(Camera::ViewOf(nullptr).ScreenToWorldPoint(screenPoint));
    // Centres lie at whole multiples of the cell's size, so half a cell is added before rounding
    // down: with size 1, 2.6 falls in column 3. Plain truncation would turn -0.2 into 0 and take a
    // point left of the board for column 0.
    const Point cell{int(std::floor(local.x / m_gridView->CellSize() + 0.5f)),
                     int(std::floor(local.y / m_gridView->CellSize() + 0.5f))};
    if (cell.x < 0 || cell.y < 0 || cell.x >= m_levelData->grid.width || cell.y >= m_levelData->grid.height) {
        return std::nullopt;
    }
    return cell;
}

int LevelEditorGrid::LayoutIndex(Point cell) const {
    // Turns a cell counted from the bottom into its place in lists stored from the top: on a board
    // 5 wide and 4 high, (1, 0) gives 1 + 3 × 5 = 16. Nothing is checked, so the cell has to be on
    // the board, as those from CellAt are.
    return cell.x + (m_levelData->grid.height - 1 - cell.y) * m_levelData->grid.width;
}

}  // namespace quillby::panels
