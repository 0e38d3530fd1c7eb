#include "shared/board/spawning/cascader.h"

#include <algorithm>
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

constexpr int MAX_PASSES = 101;
constexpr std::uint64_t NEVER_FULL = ~std::uint64_t{0};

bool IsOpen(const Cell* cell) {
    return cell && cell->Exists() && !cell->Tile();
}

// A missing part of the board that falling tiles cannot pass.
bool IsSolid(const Cell* cell) {
    return !cell->Exists() && !cell->IsPassThrough();
}

// A fall to the cell right below, between cells without layers, by a tile without an outline, crosses no edge.
bool IsPlainFall(const Cell* from, const Cell* to, const TileInstance* tile) {
    return from->Y() == to->Y() + 1 && !from->HasAnyLayer() && !to->HasAnyLayer() && tile->Edges().IsNone();
}

}  // namespace

Cascader::Cascader(Gamelogic& gamelogic, Grid& grid, GridObjectFactory& factory, INewTilePicker& newTilePicker)
    : m_gamelogic(gamelogic),
      m_grid(grid),
      m_factory(factory),
      m_newTilePicker(newTilePicker),
      m_cellStates(grid.Cells().size()),
      m_columnArrivals(grid.Width()) {}

int Cascader::Cascade() {
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        if (RunPass()) return m_currentCascadeStep;
    }
    DebugUtil::Fail("Cascade failed to create new tiles");
}

// False when some new tile could not be given a kind, so that its cell is empty again.
bool Cascader::RunPass() {
    m_movements.clear();
    m_newTileMovements.clear();
    PassOverUnchangedColumns();
    m_columnKinds.assign(m_grid.Width(), ColumnKind::Unknown);
    m_filledRows.assign(m_grid.Width(), 0);
    m_stepEnds.clear();
    for (m_currentCascadeStep = 1;; ++m_currentCascadeStep) {
        const bool moved = CascadeStep();
        // A step that recorded no movement is not reported.
        if (Count(m_movements) > (m_stepEnds.empty() ? 0 : m_stepEnds.back())) m_stepEnds.push_back(Count(m_movements));
        if (!moved) break;
    }
    if (m_movements.empty()) return true;

    const bool createdAll = CreateNewTiles();
    CallActionHandler();
    return createdAll;
}

// A column that was found full, with every row at rest, and has not changed since is full still: the cells' count of
// changes goes up with every tile that leaves or arrives.
void Cascader::PassOverUnchangedColumns() {
    const int width = m_grid.Width();
    if (m_layoutChanges != m_grid.LayoutChanges()) {
        m_layoutChanges = m_grid.LayoutChanges();
        m_fullColumnChanges.assign(width, NEVER_FULL);
    }
    m_isColumnFull.resize(width);
    for (int x = 0; x < width; ++x) m_isColumnFull[x] = m_fullColumnChanges[x] == m_grid.ColumnChanges(x);
}

void Cascader::NoteFullColumn(int x) {
    m_isColumnFull[x] = true;
    m_fullColumnChanges[x] = m_grid.ColumnChanges(x);
}

bool Cascader::CascadeStep() {
    ++m_stepStamp;
    bool moved = false;
    // The segments mark columns full and open them again, but never resize the list within a step.
    const int width = m_grid.Width();
    const char* isFull = m_isColumnFull.data();
    for (int x = 0; x < width; ++x) {
        if (!isFull[x]) moved |= LinearCascadeSegment(x, 0);
    }
    for (int x = 0; x < width; ++x) {
        if (!isFull[x]) moved |= SidewaysCascadeLane(x, 0);
    }
    return moved;
}

