/*
 * Turns a match into its effects on the board: score, hits on the surroundings, carpet, removed
 * tiles and, where a configured rule fits, a new tile in a freed cell. CollectMatch runs these
 * steps in a fixed order, because the carpet under the match has to be read before tiles and
 * layers go, and the new tile needs a cell that has just been emptied. The whole runs between the
 * MatchCollected report and its EndAction, so what the steps report falls inside that action. The
 * search for the closest tile and the list of rescued items stand apart from this path.
 */
#include <algorithm>
#include <functional>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/carpet.h"
#include "shared/board/features/conveyor_belt_control.h"
#include "shared/board/grid.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {
namespace {

// From this many tiles on, a match has no direction.
constexpr int UNDIRECTED_MATCH_SIZE = 5;

// Whether the tiles matched by colour, as opposed to being swapped or tapped boosters.
bool IsColourMatch(const Match& match) {
    return match.m_type != MatchType::BoosterCombo && match.m_type != MatchType::BoosterTrigger;
}

// Compares just the first two cells, so a match below the size limit must have at least two. Cells
// (3,4) and (3,5) differ in Y and give Vertical.
MatchDirection DirectionOf(const Match& match) {
    if (Count(match.m_tiles) >= UNDIRECTED_MATCH_SIZE) return MatchDirection::AnyDirection;
    return match.m_cells[0]->Y() != match.m_cells[1]->Y() ? MatchDirection::Vertical : MatchDirection::Horizontal;
}

// The first rule that fits wins, so the order of the configured rules matters. A single tile makes
// nothing, which also keeps DirectionOf from being asked about it.
TileType TileMadeBy(const Match& match, std::span<const MatchConfig> rules) {
    if (Count(match.m_tiles) < 2) return TileType::None;
    const auto rule = std::ranges::find_if(rules, [&](const MatchConfig& config) {
        return config.matchType == match.m_type &&
               (config.swipeDirection == MatchDirection::AnyDirection || config.swipeDirection == DirectionOf(match));
    });
    return rule == rules.end() ? TileType::None : rule->tileToCreate;
}

// The column or row that holds most of the cells, or their mean when each has one of its own.
int BusiestLine(std::span<Cell* const> cells, int (Cell::*coordinate)() const) {
    int busiest = 0;
    int highestCount = 0;
    int sum = 0;
    for (const Cell* cell : cells) {
        const int line = (cell->*coordinate)();
        const int count = static_cast<int>(std::ranges::count(cells, line, coordinate));
        // On a tie the lower line wins, whatever the order of the cells.
        if (count > highestCount || (count == highestCount && line < busiest)) {
            busiest = line;
            highestCount = count;
        }
        sum += line;
    }
    // Columns 4, 2, 4, 3 give 4, which occurs twice. Columns 2, 3, 4, 5 occur once each and give
    // 14 / 4 = 3, rounded down. The cells must not be empty, or this divides by zero.
    return highestCount > 1 ? busiest : sum / Count(cells);
}

// Puts the layers that are parts of another first. It never calls two equal.
int LayerDamageOrderCompare(const LayerInstance* first, const LayerInstance* second) {
    return first->Reference() >= 0 && second->Reference() < 0 ? -1 : 1;
}

// The comparison is strict, so of equally near objects the first in the list stays. Returns null
// when the filter accepts none. Position() is read after the filter has passed, so a filter can
// keep out objects that have no place on the board.
template <class Object, class Filter>
Object* FindClosest(std::span<Object* const> objects, Point target, Filter accepts) {
    Object* closest = nullptr;
    for (Object* object : objects) {
        if (!accepts(object)) continue;
        if (!closest || Point::ManhattanDistance(object->Position(), target) <
                            Point::ManhattanDistance(closest->Position(), target)) {
            closest = object;
        }
    }
    return closest;
}

}  // namespace

// The best carpet under a match, and the cells that it will spread to.
struct GridControl::MatchCarpet {
    LayerType type = LayerType::None;
    std::vector<CarpetSpread> spreads;
};

