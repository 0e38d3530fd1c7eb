/*
 * Loads the boards of a level that has several and opens areas that stay hidden until their
 * objectives are met. ShowGrid announces a board and LoadGrid builds it, both for the previews at
 * the start and when StepMatching finds the current board done. One flag per cell tells whether an
 * expansion area hides it. LoadExpansionAreas sets these flags, RevealExpansionArea clears them,
 * and the check for the next board uses them to find objectives that are still covered.
 */
#include <algorithm>

#include "shared/board/elements/water/water_control.h"
#include "shared/board/features/conveyor_belt_control.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

// Shows the later boards from the last to the second, and then loads the first.
bool GridControl::PreviewGrids() {
    if (!m_gamelogic.IsMultiGrid()) return false;
    Report().LevelStarted();
    Report().EndAction();
    for (auto subGrid = m_level->subGrids.rbegin(); subGrid != m_level->subGrids.rend(); ++subGrid) {
        if (subGrid->number > 1) ShowGrid(*subGrid, subGrid->number, true);
    }
    // Loaded last and not as a preview, because the board that is left standing is the one to be
    // played.
    ShowGrid(m_level->subGrids.front(), 1, false);
    return true;
}

void GridControl::ShowGrid(const SubGrid& subGrid, int number, bool isPreview) {
    // Told before the load, so that code running during the load can go by the new number.
    m_gamelogic.GridChanged(number);
    Report().GridChanged(number, isPreview);
    LoadGrid(subGrid);
    Report().EndAction();
}

void GridControl::LoadGrid(const SubGrid& subGrid) {
    m_isLoadingGrid = true;
    ClearGrid(true);
    // Comes before the layout, so that the hidden flags are those of this board and not of the
    // last one when its cells are set up.
    LoadExpansionAreas(subGrid);
    LoadGridLayout(subGrid.grid);
    m_conveyorBeltControl->Init(subGrid.conveyorBelts);
    m_waterControl->Reset();
    NotifyCreatedCells();
    CreateGenerators();
    NotifyConveyorBeltsCreated();

    // Every board starts from the session's seed, so that it looks as its preview did. Each loop shifts that by a draw.
    GameRandom& random = m_gamelogic.Random();
    random.SetSeed(m_gamelogic.SessionConfiguration().randomSeed);
    // The random source must be in place before the fill below draws from it. After two loops, two
    // draws are thrown away and the board starts from the third, so a repeated board differs from
    // its first showing.
    for (int loop = 0; loop < m_multiGridLoopCount; ++loop) random.Next();

    RigSpin();
    FillGrid();
    RigCascade();
    InitTilePaths();
    Events().Fire(EventType::GridFilled);
    m_gamelogic.GridChanged(subGrid.number);
    m_isLoadingGrid = false;
}

// Walls and markers can stand in cells that do not exist, and go with the board like all other layers.
void GridControl::ClearGrid(bool clearStaticObjects) {
    for (int x = 0; x < m_grid->Width(); ++x) {
        for (int y = 0; y < m_grid->Height(); ++y) {
            Cell* cell = m_grid->Get(x, y);
            TileInstance* tile = cell->Tile();
            if (tile && (clearStaticObjects || tile->IsRegularMatchable())) m_tileFactory->DisposeTile(tile);
            if (clearStaticObjects) ClearLayers(cell);
        }
    }
    if (!clearStaticObjects) return;
    // The member is emptied before the first generator is disposed of, so nothing that runs
    // meanwhile finds a disposed tile in it.
    for (TileInstance* generator : std::exchange(m_generatorTiles, {})) m_tileFactory->DisposeTile(generator);
}

void GridControl::ClearLayers(Cell* cell) {
    // Works on a copy, because disposing of a layer may change the cell's own list during the
    // loop.
    for (LayerInstance* layer : std::vector(cell->Layers())) m_tileFactory->DisposeLayer(layer);
}

// A board that names tiles or layers is done when none of them is left on it. One that names
// neither is done when no objective remains, in view or under an expansion area.
bool GridControl::ShouldLoadNextGrid() const {
    const SubGrid* subGrid = GetCurrentSubGrid();
    if (!subGrid || (subGrid->multiGridTiles.empty() && subGrid->multiGridLayers.empty())) {
        return m_gamelogic.CountObjectives() == 0 && !HiddenAreasHoldObjectives();
    }
    return std::ranges::none_of(subGrid->multiGridTiles,
                                [this](TileType type) { return m_grid->HasTile(type, true); }) &&
           std::ranges::none_of(subGrid->multiGridLayers,
                                [this](LayerType type) { return m_grid->CountLayers(type) > 0; });
}

// What an expansion area covers is put on the board only when the area opens, so counting on the
// board would miss it. The cells are looked up in the layout instead.
bool GridControl::HiddenAreasHoldObjectives() const {
    const GridLayout& layout = CurrentLayout();
    const auto isObjectiveLayer = [this](int paletteIndex) {
        return IsObjective(m_level->layerTypes[paletteIndex], true);
    };
    return std::ranges::any_of(m_grid->Cells(), [&](const Cell* cell) {
        if (!IsHiddenByExpansionArea(cell)) return false;
        const GroupedTileType* tile = GetLayoutTile(layout, cell->Position(), m_tileTypes);
        const LayerStack* layers = GetLayoutLayers(layout, cell->Position());
        return (tile && IsObjective(*tile, true)) || (layers && std::ranges::any_of(*layers, isObjectiveLayer));
    });
}

