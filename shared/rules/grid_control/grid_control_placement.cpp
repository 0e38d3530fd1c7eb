/*
 * Puts boosters and reward tiles on the board, before the game starts and as rewards. Pre-game
 * boosters are planned first, which claims cells laid down by the level and counts those still
 * missing; spare cells are then drawn and the tiles replaced. The cell pickers share one pattern:
 * list the cells that qualify in a fixed order, then draw from that list with the game's random
 * generator. The order and number of draws therefore decide the outcome, and changing either gives
 * other boards for the same seed.
 */
#include <algorithm>
#include <map>

#include "base/ordered_map.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/config/session_configuration.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/grid_control/pregame_booster_placement_util.h"

namespace quillby::rules {
namespace {

using PregameBoosterPlacementUtil::NextCellForTileType;

// The cells in play that pass, column by column.
template <class Filter>
std::vector<Cell*> FindCellsInPlay(const GridControl& control, Filter passes) {
    std::vector<Cell*> cells;
    // The fixed order matters, because callers pick from this list by random index.
    for (int x = 0; x < control.Grid().Width(); ++x) {
        for (int y = control.VisibleGridMinY(); y <= control.VisibleGridMaxY(); ++y) {
            Cell* cell = control.Grid().Get(x, y);
            if (cell->Exists() && passes(cell)) cells.push_back(cell);
        }
    }
    return cells;
}

// Tells whether an overwritten tile of this type can come back: it must be a plain matchable that
// one of the level's random groups lists.
bool CanSpawnMoreMatchables(const LevelConfiguration& level, TileType type) {
    const auto spawnsType = [type](const AllowedNewTile& entry) {
        return std::ranges::count(entry.tile.tiles, type, &GroupedTileType::type) > 0;
    };
    return IsPlainMatchable(type) && std::ranges::any_of(*level.tileGroups, [&](const RandomTileGroup& group) {
               return std::ranges::any_of(group.tiles, spawnsType);
           });
}

// Covers both ends of the swap and the cells that it would match.
bool TakesPartIn(const Move& move, const Cell* cell) {
    return cell == move.source || cell == move.target || Contains(move.match.m_cells, cell);
}

// Goes by the types themselves, not by what they count as.
bool HoldsObjectiveType(const GridControl& control, const TileInstance& tile) {
    // Passing false makes completed objectives count too, so their tiles are protected as well.
    if (control.IsObjective(tile.Type(), false)) return true;
    for (const GroupedTileType* child = tile.Child(); child; child = child->child.get()) {
        if (control.IsObjective(child->type, false)) return true;
    }
    return false;
}

// A missing cell or a hole counts as support, as does a tile that blocks the cascade. An empty
// cell or a tile that cascades does not.
bool SupportsTileAbove(const Cell* cell) {
    return !cell || !cell->Exists() || (cell->Tile() && cell->Tile()->Tile()->BlocksCascade());
}

void Append(std::vector<Cell*>& cells, std::span<Cell* const> more) {
    cells.insert(cells.end(), more.begin(), more.end());
}

// What the session's pre-game boosters will put on the board, and which of that has a cell set aside.
class PreGameBoosterPlan {
public:
    // Takes the predefined cells by value and hands that one list on from booster to booster. Ids
    // without a configuration, or with nothing to spawn, are skipped.
    PreGameBoosterPlan(Gamelogic& gamelogic, std::vector<PreGameBoosterCell> predefined) {
        for (const PreGameBooster& booster : gamelogic.SessionConfiguration().preGameBoosters) {
            const PreGameBoosterConfig* config = gamelogic.StaticConfiguration().FindPreGameBooster(booster.id);
            if (config && config->SpawnCount() > 0) Add(*config, predefined, gamelogic.Random());
        }
    }

    // Reads the latest draw, so the answer for an index can differ from the one it had while cells
    // were being claimed.
    TileType TypeAt(const PreGameBoosterConfig& config, int index) const {
        return config.GetBoosterForIndex(index, FindValue(m_shuffledTypes, config.id));
    }

