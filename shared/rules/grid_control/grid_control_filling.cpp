/*
 * Fills the board with tiles and layers, either whole or only for the cells of one expansion area.
 * What the layout names is placed first, and the cells left to chance are gathered in CellsToFill.
 * Those are then filled at random, checked for a possible move, emptied and filled again within a
 * fixed number of attempts. CreateTile and CreateLayer build an object and the parts that cover
 * its further cells. TileCreated and LayerCreated then announce it to the grid, the report and the
 * event listeners, so they have to follow creation. Spawn counts are kept in step along the way,
 * because later choices ask them for room.
 */
#include <algorithm>

#include "base/ordered_map.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/luck/luck_control.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/grid_control/random_matchable_groups.h"

namespace quillby::rules {
namespace {

constexpr int MAX_FILL_ATTEMPTS = 10;

bool IsRandomMarker(TileType type) {
    return type == TileType::MatchableRandom || type == TileType::MatchableRandomNonMatching;
}

}  // namespace

// The cells that the layout leaves to chance.
struct GridControl::CellsToFill {
    // Leaves out withRandomChild on purpose to know: those frames are placed once in
    // GetMissingTileCells and are not thrown away between fill attempts.
    std::vector<Cell*> All() const {
        std::vector<Cell*> cells = random;
        cells.insert(cells.end(), nonMatching.begin(), nonMatching.end());
        return cells;
    }