bool Cascader::LinearCascadeSegment(int x, int startY) {
    if (m_columnKinds[x] == ColumnKind::Plain && startY == 0 && m_columnArrivals[x] != m_stepStamp) {
        return ShiftPlainColumn(x);
    }
    if (IsSettledAndFull(x, startY)) {
        // Nothing can move there, and every row has come to rest.
        if (startY == 0) {
            NoteFullColumn(x);
        } else {
            m_isColumnFull[x] = false;
        }
        return false;
    }
    if (m_columnKinds[x] != ColumnKind::Mixed) {
        if (const std::optional<bool> moved = PlainLinearCascadeSegment(x, startY)) return *moved;
    }
    const int height = m_grid.Height();
    m_columnScan.resize(height + 1);
    m_columnScan[height] = {};
    ScanColumn(x, height - 1, startY);

    bool moved = false;
    bool sawOpenCell = false;
    const int width = m_grid.Width();
    Cell* const* cells = m_grid.Cells().data() + x;
    for (int y = startY; y < height; ++y) {
        m_cellStates[x + y * width].isLinearCascadeDone = !m_columnScan[y].isMoving;
        Cell* cell = cells[y * width];
        if (!IsOpen(cell)) continue;
        sawOpenCell = true;
        const Cell* changed = FillFromAbove(cell);
        if (!changed) continue;
        moved = true;
        // The rows above this one have changed no higher than the cell that gave its tile.
        ScanColumn(x, changed->Y(), y + 1);
    }
    m_isColumnFull[x] = startY == 0 && !sawOpenCell;
    return moved;
}

// LinearCascadeSegment where nothing but falling tiles and empty cells stand: an empty cell takes the tile right above
// it, and the top cell a new one when its spawner gives one.
// A column of unknown kind is read first: a mixed one is left to the general segment, and gives nothing.
std::optional<bool> Cascader::PlainLinearCascadeSegment(int x, int startY) {
    if (!IsPlainColumn(x)) return std::nullopt;
    if (startY == 0 && m_columnArrivals[x] != m_stepStamp) return ShiftPlainColumn(x);

    const int height = m_grid.Height();
    const int width = m_grid.Width();
    m_columnScan.resize(height + 1);
    m_columnScan[height] = {};
    ScanPlainColumn(x, height - 1, startY);

    bool moved = false;
    bool sawOpenCell = false;
    Cell* const* cells = m_grid.Cells().data() + x;
    CellState* states = m_cellStates.data() + x;
    for (int y = startY; y < height; ++y) {
        states[y * width].isLinearCascadeDone = !m_columnScan[y].isMoving;
        Cell* cell = cells[y * width];
        if (cell->Tile()) continue;
        sawOpenCell = true;
        if (y + 1 < height) {
            Cell* source = cells[(y + 1) * width];
            TileInstance* tile = source->Tile();
            if (!tile) continue;
            if (IsPlainFall(source, cell, tile)) {
                Record(tile, cell, nullptr, std::nullopt);
            } else {
                MoveTile(source, cell);
            }
            moved = true;
            ScanPlainColumn(x, y + 1, y + 1);
        } else if (m_factory.CanCascadeFromCell(cell)) {
            TileInstance* placeholder = m_factory.CreatePlaceholderTile();
            Record(placeholder, cell, cell, std::nullopt);
            moved = true;
            if (!IsPlainCell(cell)) m_columnKinds[x] = ColumnKind::Mixed;
        }
    }
    m_isColumnFull[x] = startY == 0 && !sawOpenCell;
    return moved;
}