// Expects at least one tile, since the first one's id becomes the source of the damage. The tile
// objects must stay readable after their removal: the loops below and FindLastMovedTile still look
// at them.
void GridControl::CollectMatch(const Match& match) {
    rules::ScoreControl& scoreControl = m_gamelogic.ScoreControl();
    // Adds the score before TotalScore() is read for the report, so the reported total includes
    // this match.
    const std::int64_t score = IsColourMatch(match) ? scoreControl.AddMatchScore(match) : 0;
    m_matchIds.clear();
    for (const TileInstance* tile : match.m_tiles) m_matchIds.push_back(tile->Id());
    Report().MatchCollected(m_matchIds, match.m_type, score, scoreControl.TotalScore());

    const int damageSourceId = match.m_tiles.front()->Id();
    // Read before any damage is dealt, because the hits below can remove the very layers that this
    // looks at.
    const MatchCarpet carpet = GetMatchCarpet(match);
    if (IsColourMatch(match)) DamageMatchSurroundings(match, damageSourceId);
    for (const CarpetSpread& spread : carpet.spreads) SpreadCarpet(spread);

    for (TileInstance* tile : match.m_tiles) {
        if (!tile->IsBooster()) continue;
        BoosterComponent* booster = tile->GetBoosterComponent();
        // Below two hit points the booster is about to be destroyed by RemoveMatchedTile, so it
        // has to learn the carpet type first. One that already spreads carpet keeps its own type.
        if (booster && tile->HitPoints() < 2 && !booster->SpreadsCarpet()) booster->SetSpreadsCarpet(carpet.type);
        RemoveMatchedTile(tile, damageSourceId);
    }
    for (TileInstance* tile : match.m_tiles) {
        if (!tile->IsBooster()) RemoveMatchedTile(tile, damageSourceId);
    }

    Events().FireWithParameter(EventType::MatchCollected, &match);
    // Has to follow the removals, since the new tile goes into a cell without a tile.
    SpawnMatchTile(match);
    Report().EndAction();
}

// The first pass settles the type and the origin over the whole match, and the second lists the
// cells, so tiles that come before the best carpet get it too.
GridControl::MatchCarpet GridControl::GetMatchCarpet(const Match& match) {
    MatchCarpet carpet;
    Point origin;
    for (const TileInstance* tile : match.m_tiles) {
        const Cell* cell = tile->Cell();
        if (!cell->HasLayer() || !tile->Tile()->MatchCanSpreadCarpetFromUnderneath()) continue;
        const LayerType underneath = cell->GetCarpetType(this);
        carpet.type = Carpet::GetCarpetSpreadPrecedence(carpet.type, underneath);
        // The origin follows the winning type. With types A, B, B under three tiles and B taking
        // precedence, it ends at the third tile. It stays unused if no carpet is found.
        if (carpet.type == underneath) origin = cell->Position();
    }
    if (carpet.type == LayerType::None) return carpet;

    // Cells that already have carpet are listed as well; SpreadCarpet decides what they can still
    // take.
    for (const TileInstance* tile : match.m_tiles) {
        if (BoosterChainResolver::PreventsCarpetSpread(tile)) continue;
        carpet.spreads.push_back({.cell = tile->Cell(), .carpetType = carpet.type, .spreadOrigin = origin});
    }
    return carpet;
}