    // Points into the static configuration, which has to outlive the plan.
    std::vector<const PreGameBoosterConfig*> boosters;
    std::vector<PreGameBoosterCell> claimedCells;
    // Once the plan is built, this and the number of claimed cells add up to the spawn counts of
    // all planned boosters.
    int missingCells = 0;

private:
    void Add(const PreGameBoosterConfig& config, std::vector<PreGameBoosterCell>& predefined, GameRandom& random) {
        boosters.push_back(&config);
        for (int index = 0; index < config.SpawnCount(); ++index) {
            // Drawn afresh for every tile, and the last draw holds: replays count on it.
            if (config.RandomSelectCount() > 0) {
                std::vector<TileType> reserved;
                for (const PreGameBoosterCell& entry : predefined) reserved.push_back(entry.type);
                // Say the first draw gives A, B and index 0 claims a cell for A, then the second
                // gives B, A and index 1 claims another for A. Placement sees the second draw, so
                // B has no cell of its own and A has one too many.
                m_shuffledTypes[config.id] = config.InitShuffledBoosters(random, reserved);
            }
            const TileType type = TypeAt(config, index);
            if (Cell* cell = NextCellForTileType(type, predefined)) {
                claimedCells.push_back({cell, type});
            } else {
                ++missingCells;
            }
        }
    }