// PlainLinearCascadeSegment for a whole column into which no tile has come in this step. Every tile above the lowest
// empty cell falls by one, and the top cell then takes a new tile when its spawner gives one. A row has come to rest
// when no tile stands above it, or, below the lowest empty cell, when none stands above that cell.
bool Cascader::ShiftPlainColumn(int x) {
    const int width = m_grid.Width();
    const int height = m_grid.Height();
    Cell* const* cells = m_grid.Cells().data() + x;
    CellState* states = m_cellStates.data() + x;
    int lowestOpen = m_filledRows[x];
    while (lowestOpen < height && cells[lowestOpen * width]->Tile()) ++lowestOpen;
    // Falls only fill the rows below the lowest empty cell.
    m_filledRows[x] = lowestOpen;
    // The rows are marked one by one: vectorised, these loops over a column's few rows, a board's width apart, would
    // test and store every row of a wide register one at a time, at many times the cost.
    if (lowestOpen == height) {
#pragma clang loop vectorize(disable)
        for (int y = 0; y < height; ++y) states[y * width].isLinearCascadeDone = true;
        NoteFullColumn(x);
        return false;
    }
    int highestTile = height - 1;
    while (highestTile > lowestOpen && !cells[highestTile * width]->Tile()) --highestTile;
    const bool isBelowFalling = highestTile > lowestOpen;
#pragma clang loop vectorize(disable)
    for (int y = 0; y < lowestOpen; ++y) states[y * width].isLinearCascadeDone = !isBelowFalling;
#pragma clang loop vectorize(disable)
    for (int y = lowestOpen; y < height; ++y) states[y * width].isLinearCascadeDone = y >= highestTile;

    bool moved = false;
    const int stamp = m_stepStamp;
    // The empty cells, which the fall only moves up.
    int openCells = isBelowFalling ? height - highestTile : height - lowestOpen;
    for (int y = lowestOpen; y < highestTile; ++y) {
        Cell* source = cells[(y + 1) * width];
        TileInstance* tile = source->Tile();
        if (!tile) {
            ++openCells;
            continue;
        }
        Cell* cell = cells[y * width];
        moved = true;
        // Record for a fall to the cell right below, whose place in the column is known.
        if (source->HasAnyLayer() || cell->HasAnyLayer() || !tile->Edges().IsNone()) {
            MoveTile(source, cell);
            continue;
        }
        tile->MoveTo(cell, TileMovementInfo::Cascade(m_currentCascadeStep));
        states[y * width].arrivalStamp = stamp;
        m_movements.emplace_back(tile, cell, nullptr, std::nullopt);
    }
    if (moved) m_columnArrivals[x] = stamp;
    Cell* top = cells[(height - 1) * width];
    if (m_factory.CanCascadeFromCell(top)) {
        Record(m_factory.CreatePlaceholderTile(), top, top, std::nullopt);
        moved = true;
        --openCells;
        if (!IsPlainCell(top)) m_columnKinds[x] = ColumnKind::Mixed;
    }
    // A column that the new tile filled is passed over from now on, as the next step would find it full: nothing can
    // fall into it, and a tile that slides out of it opens it again.
    if (openCells == 0) {
        NoteFullColumn(x);
    } else {
        m_isColumnFull[x] = false;
    }
    return moved;
}

// Whether the column holds no empty cell from the row up and no tile that arrived in this step. ScanColumn would then
// find nothing moving, and FillFromAbove would have no cell to fill; the rows read are marked as come to rest. When the
// answer is no, the segment marks every row again.
bool Cascader::IsSettledAndFull(int x, int startY) {
    if (m_columnArrivals[x] == m_stepStamp) return false;
    const int width = m_grid.Width();
    const int height = m_grid.Height();
    Cell* const* cells = m_grid.Cells().data() + x;
    CellState* states = m_cellStates.data() + x;
    for (int y = startY; y < height; ++y) {
        const Cell* cell = cells[y * width];
        if (cell && cell->Exists() && !cell->Tile()) return false;
        states[y * width].isLinearCascadeDone = true;
    }
    return true;
}

// ScanColumn for a plain column.
void Cascader::ScanPlainColumn(int x, int fromY, int downToY) {
    const int width = m_grid.Width();
    Cell* const* cells = m_grid.Cells().data() + x;
    const CellState* states = m_cellStates.data() + x;
    ColumnScan* scans = m_columnScan.data();
    const int stamp = m_stepStamp;
    ColumnScan scan = scans[fromY + 1];
    for (int y = fromY; y >= downToY; --y) {
        if (cells[y * width]->Tile()) {
            if (states[y * width].arrivalStamp == stamp) {
                scan = {true, true};
            } else {
                scan.isMovingAboveHole = true;
            }
        } else {
            scan.isMoving = scan.isMovingAboveHole;
        }
        scans[y] = scan;
    }
}