// Gathers its targets before it hits anything, so the first hits don't change which tiles and
// layers the match reaches. Layers are hit before the neighbouring tiles.
void GridControl::DamageMatchSurroundings(const Match& match, int damageSourceId) {
    std::vector<TileInstance*> neighbors;
    std::vector<LayerInstance*> layers;
    const auto hitLayerUnder = [&](TileInstance* tile) {
        if (LayerInstance* layer = FindBreakableLayerInTile(tile, &layers, DamageType::Match)) layers.push_back(layer);
    };

    for (TileInstance* tile : match.m_tiles) {
        if (tile->Tile()->DamagesNeighborsOnMatch())
            FindBreakableNeighbors(tile->Cell(), neighbors, layers, match.m_matchGroup);
        hitLayerUnder(tile);
    }
    // A neighbour that a layer shields gives its hit to that layer.
    for (int index = Count(neighbors) - 1; index >= 0; --index) {
        if (neighbors[index]->Cell()->CanHitTileDirectly()) continue;
        hitLayerUnder(neighbors[index]);
        neighbors.erase(neighbors.begin() + index);
    }

    // Sorted before each hit, since a hit on a blinder changes which layers are parts of another.
    while (!layers.empty()) {
        Sort(layers, LayerDamageOrderCompare);
        // Hits are taken from the back while parts are sorted to the front, so layers that are no
        // part of another come first.
        DamageLayer(layers.back(), true, match.m_matchGroup, damageSourceId);
        layers.pop_back();
    }
    HitLargeTilesOnce(neighbors);
    DamageTiles(neighbors, false, match.m_matchGroup, damageSourceId);
}

// Puts the owner in the place of its parts, for the kinds that take one hit however many of their cells are reached.
void GridControl::HitLargeTilesOnce(std::vector<TileInstance*>& tiles) const {
    // With parts P1 and P2 of owner O, the list [P1, P2] becomes [P1, O] and then [O]. A part
    // whose owner can't be found is dropped.
    for (int index = Count(tiles) - 1; index >= 0; --index) {
        if (!tiles[index]->Tile()->AlwaysHitReferencedInstance()) continue;
        TileInstance* owner = ResolveTile(tiles[index]);
        if (owner == tiles[index]) continue;
        if (owner && !Contains(tiles, owner)) {
            tiles[index] = owner;
        } else {
            tiles.erase(tiles.begin() + index);
        }
    }
}

// Lifts the protection first, since a tile made by an earlier match may still carry it from
// SpawnMatchTile. A tile with one hit point left is destroyed, while one with three is damaged and
// can stay in its cell.
void GridControl::RemoveMatchedTile(TileInstance* tile, int damageSourceId) {
    tile->temporarilyIndestructible = false;
    if (tile->HitPoints() < 2) {
        DestroyTile(tile, false);
    } else {
        DamageTile(tile, false, damageSourceId);
    }
}

// Makes nothing if no rule fits or no cell of the match is free, which can happen when tiles
// survive their hit.
void GridControl::SpawnMatchTile(const Match& match) {
    const TileType type = TileMadeBy(match, m_gamelogic.StaticConfiguration().matches);
    Cell* cell = type == TileType::None ? nullptr : FindLastMovedTile(match);
    if (!cell) return;

    TileInstance* tile = CreateTile(cell, type);
    tile->temporarilyIndestructible = true;
    // The group is set before TileCreated and the event, so both get the tile in its final colour.
    if (tile->Tile()->CanChangeGroup()) tile->SetGroup(match.m_matchGroup);
    TileAdded(type, -1, -1);
    TileCreated(tile, cell->Position());
    if (tile->IsBooster()) Events().FireWithParameter(EventType::BoosterCreatedFromMatch, tile);
    tile->isSpawning = true;
    tile->OnSpawnedFromMatch(m_gamelogic, match);
    m_spawnedMatchTiles.push_back(tile);
}

// The free cell of the match nearest to where the player's move ended or, after a cascade, to the match's middle.
Cell* GridControl::FindLastMovedTile(const Match& match) {
    for (const TileInstance* tile : match.m_tiles) {
        // The first swapped tile in the list decides. Its own cell is at distance 0 and is taken
        // if it is free.
        if (tile->Movement().type == TileMovementInfo::MovementType::Swap) {
            return FindClosestEmptyCell(match.m_cells, tile->X(), tile->Y());
        }
    }
    // Cells (2,5), (3,5), (4,5), (4,6), (4,7) have column 4 and row 5 three times each, so the
    // corner (4,5) is the target. The straight row (2,5), (3,5), (4,5) gives the mean column 3 and
    // so its middle.
    return FindClosestEmptyCell(match.m_cells, BusiestLine(match.m_cells, &Cell::X),
                                BusiestLine(match.m_cells, &Cell::Y));
}

