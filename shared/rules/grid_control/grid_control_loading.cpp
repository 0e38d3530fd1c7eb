/*
 * Builds the board of a level and the helpers that work on it, then fills and announces it.
 * LoadLevel is the entry point: it checks the level, creates the grid and the helpers, lays out
 * the cells and leaves the filling to LoadSingleGrid unless PreviewGrids has taken over. Much of
 * this state points into the level configuration instead of copying it, so the level must outlive
 * this object. Layouts refer to tiles and layers by palette index and count rows from the top,
 * while the board counts y from the bottom. Dispose undoes the event registration and shuts down
 * the controls.
 */
#include <algorithm>
#include <array>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/plane_control.h"
#include "shared/board/elements/elevators/elevator_component.h"
#include "shared/board/elements/elevators/elevator_control.h"
#include "shared/board/elements/flipboards/flipboard_control.h"
#include "shared/board/elements/line_blockers/line_blocker_control.h"
#include "shared/board/elements/meta_collectible_control.h"
#include "shared/board/elements/paths/shrinking_control.h"
#include "shared/board/elements/paths/tile_path_component.h"
#include "shared/board/elements/reveal/reveal_control.h"
#include "shared/board/elements/water/water_control.h"
#include "shared/board/features/consumer_control.h"
#include "shared/board/features/conveyor_belt_control.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/luck/luck_control.h"
#include "shared/board/spawning/cascader.h"
#include "shared/board/spawning/dynamic_tuner.h"
#include "shared/config/session_configuration.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/finders/move_suggestion_finder.h"
#include "shared/rules/finders/target_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/grid_control/random_matchable_groups.h"