bool Cascader::IsPlainColumn(int x) {
    ColumnKind& kind = m_columnKinds[x];
    if (kind == ColumnKind::Unknown) {
        kind = ColumnKind::Plain;
        const int width = m_grid.Width();
        Cell* const* cells = m_grid.Cells().data() + x;
        for (int y = 0; y < m_grid.Height(); ++y) {
            if (!IsPlainCell(cells[y * width])) {
                kind = ColumnKind::Mixed;
                break;
            }
        }
    }
    return kind == ColumnKind::Plain;
}

bool Cascader::IsPlainCell(const Cell* cell) const {
    if (!cell || !cell->Exists() || cell->IsCascadeSource()) return false;
    TileInstance* tile = cell->Tile();
    if (!tile) return true;
    const TileInstance& decider = DecidingTile(tile);
    return decider.CanCascade() && !decider.BlocksCascade();
}

// Finds for each row, from the top down, what GetColumnState would answer there.
void Cascader::ScanColumn(int x, int fromY, int downToY) {
    // The column is read through plain pointers, which the stores into the scan cannot alias.
    const int width = m_grid.Width();
    Cell* const* cells = m_grid.Cells().data() + x;
    const CellState* states = m_cellStates.data() + x;
    ColumnScan* scans = m_columnScan.data();
    const int stamp = m_stepStamp;
    ColumnScan scan = scans[fromY + 1];
    for (int y = fromY; y >= downToY; --y) {
        if (const Cell* cell = cells[y * width]) {
            if (!cell->Exists()) {
                if (cell->IsCascadeSource()) {
                    scan = {.isMoving = false, .isMovingAboveHole = true};
                } else if (!cell->IsPassThrough()) {
                    scan = {};
                }
            } else if (TileInstance* tile = cell->Tile()) {
                if (states[y * width].arrivalStamp == stamp) {
                    scan = {true, true};
                } else {
                    const TileInstance& decider = DecidingTile(tile);
                    if (decider.CanCascade()) {
                        scan.isMovingAboveHole = true;
                    } else if (decider.BlocksCascade()) {
                        scan = {};
                    }
                }
            } else {
                scan.isMoving = scan.isMovingAboveHole;
            }
        }
        scans[y] = scan;
    }
}

// The cell that gave the target its tile, or the target itself for a new tile; null when nothing moved.
const Cell* Cascader::FillFromAbove(Cell* cell) {
    Cell* source = GetCascadeSourceAbove(cell);
    if (!source) return nullptr;
    if (IsCascadeSource(source)) {
        if (TileInstance* tile = source->Tile(); IsPlainFall(source, cell, tile)) {
            Record(tile, cell, nullptr, std::nullopt);
        } else {
            MoveTile(source, cell);
        }
        return source;
    }
    if (!IsNewTileSource(source)) return nullptr;
    Record(m_factory.CreatePlaceholderTile(), cell, source, std::nullopt);
    return cell;
}

// The cell whose tile falls into the target, or the highest cell that a new tile could come through; null for neither.
Cell* Cascader::GetCascadeSourceAbove(Cell* target) const {
    Cell* last = target;
    bool passedGap = false;
    const int width = m_grid.Width();
    const int height = m_grid.Height();
    Cell* const* cells = m_grid.Cells().data() + target->X();
    for (int y = target->Y() + 1; y < height; ++y) {
        Cell* cell = cells[y * width];
        if (!cell) continue;
        if (!cell->Exists()) {
            if (cell->IsCascadeSource()) return last;
            if (!cell->IsPassThrough()) return nullptr;
            passedGap = true;
        } else if (!cell->Tile() || HoldsBlocker(cell)) {
            return nullptr;
        } else if (IsCascadeSource(cell)) {
            return passedGap && m_gamelogic.Legacy() && cell->Tile()->IsRescuable() ? nullptr : cell;
        } else {
            last = cell;
        }
    }
    return last;
}

// Nothing but gaps lies between such a cell and the top of the board or a spawner position, whose lower neighbour
// carries the spawner group.
bool Cascader::IsNewTileSource(const Cell* source) {
    for (int y = source->Y() + 1; y < m_grid.Height(); ++y) {
        const Cell* cell = m_grid.Get(source->X(), y);
        if (cell && cell->IsCascadeSource()) return m_factory.CanCascadeFromCell(m_grid.Get(source->X(), y - 1));
    }
    return m_factory.CanCascadeFromCell(source);
}