    std::vector<Cell*> random;
    std::vector<Cell*> nonMatching;
    OrderedMap<Cell*, const GroupedTileType*> withRandomChild;  // frames whose content is left to chance
};

// Fixed tiles are placed once, before the loop, and only the random and non-matching cells are
// drawn anew. If the first draw has no move and the second has one, the loop ends after two
// attempts. With an expansion area, only the cells of that area are filled, yet HasMoves is asked
// about the board as a whole.
void GridControl::FillGrid(const ExpansionArea* expansionArea) {
    const CellsToFill missing = GetMissingTileCells(expansionArea);

    // A sliding board is filled for its first view.
    const int slideOffset = m_slideOffset;
    if (IsSlidingGrid()) SetSlideOffset(m_level->height - m_visibleHeight);

    for (int attempt = 0; attempt < MAX_FILL_ATTEMPTS; ++attempt) {
        FillRandomCells(missing);
        if (HasMoves()) break;
        DiscardRandomTiles(missing.All());
    }
    // The list is replaced, not extended, so after an expansion it holds cells of that fill alone.
    // It is narrowed down before the slide offset is put back, because the test turns down cells
    // that are off screen.
    m_validPreGameBoosterCells = missing.All();
    std::erase_if(m_validPreGameBoosterCells, [this](Cell* cell) { return !CanTakePreGameBooster(cell); });

    if (IsSlidingGrid()) SetSlideOffset(slideOffset);
}

// An on-screen cell without a tile qualifies. Otherwise a single hindrance is enough to rule the
// cell out: a tile that blocks the cascade, can be broken, is a booster or counts for an
// objective, or a layer that refuses tile input.
bool GridControl::CanTakePreGameBooster(Cell* cell) const {
    if (IsOffScreen(cell->Position())) return false;
    const TileInstance* tile = cell->Tile();
    return !tile || !(tile->Tile()->BlocksCascade() || tile->IsBreakable() || tile->IsBooster() ||
                      IsObjectiveTileCell(cell, false) || !cell->LayerAllowsTileInputFrom(cell));
}

// Places everything that the layout names, and returns what is left.
GridControl::CellsToFill GridControl::GetMissingTileCells(const ExpansionArea* expansionArea) {
    CellsToFill missing;
    // An expansion area looks its layers up by position, while a full fill takes them from the
    // front of m_preDefinedLayers. That queue has no positions, so the full fill must visit the
    // rows from the top down and take one stack for each cell, even one that stays empty.
    if (expansionArea) {
        for (int index : expansionArea->area) {
            Cell* cell = m_grid->Get(index);
            FillCellFromLayout(cell, GetLayoutLayers(CurrentLayout(), cell->Position()), true, missing);
        }
    } else {
        for (int y = m_grid->Height() - 1; y >= 0; --y) {
            for (Cell* cell : m_grid->Rows(y, y)) FillCellFromLayout(cell, TakePreDefinedLayers(), false, missing);
        }
    }
    // Frames that receive a minimum tile are struck from the map here, so the loop below handles
    // just the remaining ones and fills no frame twice.
    FillOnScreenLimitedChildTiles(missing);
    for (const auto& [cell, frame] : missing.withRandomChild) FillTile(cell, *frame, false);
    return missing;
}

// Sorts one cell into one of three outcomes: nothing to do, filled now, or noted in `missing` for
// later. Layers come first and are handled even where no tile will stand, since some layers may
// lie outside the existing cells.
void GridControl::FillCellFromLayout(Cell* cell, const LayerStack* layers, bool revealed, CellsToFill& missing) {
    if (layers) FillLayer(cell, *layers, revealed);

    const GroupedTileType* entry = GetLayoutTile(CurrentLayout(), cell->Position(), m_resolvedTileTypes);
    const TileType type = entry ? entry->type : TileType::None;
    if (!cell->Exists() || type == TileType::Empty) return;
    // A further cell of a large tile is filled again only to say what that tile frames there.
    if (type == TileType::Reference ? !entry->child : cell->Tile() != nullptr) return;

    // A position beyond the end of the layout has no entry and counts as None, so it is filled at
    // random like an explicit None. This branch also keeps a null `entry` from reaching the
    // dereferences further down.
    if (type == TileType::None || type == TileType::MatchableRandom) {
        missing.random.push_back(cell);
    } else if (type == TileType::MatchableRandomNonMatching) {
        missing.nonMatching.push_back(cell);
    } else if (IsRandomMarker(entry->GetBottomTileType())) {
        missing.withRandomChild[cell] = entry;
    } else {
        FillTile(cell, *entry, revealed);
    }
}

// Replaces whatever stands in the cell. The reference is read before the old tile is disposed of,
// because a new Reference tile needs it to stay tied to the same large object.
void GridControl::FillTile(Cell* cell, const GroupedTileType& groupedTile, bool revealed) {
    int reference = -1;
    if (TileInstance* previous = cell->Tile()) {
        reference = previous->Reference();
        previous->OnBeforeDispose(&m_gamelogic);
        m_tileFactory->DisposeTile(previous, false);
    }

    GroupedTileType placed = groupedTile;
    if (groupedTile.GetBottomTileType() == TileType::MatchableRandomNonMatching) {
        // The choice has two stages: first a tile that makes no match here, and if there is none,
        // a random one. Only the bottom child is exchanged, so the frames around it stay as the
        // layout gave them.
        const GroupedTileType* child = &m_tileFactory->GetNonMatchingTileType(cell, false, true, SpawnType::Init);
        if (child->type == TileType::None) child = &m_tileFactory->GetRandomNewTileType(SpawnType::Init, cell);
        placed = ReplaceBottomChild(groupedTile, *child);
    }

    TileInstance* tile = CreateTile(cell, placed);
    tile->SetWasRevealedFromExpansionArea(revealed);
    if (reference >= 0 && placed.type == TileType::Reference) tile->SetReference(reference);
    ApplyTileOverrides(tile);
    TileCreated(tile, cell->Position());
    TileAdded(groupedTile);  // a child chosen above has been counted by the choice
}

// Works as a cursor: the span moves on by one stack, while the returned pointer stays valid
// because the stacks themselves belong to the level. Null means that the queue has run out.
const LayerStack* GridControl::TakePreDefinedLayers() {
    if (m_preDefinedLayers.empty()) return nullptr;
    const LayerStack* stack = &m_preDefinedLayers.front();
    m_preDefinedLayers = m_preDefinedLayers.subspan(1);
    return stack;
}

void GridControl::FillLayers() {
    for (int y = m_grid->Height() - 1; y >= 0 && !m_preDefinedLayers.empty(); --y) {
        for (Cell* cell : m_grid->Rows(y, y)) {
            // The stack is taken before the cell is looked at. Skipping the call for a cell that
            // already has a layer would shift the remaining stacks by one cell.
            const LayerStack* stack = TakePreDefinedLayers();
            if (stack && !cell->HasLayer()) FillLayer(cell, *stack, false);
        }
    }
}

void GridControl::FillLayer(Cell* cell, const LayerStack& stack, bool revealed) {
    for (int paletteIndex : stack) {
        const LayerType type = m_level->layerTypes[paletteIndex];
        // Neither is a layer of its own: a large layer makes its further parts itself.
        if (type == LayerType::None || type == LayerType::Reference) continue;
        // A cell that does not exist takes a layer only if its config is marked `ignored`, or if
        // it may exist outside the bounds and no expansion area hides the cell. For a hidden cell
        // the second way is closed, so such a layer is left out here.
        const LayerObjectConfig& config = m_tileFactory->GetLayerConfig(type);
        if (!cell->Exists() && !config.ignored && (!config.mayExistOutsideBounds || IsHiddenByExpansionArea(cell)))
            continue;

        LayerInstance* layer = CreateLayer(cell, type);
        layer->SetWasRevealedFromExpansionArea(revealed);
        LayerCreated(layer, cell->Position(), false);
    }
}

void GridControl::FillRandomCells(const CellsToFill& missing) {
    // Works on a copy, because PlaceMinimumTiles strikes off the cells it uses and the next
    // attempt needs the full list again. With 30 random cells and 4 minimum tiles placed, the luck
    // control receives the other 26.
    std::vector<Cell*> cells = missing.random;
    PlaceMinimumTiles(cells, [this](Cell* cell, const GroupedTileType& tile) { SpawnCountedTile(cell, tile); });
    m_luckControl->FillTiles(cells);

    // These cells come last, when their random neighbours have been dealt with. If neither lookup
    // yields a tile, the cell is left without one.
    for (Cell* cell : missing.nonMatching) {
        const GroupedTileType* tile = &m_tileFactory->GetNonMatchingTileType(cell, true, false, SpawnType::Init);
        if (tile->type == TileType::None) tile = &m_tileFactory->GetRandomNewTileType(SpawnType::Init);
        if (tile->type != TileType::None) TileCreated(CreateTile(cell, *tile), cell->Position());
    }
}

// Takes back one fill attempt. The type and composite id are read before disposal and give one
// tile back to the total limit, so that discarded tiles do not use up the room of the next
// attempt. Cells without a tile are skipped.
void GridControl::DiscardRandomTiles(std::span<Cell* const> cells) {
    for (Cell* cell : cells) {
        TileInstance* tile = cell->Tile();
        if (!tile) continue;
        const GroupedTileType* groupedTile = tile->GroupedTile();
        m_spawnLimits.AddTilesToTotalLimit(tile->Type(), groupedTile ? groupedTile->CompositeTileTypeIdOnSpawn() : -1,
                                           1);
        m_tileFactory->DisposeTile(tile);
        cell->SetTile(nullptr);
    }
}

// Deals each entry's `initialMin` into cells of its tile group where it makes no match, and strikes those cells off.
void GridControl::PlaceMinimumTiles(std::vector<Cell*>& cells, const PlaceTile& place) {
    const std::span<const RandomTileGroup> tileGroups = m_tileFactory->TileGroups();
    for (int groupIndex = 0; groupIndex < Count(tileGroups); ++groupIndex) {
        for (const AllowedNewTile& entry : tileGroups[groupIndex].tiles) {
            const GroupedTileType& tile = entry.runtimeGroupedTile;
            const MatchGroup colour = ColourOf(tile);
            // The minimum is a goal, not a guarantee. With an `initialMin` of 3 and two eligible
            // cells, two tiles are placed and the loop goes on to the next entry; a spawn limit
            // without room ends it just as quietly.
            for (int placed = 0; placed < entry.initialMin && m_tileFactory->CanSpawnTile(entry, 1); ++placed) {
                // Worked out anew for each tile, since the one just placed can turn a neighbouring
                // cell into a match for the same colour. Tiles without a colour need only the
                // right tile group.
                std::vector<Cell*> eligible = cells;
                std::erase_if(eligible, [&](const Cell* cell) {
                    return cell->InitTileGroup() != groupIndex ||
                           (colour != MatchGroup::None && !m_tileFactory->IsNonMatchingGroup(cell, colour));
                });
                if (eligible.empty()) break;
                Cell* cell = eligible[m_gamelogic.Random().Range(0, Count(eligible))];
                Remove(cells, cell);
                place(cell, tile);
            }
        }
    }
}

void GridControl::FillOnScreenLimitedChildTiles(CellsToFill& missing) {
    std::vector<Cell*> cells;
    // The keys are copied out first because the callback erases from the map while the tiles are
    // dealt. It also reads the frame before erasing its entry.
    for (const auto& [cell, frame] : missing.withRandomChild) cells.push_back(cell);
    PlaceMinimumTiles(cells, [&](Cell* cell, const GroupedTileType& child) {
        SpawnCountedTile(cell, ReplaceBottomChild(*missing.withRandomChild.at(cell), child));
        missing.withRandomChild.erase(cell);
    });
}

void GridControl::SpawnCountedTile(Cell* cell, const GroupedTileType& groupedTile) {
    // Inside a large frame, the part that stands in the cell makes way for one that holds the tile.
    const int reference = cell->Tile() ? cell->Tile()->Reference() : -1;
    // The reference had to be read before this call, which moves a new tile into the cell.
    TileInstance* tile = CreateTile(cell, groupedTile);
    if (groupedTile.type == TileType::Reference) tile->SetReference(reference);
    TileCreated(tile, cell->Position());
    TileAdded(groupedTile);
}

const Override* GridControl::GetComponentOverrides(const Cell* cell) const {
    return CurrentLayout().GetComponentOverrides(cell->Position());
}

// A large object stands in its top left cell, and reaches to the right and downwards from there.
std::vector<Cell*> GridControl::GetFurtherFootprintCells(const GridObjectInstance* owner) const {
    // Y grows upwards, so rows are subtracted. A 2 by 2 object at (3, 5) yields (3, 4), (4, 5) and
    // (4, 4), without its own cell. Positions off the board or without an existing cell are
    // dropped, and an owner that stands in no cell has none.
    std::vector<Cell*> cells;
    if (!owner->Cell() || (owner->Width() == 1 && owner->Height() == 1)) return cells;
    for (int column = 0; column < owner->Width(); ++column) {
        for (int row = 0; row < owner->Height(); ++row) {
            Cell* cell = m_grid->Get(owner->X() + column, owner->Y() - row);
            if (cell && cell->Exists() && (column > 0 || row > 0)) cells.push_back(cell);
        }
    }
    return cells;
}

TileInstance* GridControl::CreateTile(Cell* cell, TileType type) {
    return CreateTile(cell, GroupedTileType(type));
}

// The tile is moved into its cell before the footprint is asked for, as an unplaced owner would
// report no further cells. Each further cell gets a Reference part that shares the tile's
// definition and carries its id. The parts are not announced; that is left to the caller, for the
// main tile alone.
TileInstance* GridControl::CreateTile(Cell* cell, const GroupedTileType& groupedTile) {
    TileInstance* tile = m_tileFactory->CreateTile(groupedTile, GetComponentOverrides(cell));
    tile->MoveTo(cell);
    for (Cell* further : GetFurtherFootprintCells(tile)) {
        TileInstance* part = m_tileFactory->CreateTile(TileType::Reference, nullptr);
        part->SetTile(&m_gamelogic, tile->Tile());
        part->SetReference(tile->Id());
        part->MoveTo(further);
    }

    if (tile->Tile()->CanChangeGroup()) {
        tile->SetGroup(groupedTile.group != MatchGroup::None ? groupedTile.group
                                                             : m_tileFactory->GetRandomAllowedMatchGroup());
    }
    tile->SetHitPoints(groupedTile.hp);

    // Group and hit points set above may change the composite id, so it is recomputed and the
    // counts are told only when it differs.
    const int previousStack = tile->CompositeTileTypeId();
    tile->GroupedTile()->RecomputeCompositeTileTypeId();
    if (tile->CompositeTileTypeId() != previousStack)
        TileUpdated(tile->Type(), previousStack, tile->CompositeTileTypeId());
    return tile;
}

LayerInstance* GridControl::CreateLayer(Cell* cell, LayerType type) {
    LayerInstance* layer = m_tileFactory->CreateLayer(type, GetComponentOverrides(cell));
    layer->MoveTo(cell);
    for (Cell* further : GetFurtherFootprintCells(layer)) {
        LayerInstance* part = m_tileFactory->CreateLayer(LayerType::Reference, nullptr);
        part->SetLayer(&m_gamelogic, layer->Layer());
        part->SetReference(layer->Id());
        part->MoveTo(further);
    }
    return layer;
}

// The grid knows the tile before listeners hear of it, and OnCreated runs before EndAction, so
// what it reports falls inside this action. The position is a parameter because a generator is
// announced without standing in a cell.
void GridControl::TileCreated(TileInstance* instance, Point position) {
    instance->OnPreCreated(&m_gamelogic);
    m_grid->TileCreated(instance);
    const GroupedTileType* groupedTile = instance->GroupedTile();
    Report().TileCreated(instance->Id(), groupedTile ? *groupedTile : GroupedTileType::None(),
                         instance->Tile()->ObjectiveAlias(), instance->Group(), instance->HitPoints(), position,
                         instance->ObjectiveValue(), instance->ChildObjectiveValue(), instance->IsBoosterBlocker());
    Events().FireWithParameter(EventType::TileCreated, instance);
    instance->OnCreated(&m_gamelogic);
    Report().EndAction();
}

// Unlike with tiles, OnCreated runs before the event is fired, so listeners meet a layer that has
// finished its own setup. A layer without a cell is reported with index -1.
void GridControl::LayerCreated(LayerInstance* instance, Point position, bool fromSpawner) {
    instance->OnPreCreated(&m_gamelogic);
    const int indexInCell = instance->Cell() ? instance->Cell()->GetLayerIndex(instance) : -1;
    m_grid->LayerCreated(instance);
    Report().LayerCreated(instance->Id(), instance->Type(), instance->Layer()->ObjectiveAlias(), instance->HitPoints(),
                          position, instance->ObjectiveValue(), indexInCell, fromSpawner);
    instance->OnCreated(&m_gamelogic);
    Events().FireWithParameter(EventType::LayerCreated, instance);
    Report().EndAction();
}

// The first override at the tile's position wins, and later ones for the same position are
// ignored.
void GridControl::ApplyTileOverrides(TileInstance* instance) {
    for (const Override& entry : CurrentLayout().tileOverrides) {
        if (Point{entry.x, entry.y} == instance->Position()) return instance->ApplyOverrides(entry.fields);
    }
}

// A level that has been won deals no more boosters, or its celebration might never end.
bool GridControl::CanSpawnTile(const GroupedTileType& groupedTile, int amount) const {
    if (m_gamelogic.IsRunningLevelComplete() && IsBoosterType(groupedTile)) return false;
    return m_spawnLimits.HasRoomFor(groupedTile, amount);
}

int GridControl::GetTileCount(TileType type) const {
    // A tracked count of 0 is a valid answer; the grid is counted only for types that are not
    // tracked.
    const std::optional<int> tracked = m_spawnLimits.GetTrackedCount(type);
    return tracked ? *tracked : m_grid->CountTiles(type);
}

}  // namespace quillby::rules