bool GridControl::LoadNextGrid() {
    int number = m_gamelogic.CurrentGrid() + 1;
    // With three boards and loopToGrid 2, board 3 is followed by 4, which does not exist, so board
    // 2 comes next and the loop count goes up. Without loopToGrid the method returns false and the
    // board stays.
    if (!GetSubGridConfig(number) && m_level->loopToGrid > 0) {
        ++m_multiGridLoopCount;
        number = m_level->loopToGrid;
    }
    const SubGrid* next = number == 1 ? &m_level->subGrids.front() : GetSubGridConfig(number);
    if (!next) return false;

    Events().Fire(EventType::GridCleared);
    Report().GridCleared();
    Report().EndAction();
    ShowGrid(*next, number, false);
    return true;
}

bool GridControl::IsHiddenByExpansionArea(const Cell* cell) const {
    return cell && m_hiddenByExpansionArea[m_grid->ToIndex(cell->Position())];
}

bool GridControl::IsCellHiddenByExpansionArea(int layoutIndex) const {
    const Point position = m_grid->ToPoint(layoutIndex);
    // Layout rows count from the top and grid rows from the bottom: on a grid 9 high, layout row 0
    // is y = 8 and row 8 is y = 0.
    return IsHiddenByExpansionArea(m_grid->Get(position.x, m_grid->Height() - 1 - position.y));
}

void GridControl::LoadExpansionAreas(const SubGrid& subGrid) {
    for (ExpansionAreaState& state : std::exchange(m_expansionAreaStates, {})) {
        Report().ExpansionAreaDisposed(state.expansionArea);
        Report().EndAction();
        // Conditions are moved to the retired list and not destroyed, so they outlast the areas
        // they belonged to.
        m_retiredRevealConditions.push_back(std::move(state.revealCondition));
    }
    m_hiddenByExpansionArea.assign(m_grid->Cells().size(), false);

    for (const ExpansionArea& expansionArea : subGrid.expansionAreas) {
        // An area without objectives or without cells is left out, and its cells are not hidden.
        if (expansionArea.objectives.empty() || expansionArea.area.empty()) continue;
        ExpansionAreaState state{.expansionArea = expansionArea, .revealCondition = {}};
        state.revealCondition.AddObjectives(state.expansionArea.objectives, m_gamelogic);

        // In reading order, so that a large tile is placed before the cells that it covers.
        std::vector<int>& cells = state.expansionArea.area;
        Sort(cells, [this](int first, int second) {
            return ToLayoutIndex(m_grid->ToPoint(first)) - ToLayoutIndex(m_grid->ToPoint(second));
        });
        // std::unique drops only neighbours that are equal, so it relies on the sort above. A cell
        // listed twice is kept once and is later set up once.
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (int index : cells) m_hiddenByExpansionArea[index] = true;

        Report().ExpansionAreaCreated(state.expansionArea);
        Report().EndAction();
        m_expansionAreaStates.push_back(std::move(state));
    }
}

void GridControl::RevealExpansionAreas() {
    Report().GroupActions();
    // Runs backwards because an erase moves up the entries behind it: after entry 2 of 4 is
    // erased, entries 1 and 0 are still in their places.
    for (int index = Count(m_expansionAreaStates) - 1; index >= 0; --index) {
        ExpansionAreaState& state = m_expansionAreaStates[index];
        if (!state.revealCondition.IsCompleted()) continue;
        RevealExpansionArea(state.expansionArea);
        // The condition is moved out before the erase, as state refers to an entry of the vector
        // and is not valid afterwards.
        m_retiredRevealConditions.push_back(std::move(state.revealCondition));
        m_expansionAreaStates.erase(m_expansionAreaStates.begin() + index);
        m_expansionAreasWereRevealed = true;
    }
    Report().EndAction();
}

void GridControl::RevealExpansionArea(const ExpansionArea& expansionArea) {
    Report().ExpansionAreaRevealed(expansionArea);
    // Where areas overlap, the cells that another has revealed are in play already.
    ExpansionArea revealed = expansionArea;
    // Must run before the loop below clears the flags, or the list would end up empty. If areas
    // {4, 5} and {5, 6} overlap and the first is open, only cell 6 is set up now, and the tile in
    // 5 is left alone.
    std::erase_if(revealed.area, [this](int index) { return !m_hiddenByExpansionArea[index]; });

    for (int index : revealed.area) {
        m_hiddenByExpansionArea[index] = false;
        ClearLayers(m_grid->Get(index));
        InitRevealedCellSpawnerGroup(InitCell(CurrentLayout(), m_grid->ToPoint(index)));
    }
    // A second loop, so that the new cells are all in place when the first of them is announced.
    for (int index : expansionArea.area) {
        NotifyCreatedCell(m_grid->Get(index));
        Report().ExpansionAreaDisposed(expansionArea);
        Report().EndAction();
    }
    InitGridTopSpawners(CurrentLayout());
    // Limited to the newly opened cells, so the fill does not touch the rest of the board in play.
    FillGrid(&revealed);
    InitTilePaths();

    Events().Fire(EventType::GridFilled);
    Events().Fire(EventType::ExpansionAreaRevealed);
    m_preDefinedLayers = {};
    Report().EndAction();
}

// A cell right below a gap takes over the gap's spawner group. In the top row there is no cell
// above, and the group is left as it is.
void GridControl::InitRevealedCellSpawnerGroup(Cell* cell) {
    const Cell* above = m_grid->Get(cell->X(), cell->Y() + 1);
    if (above && !above->Exists()) cell->SetSpawnerGroup(above->InitTileGroup());
}

}  // namespace quillby::rules