Cascader::ColumnState Cascader::GetColumnState(int x, int startY) const {
    bool isAboveHole = false;
    for (int y = startY; y < m_grid.Height(); ++y) {
        const Cell* cell = m_grid.Get(x, y);
        if (!cell) continue;
        if (!cell->Exists()) {
            if (cell->IsCascadeSource()) return isAboveHole ? ColumnState::Moving : ColumnState::SettledUnderSource;
            if (!cell->IsPassThrough()) break;
        } else if (!cell->Tile()) {
            isAboveHole = true;
        } else if (StateAt(x, y).arrivalStamp == m_stepStamp) {
            return ColumnState::Moving;
        } else if (IsCascadeSource(cell)) {
            if (isAboveHole) return ColumnState::Moving;
        } else if (HoldsBlocker(cell)) {
            break;
        }
    }
    return ColumnState::Settled;
}

// Whether there is no empty cell that the tile could still fall to.
bool Cascader::IsSupported(int x, int y) const {
    for (int below = y - 1; below >= 0; --below) {
        const Cell* cell = m_grid.Get(x, below);
        if (!cell) continue;
        if (IsOpen(cell)) return false;
        if (IsSolid(cell) || (!IsCascadeSource(cell) && HoldsBlocker(cell))) break;
    }
    return true;
}

bool Cascader::SidewaysCascadeLane(int x, int startY) {
    bool moved = false;
    const int width = m_grid.Width();
    const int height = m_grid.Height();
    Cell* const* cells = m_grid.Cells().data() + x;
    for (int y = startY; y < height; ++y) {
        const Cell* cell = cells[y * width];
        if (!IsOpen(cell)) continue;
        const Cell* blocker = GetBlockerAbove(cell);
        if (!blocker) break;
        moved |= SlideInto(x, y, blocker);
        y = blocker->Y();
    }
    return moved;
}

// Takes one tile from a neighbouring column into the stretch between an empty cell and its blocker.
bool Cascader::SlideInto(int x, int y, const Cell* blocker) {
    Cell* left = GetLaneChanger(x - 1, y, blocker);
    Cell* right = GetLaneChanger(x + 1, y, blocker);
    Cell* from = !left || (right && left->Y() < right->Y()) ? right : left;
    if (!from) return false;
    Cell* target = FindCascadeTarget(x, from->Y() - 1);
    if (!target || !StateAt(x, target->Y()).isLinearCascadeDone) return false;

    MoveTile(from, target);
    m_filledRows[from->X()] = std::min(m_filledRows[from->X()], from->Y());
    if (!IsPlainCell(target)) m_columnKinds[x] = ColumnKind::Mixed;
    MarkLinearCascadeUndone(x, y);
    MarkLinearCascadeUndone(from->X(), from->Y());
    if (!LinearCascadeSegment(from->X(), from->Y())) SidewaysCascadeLane(from->X(), from->Y());
    return true;
}

// What keeps the cell from being filled from above; the top of a column without a spawner counts too.
const Cell* Cascader::GetBlockerAbove(const Cell* cell) {
    if (IsPlainColumn(cell->X())) {
        // Nothing above can block, so only the top cell's spawner decides.
        if (cell->Y() + 1 >= m_grid.Height()) return nullptr;
        const Cell* top = m_grid.Get(cell->X(), m_grid.Height() - 1);
        return !m_factory.CanCascadeFromCell(top) ? top : nullptr;
    }
    const Cell* top = nullptr;
    for (int y = cell->Y() + 1; y < m_grid.Height(); ++y) {
        const Cell* above = m_grid.Get(cell->X(), y);
        if (!above) continue;
        if (IsSolid(above) || HoldsBlocker(above)) return above;
        if (above->Exists()) top = above;
    }
    return top && !m_factory.CanCascadeFromCell(top) ? top : nullptr;
}