namespace quillby::rules {
namespace {

// The constructor and Dispose share this list, so that what is registered is also unregistered.
constexpr std::array OBSERVED_EVENTS = {EventType::GameplayRewardCollected, EventType::TileCollected,
                                        EventType::TileDetected};

bool ShowsInGenerator(std::span<const AllowedNewTile> entries) {
    return std::ranges::any_of(entries, &AllowedNewTile::showInGenerator);
}

void CheckIndices(std::span<const int> indices, int count, std::string_view what) {
    // With a count of 4, the indices 0 to 3 pass. The lookups made later subscript the palettes
    // without a check of their own.
    for (int index : indices) DebugUtil::AssertTrue(index >= 0 && index < count, "Invalid {}: {}", what, index);
}

}  // namespace

GridControl::GridControl(rules::Gamelogic& gamelogic)
    : m_gamelogic(gamelogic), m_report(gamelogic.GridActionHandler()), m_events(gamelogic.EventManager()) {
    Events().RegisterEventCallbacks(OBSERVED_EVENTS, this);
}

// Defined here, where the included headers make the controls complete types, as unique_ptr needs
// to delete them.
GridControl::~GridControl() = default;

// Needs a loaded level, since the controls are created during LoadLevel and are called here
// without a null check.
void GridControl::Dispose() {
    Events().UnregisterEventCallbacks(OBSERVED_EVENTS, this);
    m_waterControl->Dispose();
    m_revealControl->Dispose();
    m_luckControl->Dispose();
    m_consumerControl->Dispose();
    m_conveyorBeltControl->Dispose();
    m_dynamicTuner->Dispose();
    m_elevatorControl->Dispose();
    m_lineBlockerControl->Dispose();
    m_flipboardControl->Dispose();
    m_metaCollectibleControl->Dispose();
    m_planeControl->Dispose();
}

// The order of everything here decides the order of bus listeners and of random draws.
void GridControl::LoadLevel(const LevelConfiguration& level, const LuckConfiguration& luckConfig) {
    m_level = &level;
    m_visibleHeight = std::max(level.visibleHeight, 0);
    // The grid has to exist before CheckLevel, which measures expansion area cells against it.
    m_grid = std::make_unique<rules::Grid>(level.width, level.height);
    CheckLevel();
    for (const CompositeGroupedTileType& tileType : level.tileTypes) {
        // An entry that cannot be built becomes a default tile instead of being skipped. Dropping
        // it would shift the palette indices that follow.
        m_tileTypes.push_back(tileType.BuildHierarchy().value_or(GroupedTileType()));
    }
    m_butterflyMultiplier = ResolveButterflyMultiplier();

    CreateCompanions(luckConfig);
    // Needs the tile groups of the factory, hence its place after CreateCompanions. Cells are laid
    // out from m_tileTypes, but filling and cascades use the resolved palette.
    m_resolvedTileTypes = ResolveRandomMatchableGroups(m_tileTypes, m_tileFactory->TileGroups(), m_gamelogic.Random());
    UpdateVerticalRange();
    // Must precede the layout, because InitCell reads which cells an expansion area hides.
    LoadExpansionAreas(level.subGrids.front());
    LoadGridLayout(level.subGrids.front().grid);
    CreateFeatureControls();

    if (!PreviewGrids()) LoadSingleGrid();
    DisposeObjects();
}

// What the loading relies on, whether or not the level was validated.
void GridControl::CheckLevel() const {
    DebugUtil::AssertTrue(!m_level->subGrids.empty() && m_level->tileGroups && m_level->spawnerGroups,
                          "Level has no board or nothing to spawn: {}", m_level->name);
    // Keeps the slide distance, level height minus visible height, from going negative. The check
    // above it covers the later calls to `front()` and the dereferenced groups.
    DebugUtil::AssertTrue(m_visibleHeight <= m_level->height, "Invalid visible height: {}", m_visibleHeight);
    for (const SubGrid& subGrid : m_level->subGrids) {
        CheckIndices(subGrid.grid.tiles, Count(m_level->tileTypes), "tile index");
        CheckIndices(subGrid.cascade, Count(m_level->tileTypes), "cascade tile index");
        for (const LayerStack& stack : subGrid.grid.layerStacks)
            CheckIndices(stack, Count(m_level->layerTypes), "layer index");
        for (const ExpansionArea& area : subGrid.expansionAreas) {
            CheckIndices(area.area, Count(m_grid->Cells()), "expansion area cell");
        }
    }
}

// Each helper is handed those built before it: the move finder takes the match finder, the tuner
// works on the factory's tile groups, and the cascader takes both the factory and the luck
// control. Moving one up would pass on an empty pointer.
void GridControl::CreateCompanions(const LuckConfiguration& luckConfig) {
    m_tileFactory =
        std::make_unique<rules::GridObjectFactory>(m_gamelogic, *m_grid, *m_level->tileGroups, *m_level->spawnerGroups);
    m_matchFinder = std::make_unique<rules::MatchFinder>(*m_grid);
    m_moveFinder = std::make_unique<rules::MoveFinder>(*m_grid, *m_matchFinder);
    m_moveSuggester = std::make_unique<MoveSuggestionFinder>(*m_grid, *m_matchFinder, m_gamelogic.Random());
    m_boosterChainResolver = std::make_unique<rules::BoosterChainResolver>(m_gamelogic);
    InitDynamicTuner();
    m_luckControl = std::make_unique<rules::LuckControl>(luckConfig, m_gamelogic);
    m_cascader = std::make_unique<Cascader>(m_gamelogic, *m_grid, *m_tileFactory, *m_luckControl);
    m_revealControl = std::make_unique<rules::RevealControl>(m_gamelogic);
}

void GridControl::CreateFeatureControls() {
    m_conveyorBeltControl = std::make_unique<rules::ConveyorBeltControl>(m_gamelogic);
    m_consumerControl = std::make_unique<rules::ConsumerControl>(m_gamelogic);
    m_shrinkingControl = std::make_unique<rules::ShrinkingControl>(m_gamelogic);
    m_waterControl = std::make_unique<rules::WaterControl>(m_gamelogic);
    m_metaCollectibleControl = std::make_unique<MetaCollectibleControl>(m_gamelogic);
    m_elevatorControl = std::make_unique<rules::ElevatorControl>(m_gamelogic);
    m_lineBlockerControl = std::make_unique<rules::LineBlockerControl>(m_gamelogic);
    m_flipboardControl = std::make_unique<rules::FlipboardControl>(m_gamelogic);
    // Has to come before the plane control, which is given a reference to it.
    m_targetFinder = std::make_unique<rules::TargetFinder>(m_gamelogic);
    m_planeControl = std::make_unique<rules::PlaneControl>(m_gamelogic, *m_targetFinder);
}

void GridControl::LoadSingleGrid() {
    m_conveyorBeltControl->Init(m_level->subGrids.front().conveyorBelts);
    if (GetCurrentSubGrid()) {
        // Supplies the layer stacks that FillGrid uses up, so it must run first. If the current
        // grid number has no configuration, the board is not filled, but the cells are still
        // announced.
        RigSpin();
        FillGrid();
    }
    RigCascade();
    NotifyCreatedCells();
    CreateGenerators();
    // Waits until filling is over, as paths belong to tiles and a fill attempt may have thrown
    // some away.
    InitTilePaths();
    Events().Fire(EventType::GridFilled);
    NotifyConveyorBeltsCreated();
    Report().LevelStarted();
    Report().EndAction();
    m_gamelogic.GridChanged(1);
    // Comes after the start has been reported. A level 20 high with 9 visible rows slides by -11.
    if (IsSlidingGrid()) Slide(m_visibleHeight - m_level->height);
}

int GridControl::ResolveButterflyMultiplier() const {
    for (const PreGameBooster& booster : m_gamelogic.SessionConfiguration().preGameBoosters) {
        const PreGameBoosterConfig* config = m_gamelogic.StaticConfiguration().FindPreGameBooster(booster.id);
        // The first booster with a multiplier above 1 decides, and several do not add up. Ids
        // without a configuration are passed over, and 1 means no change.
        if (config && config->butterflyMultiplier > 1) return config->butterflyMultiplier;
    }
    return 1;
}

void GridControl::InitDynamicTuner() {
    m_dynamicTuner = std::make_unique<rules::DynamicTuner>(m_gamelogic.CoreConfiguration(), *m_level,
                                                           m_gamelogic.SessionConfiguration().dynamicTunerState,
                                                           m_gamelogic.GameStats());
    // Tuning changes the tile groups before the luck control and the cascader are created.
    m_dynamicTuner->ApplyLevelStartTuning(m_tileFactory->TileGroups());
    m_dynamicTuner->ListenGameplayEvents(m_gamelogic);
}

void GridControl::RevertDynamicTuner() {
    // Sets the tile and spawner groups up again, the same groups that the tuner was applied to.
    m_tileFactory->InitTileAndSpawnerGroups(true);
}

const SubGrid* GridControl::GetCurrentSubGrid() const {
    return GetSubGridConfig(m_gamelogic.CurrentGrid());
}

const SubGrid* GridControl::GetSubGridConfig(int number) const {
    // Searches by the grid's own number, not by its place in the list. Null tells the caller that
    // no such grid is configured.
    const auto found = std::ranges::find(m_level->subGrids, number, &SubGrid::number);
    return found == m_level->subGrids.end() ? nullptr : &*found;
}

const GridLayout& GridControl::CurrentLayout() const {
    // Static, so that a reference to it can be returned. Being empty, it has no tile or layer
    // stack for a position, and the lookups below answer null.
    static const GridLayout NO_LAYOUT;
    const SubGrid* subGrid = GetCurrentSubGrid();
    return subGrid ? subGrid->grid : NO_LAYOUT;
}

void GridControl::RigSpin() {
    const SubGrid* subGrid = GetCurrentSubGrid();
    // Both are views into the level that get shorter as stacks and forced moves are taken from the
    // front. Calling this again starts them over.
    m_preDefinedLayers = CurrentLayout().layerStacks;
    m_forcedMoves = subGrid ? subGrid->forcedMoves : std::span<const ForcedMoveGroup>();
}

void GridControl::RigCascade() {
    const SubGrid* subGrid = GetCurrentSubGrid();
    if (!subGrid) return;
    std::vector<GroupedTileType> tiles;
    // The palette indices are turned into resolved tiles here, so random groups keep the result
    // that was drawn once for the level.
    for (int paletteIndex : subGrid->cascade) tiles.push_back(m_resolvedTileTypes[paletteIndex]);
    m_luckControl->SetPreDefinedTiles(std::move(tiles));
}

int GridControl::ToLayoutIndex(Point position) const {
    // Flips the rows: on a board 10 high, y 9 is layout row 0 and y 0 is row 9.
    return m_grid->ToIndex(position.x, m_grid->Height() - 1 - position.y);
}

const GroupedTileType* GridControl::GetLayoutTile(const GridLayout& layout, Point position,
                                                  std::span<const GroupedTileType> palette) const {
    const int index = ToLayoutIndex(position);
    // A layout may be shorter than the board, and positions past its end give null. The result
    // points into `palette` and is valid only as long as that is.
    return index < Count(layout.tiles) ? &palette[layout.tiles[index]] : nullptr;
}

const LayerStack* GridControl::GetLayoutLayers(const GridLayout& layout, Point position) const {
    const int index = ToLayoutIndex(position);
    return index < Count(layout.layerStacks) ? &layout.layerStacks[index] : nullptr;
}

void GridControl::LoadGridLayout(const GridLayout& layout) {
    // InitCell reaches down the column and uses the cells beneath, so these have to be there by
    // the time a cascade source is set up. The top spawners come last because they respect the
    // groups assigned on the way.
    for (int index = 0; index < Count(m_grid->Cells()); ++index) InitCell(layout, m_grid->ToPoint(index));
    InitGridTopSpawners(layout);
}

Cell* GridControl::InitCell(const GridLayout& layout, Point position) {
    const GroupedTileType* tile = GetLayoutTile(layout, position, m_tileTypes);
    const bool isHidden = m_hiddenByExpansionArea[m_grid->ToIndex(position)];
    Cell* cell = m_grid->CreateCell(position.x, position.y, Cell::TileTypeToExists(tile, isHidden),
                                    Cell::TileTypeToIsPassThrough(tile, isHidden),
                                    Cell::TileTypeToIsCascadeSource(tile, isHidden));
    if (tile) cell->SetInitTileGroup(tile->tileGroup);
    if (!cell->IsCascadeSource()) return cell;

    // Hands the source's group to the cells under it, down to the first that exists or is hidden.
    // With a source at y 9, a gap at 8 and a cell at 7, both 8 and 7 receive the group and 6 does
    // not.
    for (int y = position.y - 1; y >= 0; --y) {
        Cell* below = m_grid->Get(position.x, y);
        below->SetSpawnerGroup(tile->tileGroup);
        if (below->Exists() || IsHiddenByExpansionArea(below)) break;
    }
    return cell;
}

void GridControl::InitGridTopSpawners(const GridLayout& layout) {
    // Five spawners on a board 8 wide leave the last three columns as they are.
    for (int x = 0; x < std::min(m_grid->Width(), Count(layout.spawners)); ++x) {
        for (int y = m_grid->Height() - 1; y >= 0; --y) {
            Cell* cell = m_grid->Get(x, y);
            if ((cell->Exists() || IsHiddenByExpansionArea(cell)) && cell->SpawnerGroup() < 0) {
                cell->SetSpawnerGroup(layout.spawners[x]);
                break;
            }
        }
    }
}

void GridControl::NotifyCreatedCells() {
    for (int x = 0; x < m_grid->Width(); ++x) {
        for (int y = 0; y < m_grid->Height(); ++y) NotifyCreatedCell(m_grid->Get(x, y));
    }
}

void GridControl::NotifyCreatedCell(Cell* cell) {
    // A cell is a rescue exit only if the level has such an objective and nothing follows beneath
    // it.
    const bool isRescueExit = HasRescueObjective() && !HasRescueTargetCellBelow(cell);
    Report().CellCreated(cell->Position(), cell->Exists(), isRescueExit, cell->SpawnerGroup(),
                         IsHiddenByExpansionArea(cell));
    Report().EndAction();
}

void GridControl::NotifyConveyorBeltsCreated() {
    Report().ConveyorBeltsCreated(m_conveyorBeltControl->Belts());
    Report().EndAction();
}

bool GridControl::HasRescueObjective() const {
    return std::ranges::count(m_gamelogic.Objectives(), ObjectiveType::Rescue, &Objective::type) > 0;
}

bool GridControl::HasRescueTargetCellBelow(Cell* cell) {
    // Outside legacy mode the next cell is found by the elevator component, so it need not be the
    // direct neighbour. In legacy mode a hidden cell counts as well, since it may open later, and
    // the cell above it is therefore no exit.
    if (!m_gamelogic.Legacy()) return ElevatorComponent::NextCellDownFrom(*this, cell) != nullptr;
    const Cell* below = m_grid->Get(cell->X(), cell->Y() - 1);
    return below && (below->Exists() || IsHiddenByExpansionArea(below));
}

// A generator is a tile that is only shown: it is announced at its spawner, but stands in no cell.
void GridControl::CreateGenerators() {
    for (const Cell* cell : m_grid->Cells()) {
        const TileSpawnerGroup* group = m_tileFactory->GetSpawnerGroup(cell->SpawnerGroup());
        if (!group || !IsGeneratorSpawnerGroup(*group)) continue;
        TileInstance* generator = m_tileFactory->CreateTile(TileType::SpawnGroupGenerator, GetComponentOverrides(cell));
        TileCreated(generator, cell->Position());
        // Kept in a list of their own, because no cell leads to these tiles.
        m_generatorTiles.push_back(generator);
    }
}

bool GridControl::IsGeneratorSpawnerGroup(const TileSpawnerGroup& group) const {
    // One visible entry is enough, either in the group itself or in a tile group it refers to. A
    // reference to an unknown tile group counts as not shown.
    return ShowsInGenerator(group.tiles) || std::ranges::any_of(group.tileGroups, [this](const auto& allowed) {
               const RandomTileGroup* tileGroup = m_tileFactory->GetTileGroup(allowed.group);
               return tileGroup && ShowsInGenerator(tileGroup->tiles);
           });
}

void GridControl::InitTilePaths() {
    // The list is emptied before the loop starts, so a component that registers meanwhile lands in
    // the new list and does not disturb the iteration. It also keeps a path from being set up
    // twice.
    for (ITilePathComponent* component : std::exchange(m_tilePathsToInitialize, {})) {
        if (!component->Parent()) continue;  // its tile was discarded by a later fill
        const std::span<const Point> path = component->InitPathTiles(m_gamelogic);
        if (path.empty()) continue;
        Report().TilePathCreated(component->Parent()->Id(), path);
        Report().EndAction();
    }
}

}  // namespace quillby::rules