Cell* GridControl::FindClosestEmptyCell(std::span<Cell* const> cells, int x, int y) {
    return FindClosest(cells, {x, y}, [](const Cell* cell) { return !cell->Tile(); });
}

// Tiles that are no longer in a cell are passed over, and the result is null if none is left.
TileInstance* GridControl::FindClosestTile(std::span<TileInstance* const> tiles, int x, int y) {
    return FindClosest(tiles, {x, y}, [](const TileInstance* tile) { return tile->Cell() != nullptr; });
}

// Double carpet is laid in two passes: the first coat, and then the second in its place.
void GridControl::SpreadCarpet(const CarpetSpread& spread) {
    Cell* cell = spread.cell;
    if (!Carpet::IsCarpet(spread.carpetType) || !cell->CanReceiveCarpet()) return;
    const bool isSecondCoat = spread.carpetType == LayerType::DoubleCarpet2;
    const LayerType present = cell->GetCarpetType(this);
    // DoubleCarpet2 on a bare cell lays DoubleCarpet1, and the next spread of DoubleCarpet2
    // replaces that. Any other carpet already present stays as it is.
    if (present == LayerType::None) {
        SpreadCarpet(cell, isSecondCoat ? LayerType::DoubleCarpet1 : spread.carpetType, spread.spreadOrigin);
    } else if (isSecondCoat && present == LayerType::DoubleCarpet1) {
        DestroyLayer(cell->GetLayer(LayerType::DoubleCarpet1), false);
        SpreadCarpet(cell, LayerType::DoubleCarpet2, spread.spreadOrigin);
    }
}

// A cell with a conveyor belt takes no carpet. The layer is created between the report and
// EndAction, so it belongs to the reported spread.
void GridControl::SpreadCarpet(Cell* cell, LayerType carpetType, std::optional<Point> origin) {
    if (m_conveyorBeltControl->HasBelt(cell)) return;
    const Point position = cell->Position();
    if (carpetType == LayerType::DoubleCarpet1 || (carpetType == LayerType::Carpet && !m_gamelogic.Legacy())) {
        Report().DoubleCarpetFluidSpread(Carpet::ResolveFrom(origin, position), position,
                                         Carpet::ResolveSquareDistance(origin, position));
    } else {
        Report().CarpetSpread(position);
    }
    LayerCreated(CreateLayer(cell, carpetType), position, false);
    Report().EndAction();
}

std::vector<TileInstance*> GridControl::GetItemsRescued() {
    std::vector<TileInstance*> items;
    // Most boards hold no item to rescue, which the match finder's reading tells when it is of the whole board, and
    // else one pass in memory order.
    const ColorBoard* reading = m_matchFinder->WholeBoardReading();
    // The reading can only cut the search short. If it does hold rescue items, the scan below
    // still has to find which of them have arrived.
    if (reading && !reading->HasRescueItems()) return items;
    if (!reading && std::ranges::none_of(m_grid->Cells(), [](const Cell* cell) {
            return cell && cell->Tile() && cell->Tile()->Type() == TileType::RescueItem;
        })) {
        return items;
    }
    for (int x = 0; x < m_grid->Width(); ++x) {
        for (int y = 0; y < m_grid->Height(); ++y) {
            TileInstance* tile = m_grid->TileAt(x, y);
            // An item counts as rescued once no rescue target cell lies below it. The scan goes
            // column by column, which fixes the order of the result.
            if (tile && tile->Type() == TileType::RescueItem && !HasRescueTargetCellBelow(tile->Cell()))
                items.push_back(tile);
        }
    }
    return items;
}

}  // namespace quillby::rules