// The highest tile of the column, up to the blocker's row, that has come to rest.
Cell* Cascader::GetLaneChanger(int x, int startY, const Cell* blocker) const {
    for (int y = blocker->Y(); y > startY; --y) {
        Cell* cell = m_grid.Get(x, y);
        if (!IsCascadeSource(cell)) continue;
        const ColumnState state = GetColumnState(x, y);
        if (state == ColumnState::SettledUnderSource || (state == ColumnState::Settled && IsSupported(x, y)))
            return cell;
    }
    return nullptr;
}

// The cell itself when it is empty, else the first empty cell that can be reached below it.
Cell* Cascader::FindCascadeTarget(int x, int y) const {
    if (IsOpen(m_grid.Get(x, y))) return m_grid.Get(x, y);
    for (int below = y - 1; below >= 0; --below) {
        Cell* cell = m_grid.Get(x, below);
        if (!cell) continue;
        if (IsOpen(cell)) return cell;
        if (IsSolid(cell) || HoldsBlocker(cell) || (cell->Exists() && !StateAt(x, below).isLinearCascadeDone)) break;
    }
    return nullptr;
}

// Row by row, as in ShiftPlainColumn.
void Cascader::MarkLinearCascadeUndone(int x, int startY) {
#pragma clang loop vectorize(disable)
    for (int y = startY; y < m_grid.Height(); ++y) StateAt(x, y).isLinearCascadeDone = false;
}

void Cascader::MoveTile(Cell* from, Cell* to) {
    TileInstance* tile = from->Tile();
    Record(tile, to, nullptr, m_gamelogic.GridControl().CheckEdgeCrossing(tile, from, to, false));
}

void Cascader::Record(TileInstance* tile, Cell* target, Cell* newTileSource,
                      std::optional<EdgeCrossingArg> edgeCrossing) {
    tile->MoveTo(target, TileMovementInfo::Cascade(m_currentCascadeStep));
    StateAt(target->X(), target->Y()).arrivalStamp = m_stepStamp;
    m_columnArrivals[target->X()] = m_stepStamp;
    if (newTileSource) m_newTileMovements.push_back(Count(m_movements));
    m_movements.emplace_back(tile, target, newTileSource, edgeCrossing);
}

bool Cascader::CreateNewTiles() {
    m_newTileCells.clear();
    m_newTileSources.clear();
    for (const int index : m_newTileMovements) {
        const Movement& movement = m_movements[index];
        m_newTileCells.push_back(movement.tile->Cell());
        m_newTileSources.push_back(movement.newTileSource);
    }
    m_newTileTypes.assign(m_newTileCells.size(), nullptr);
    m_newTilePicker.GetNewTileTypes(m_newTileCells, m_newTileSources, SpawnType::Cascade, m_newTileTypes);

    bool createdAll = true;
    for (std::size_t i = 0; i < m_newTileCells.size(); ++i) {
        TileInstance* placeholder = m_newTileCells[i]->Tile();
        if (m_newTileTypes[i]->type != TileType::None) {
            m_factory.FinalizePlaceholderTile(placeholder, *m_newTileTypes[i]);
        } else {
            m_gamelogic.GridControl().AddToDisposedTiles(placeholder);
            createdAll = false;
        }
    }
    return createdAll;
}

void Cascader::CallActionHandler() {
    // The replay moves the tiles again from where they settled, so on its way the board holds a mix of both. Nobody
    // sees that mix when no tile listens to its moves or is created looking at its cell, and no edge is crossed; the
    // replay then ends on the board as it was.
    const GameEventManager& events = m_gamelogic.EventManager();
    bool isQuiet = !events.HasListeners(EventType::TileLeftCell) && !events.HasListeners(EventType::TileEnteredCell);
    for (Movement& movement : m_movements) {
        movement.isShown = movement.tile->Cell() && movement.tile->Cell()->Tile();
        if (movement.isShown && isQuiet) isQuiet = IsQuiet(movement);
    }

    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.CascadeStarted();
    const int* newTile = m_newTileMovements.data();
    const int* const newTilesEnd = newTile + m_newTileMovements.size();
    int first = 0;
    for (const int end : m_stepEnds) {
        const int* stepNewTilesEnd = newTile;
        while (stepNewTilesEnd != newTilesEnd && *stepNewTilesEnd < end) ++stepNewTilesEnd;
        ReportStep(first, end, std::span(newTile, stepNewTilesEnd), isQuiet);
        newTile = stepNewTilesEnd;
        first = end;
    }
    handler.EndAction();
    handler.CascadeEnded();
}