    std::map<std::string, std::vector<TileType>> m_shuffledTypes;
};

}  // namespace

// The flag is set before the work starts, so a second call returns at once. The state moves on to
// Matching even if the level places no boosters here.
void GridControl::SpawnPreGameBoosters() {
    if (std::exchange(m_preGameBoostersSpawned, true)) return;
    UpdateValidPregameBoosterCells();
    if (!m_level->allowSkipPregameBoosters) PlacePreGameBoosters();
    m_gamelogic.ChangeState(GameState::Matching);
    DisposeObjects();
}

// Empty cells stay in the list; just those whose tile is not a regular matchable go.
void GridControl::UpdateValidPregameBoosterCells() {
    std::erase_if(m_validPreGameBoosterCells,
                  [](const Cell* cell) { return cell->Tile() && !cell->Tile()->IsRegularMatchable(); });
}

void GridControl::PlacePreGameBoosters() {
    PreGameBoosterPlan plan(
        m_gamelogic, PregameBoosterPlacementUtil::GetPreGameBoosterCells(*m_grid, m_level->preGameBoosterPlacement));
    std::vector<Cell*> claimed;
    for (const PreGameBoosterCell& entry : plan.claimedCells) claimed.push_back(entry.cell);
    // The plan has drawn its types by now, so the draws for spare cells come after them in the
    // random sequence.
    std::vector<Cell*> spareCells = PickPreGameBoosterCells(plan.missingCells, claimed);

    // A tile whose type was drawn anew since its cell was claimed takes any cell that is left.
    const auto takeCell = [&](TileType type) -> Cell* {
        // Tries a cell claimed for this type, then a spare one, and last a cell claimed for
        // another type. The last step serves types that were drawn anew when no spare cells were
        // needed.
        if (Cell* cell = NextCellForTileType(type, plan.claimedCells)) return cell;
        if (spareCells.empty()) {
            return plan.claimedCells.empty() ? nullptr
                                             : NextCellForTileType(plan.claimedCells.back().type, plan.claimedCells);
        }
        Cell* cell = spareCells.back();
        spareCells.pop_back();
        return cell;
    };

    float delay = 0;
    for (const PreGameBoosterConfig* config : plan.boosters) {
        Report().PreGameBoosterCreated(config->id, delay);
        for (int index = 0; index < config->SpawnCount(); ++index) {
            const TileType type = plan.TypeAt(*config, index);
            // A booster without a type or a cell is left out, and the rest go on.
            if (Cell* cell = type == TileType::None ? nullptr : takeCell(type)) ReplaceWithNewTile(cell, type);
        }
        Report().EndAction();
        // Boosters start one after another: with durations 0.5 and 0.25 the delays are 0, 0.5 and,
        // for a third, 0.75.
        delay += config->duration;
    }
}

// A game goes on with the cells that there are; a level under analysis is faulty without enough.
std::vector<Cell*> GridControl::PickPreGameBoosterCells(int count, std::span<Cell* const> claimedCells) {
    // Claimed cells leave the list first, so a spare cell can't be one of them.
    std::erase_if(m_validPreGameBoosterCells, [&](Cell* cell) { return Contains(claimedCells, cell); });
    GameRandom& random = m_gamelogic.Random();
    // The list is used if it covers the whole count, and otherwise not at all. With 3 needed and 2
    // valid, the 3 are sought across the board instead.
    if (count <= Count(m_validPreGameBoosterCells))
        return ExtractRandomCellsFrom(m_validPreGameBoosterCells, count, random);

    std::vector<Cell*> cells = GetRandomCellsWithMatchable(count, random, claimedCells);
    // The second search has to avoid the claimed cells and those just picked, or two boosters
    // could get the same cell.
    std::vector<Cell*> reserved = cells;
    Append(reserved, claimedCells);
    Append(cells, GetRandomCellsWithNoObjective(count - Count(cells), random, reserved));
    DebugUtil::AssertTrue(Count(cells) == count || !m_gamelogic.IsLevelAnalyzer(),
                          "Could not find enough valid cells for pre-game boosters in level: {}", m_level->name);
    return cells;
}

// Places all the boosters or none. If matchable cells don't suffice, they are dropped and the full
// count is drawn again from cells without an objective.
void GridControl::SpawnRewardBoosters(std::span<const TileType> boosters) {
    if (boosters.empty()) return;
    const int count = Count(boosters);
    GameRandom& random = m_gamelogic.Random();
    std::vector<Cell*> cells = GetRandomCellsWithMatchable(count, random);
    if (Count(cells) < count) cells = GetRandomCellsWithNoObjective(count, random);
    if (Count(cells) < count) {
        DebugUtil::AssertTrue(!m_gamelogic.IsLevelAnalyzer(),
                              "Could not find enough valid cells for {} reward boosters in level: {}", count,
                              m_level->name);
        return;
    }

    Report().SequenceActions();
    Report().RewardBoostersCreated();
    for (int index = 0; index < count; ++index) {
        TileType type = boosters[index];
        // The direction of a line cleaner is drawn here, whichever of the two was asked for. The
        // upper bound is exclusive, so the draw is 0 or 1.
        if (type == TileType::BoosterLineCleanerHorizontal || type == TileType::BoosterLineCleanerVertical) {
            type =
                random.Range(0, 2) == 0 ? TileType::BoosterLineCleanerHorizontal : TileType::BoosterLineCleanerVertical;
        }
        ReplaceWithNewTile(cells[index], type);
    }
    Report().EndAction();
    DisposeObjects();
    Report().EndAction();
}

// Places fewer than asked, without complaint, when the board has too few empty or matchable cells.
void GridControl::SpawnRewardTiles(TileType type, int count) {
    for (Cell* cell : GetRandomEmptyOrMatchableCells(count, m_gamelogic.Random())) {
        ReplaceTile(cell);
        // Looks for a group that makes no match in this cell and settles for a random allowed one
        // if there is none.
        MatchGroup group = m_tileFactory->GetNonMatchingAllowedMatchGroup(cell, false, false, SpawnType::Init);
        if (group == MatchGroup::None) group = m_tileFactory->GetRandomAllowedMatchGroup();
        TileInstance* tile = CreateTile(cell, type);
        if (tile->Tile()->CanChangeGroup()) tile->SetGroup(group);
        TileCreated(tile, cell->Position());
        TileAdded(GroupedTileType(type));
    }
}

// The cell may be empty, since some of the pickers hand out free cells too. The old tile has to go
// before the new one is created.
void GridControl::ReplaceWithNewTile(Cell* cell, TileType type) {
    ReplaceTile(cell);
    TileCreated(CreateTile(cell, type), cell->Position());
}

// May return fewer cells than asked, so callers check the count.
std::vector<Cell*> GridControl::GetRandomCellsWithMatchable(int count, GameRandom& random,
                                                            std::span<Cell* const> reservedCells) const {
    // The cells of a forced move are kept out, since replacing one of their tiles could make that
    // move impossible.
    const std::optional<Move> forcedMove = GetForcedMoveSuggestion();
    std::vector<Cell*> candidates = FindCellsInPlay(*this, [&](Cell* cell) {
        const TileInstance* tile = cell->Tile();
        if (!tile || !tile->IsRegularMatchable() || cell->HasHitAbsorbingLayerAboveTile()) return false;
        if (Contains(reservedCells, cell) || (forcedMove && TakesPartIn(*forcedMove, cell))) return false;
        // A tile that an open objective needs may be taken only if the level can spawn more of its
        // type.
        return !IsObjective(tile, true) || CanSpawnMoreMatchables(*m_level, tile->Type());
    });
    return ExtractRandomCellsFrom(candidates, count, random);
}

Cell* GridControl::GetRandomCellWithMatchable(GameRandom& random) const {
    const std::vector<Cell*> cells = GetRandomCellsWithMatchable(1, random);
    return cells.empty() ? nullptr : cells.front();
}

std::vector<Cell*> GridControl::GetRandomCellsWithNoObjective(int count, GameRandom& random,
                                                              std::span<Cell* const> reservedCells) const {
    std::vector<Cell*> occupied = FindCellsInPlay(*this, [&](Cell* cell) {
        const TileInstance* tile = cell->Tile();
        // Tiles larger than one cell, and parts of other tiles, are left alone, since replacing
        // one cell would break up the whole.
        if (!tile || tile->Width() * tile->Height() > 1 || tile->Reference() >= 0) return false;
        return !tile->IsBreakable() && !tile->IsBooster() && !HoldsObjectiveType(*this, *tile) &&
               !Contains(reservedCells, cell);
    });
    std::vector<Cell*> empty = FindCellsInPlay(*this, [&](Cell* cell) {
        return !cell->Tile() && SupportsTileAbove(m_grid->Get(cell->X(), cell->Y() - 1)) &&
               !Contains(reservedCells, cell);
    });
    // Occupied cells go first and empty ones fill the rest: for a count of 5 with 3 occupied
    // candidates, all 3 are taken and up to 2 empty cells.
    std::vector<Cell*> cells = ExtractRandomCellsFrom(occupied, count, random);
    Append(cells, ExtractRandomCellsFrom(empty, count - Count(cells), random));
    return cells;
}

std::vector<Cell*> GridControl::GetRandomEmptyOrMatchableCells(int count, GameRandom& random) const {
    std::vector<Cell*> candidates =
        FindCellsInPlay(*this, [](const Cell* cell) { return !cell->Tile() || cell->Tile()->IsRegularMatchable(); });
    return ExtractRandomCellsFrom(candidates, count, random);
}

// Draws without repeats and removes what it takes from the caller's list. It makes one random draw
// per cell, and none for an empty list or a count of zero or less.
std::vector<Cell*> GridControl::ExtractRandomCellsFrom(std::vector<Cell*>& cells, int count, GameRandom& random) {
    std::vector<Cell*> taken;
    while (Count(taken) < count && !cells.empty()) {
        const auto drawn = cells.begin() + random.Range(0, Count(cells));
        taken.push_back(*drawn);
        cells.erase(drawn);
    }
    return taken;
}

}  // namespace quillby::rules