// A tile that nothing hears move and that blocks no booster wherever it stands, neither by itself nor by what it holds
// or belongs to. A new one has no components at all, which could look at the board when it is created.
bool Cascader::IsQuiet(const Movement& movement) const {
    const TileInstance& tile = *movement.tile;
    if (movement.edgeCrossing || tile.Reference() >= 0 || tile.Child()) return false;
    // Most falling tiles are plain, with no components at all; a new one must be.
    if (tile.Components().empty()) return true;
    if (movement.newTileSource) return false;
    return std::ranges::none_of(tile.Components(), [](const GameComponent* component) {
        return component->HearsMoves() || component->GetComponentType() == ComponentType::BoosterBlocker;
    });
}

void Cascader::ReportStep(int first, int end, std::span<const int> newTiles, bool isQuiet) {
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.CascadeStep();
    for (const int index : newTiles) {
        const Movement& movement = m_movements[index];
        if (!movement.isShown) continue;
        m_gamelogic.GridControl().TileCreated(movement.tile, movement.newTileSource->Position() + Point{0, 1});
        if (!isQuiet) movement.tile->MoveTo(nullptr);
    }
    const bool followsFalls = handler.FollowsFalls();
    for (int i = first; i < end; ++i) {
        const Movement& movement = m_movements[i];
        if (!movement.isShown) continue;
        if (!isQuiet) {
            ReplayMovement(i);
            continue;
        }
        if (followsFalls) {
            handler.TileCascaded(movement.tile->Id(), movement.target->Position());
            handler.EndAction();
        }
        // Moved again, the tile would have forgotten how it came.
        movement.tile->ClearMovement();
    }
    handler.EndAction();
}

void Cascader::ReplayMovement(int index) {
    const Movement& movement = m_movements[index];
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.TileCascaded(movement.tile->Id(), movement.target->Position());
    handler.EndAction();
    movement.tile->MoveTo(movement.target);
    if (!movement.edgeCrossing) return;

    m_gamelogic.EventManager().FireWithParameter(EventType::TileCrossedEdge, &*movement.edgeCrossing);
    TileInstance* successor = movement.target->Tile();
    if (movement.tile->IsDestroyed() && successor && successor != movement.tile) {
        ReplaceCascadingTile(movement.tile, successor, index + 1);
    }
}

// A tile that was turned into another on its way hands the rest of its fall over to it.
void Cascader::ReplaceCascadingTile(const TileInstance* oldTile, TileInstance* newTile, int fromMovement) {
    for (Movement& movement : std::span(m_movements).subspan(fromMovement)) {
        if (movement.tile != oldTile) continue;
        movement.tile = newTile;
        if (movement.edgeCrossing) movement.edgeCrossing->instance = newTile;
    }
}

const TileInstance& Cascader::DecidingTile(TileInstance* tile) const {
    if (tile->Reference() < 0) [[likely]]
        return *tile;
    const TileInstance* owner = m_gamelogic.GridControl().ResolveTile(tile);
    return *(owner ? owner : tile);
}

// Holds a tile that can fall.
bool Cascader::IsCascadeSource(const Cell* cell) const {
    return cell && cell->Exists() && cell->Tile() && DecidingTile(cell->Tile()).CanCascade();
}

bool Cascader::HoldsBlocker(const Cell* cell) const {
    return cell->Exists() && cell->Tile() && DecidingTile(cell->Tile()).BlocksCascade();
}

Cascader::CellState& Cascader::StateAt(int x, int y) {
    return m_cellStates[m_grid.ToIndex(x, y)];
}

const Cascader::CellState& Cascader::StateAt(int x, int y) const {
    return m_cellStates[m_grid.ToIndex(x, y)];
}

}  // namespace quillby::rules
