/*
 * Fills empty cells at the start and chooses the tile types of refills, switching between two
 * moods that the game's events set. A new move or an activated power-up resets the count of
 * matched tiles, draws a new limit and allows random refills. Collected matches raise the count,
 * and once it reaches the limit GetNewTileTypes picks tiles that avoid matches, so that a cascade
 * dies down. Scripted tiles, if set, go before either mood.
 */
#include "shared/board/luck/luck_control.h"

#include <algorithm>
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/config/board/lists.h"
#include "shared/rules/finders/match.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

constexpr EventType EVENTS[] = {EventType::MoveStarted, EventType::PowerUpActivated, EventType::MatchCollected,
                                EventType::LevelCompleted};

}  // namespace

LuckControl::LuckControl(const LuckConfiguration& config, Gamelogic& gamelogic)
    : m_config(config),
      m_gamelogic(gamelogic),
      m_grid(gamelogic.GridControl().Grid()),
      m_tileFactory(gamelogic.GridControl().GridObjectFactory()),
      m_random(gamelogic.Random()),
      m_matchOpportunityGenerator(gamelogic, *this, config),
      m_yMax(m_grid.Height() - 1) {
    // The event manager is handed this object, so Dispose has to run before the object is
    // destroyed.
    gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
}

void LuckControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void LuckControl::SetVerticalRange(int yMin, int yMax) {
    m_yMin = yMin;
    m_yMax = yMax;
}

int LuckControl::GetLevelProgress() const {
    const int turns = m_gamelogic.LevelConfiguration().turns;
    // Whole percent, rounded down and capped: 7 moves of 30 give 23, and extra moves beyond the
    // budget stay at 100. A level without a turn count stays at 0, which also avoids the division
    // by zero.
    return turns == 0 ? 0 : std::min(100, m_gamelogic.MovesMade() * 100 / turns);
}

void LuckControl::OnEvent(const Event& event) {
    if (event.Type() == EventType::MatchCollected) {
        m_matchCounter += Count(event.Get<Match>()->m_tiles);
        // With a limit of 12, matches of 5, 4 and 3 tiles reach it at the third match. A limit of
        // 0 never triggers the switch.
        if (m_cascadeMatchableLimit > 0 && m_matchCounter >= m_cascadeMatchableLimit) {
            m_tilePickingBehaviour = TilePickingBehaviour::CascadeLimiting;
        }
    } else if (event.Type() == EventType::LevelCompleted) {
        // Refills after the end of the level avoid matches until another move or power-up event
        // arrives.
        m_tilePickingBehaviour = TilePickingBehaviour::CascadeLimiting;
        m_cascadeMatchableLimit = 0;
    } else {
        m_tilePickingBehaviour = TilePickingBehaviour::Random;
        m_matchCounter = 0;
        m_cascadeMatchableLimit = DrawCascadeLimit();
    }
}

int LuckControl::DrawCascadeLimit() {
    const auto* range =
        PickWeighted(m_config.cascadeLimitsOnMove, m_random, &LuckConfiguration::CascadeLimitGroup::probability);
    // Range leaves out its upper bound, hence the + 1: limits of 10 to 15 can give 15. If no group
    // is drawn, the result is 0, which means no limit.
    return range ? m_random.Range(range->minMatchables, range->maxMatchables + 1) : 0;
}

void LuckControl::FillTiles(const std::vector<Cell*>& cells) {
    // The draw runs from 0 to 99, so a probability of 0 never takes this branch and 100 always
    // does.
    if (m_random.Range(0, 100) < m_config.fullRandomProbability) {
        for (Cell* cell : cells) FillTile(cell, GroupedTileType(TileType::MatchableRandom));
        return;
    }
    // A copy, because the generator removes the cells it has used and what is left is filled
    // below.
    std::vector<Cell*> openCells = cells;
    m_matchOpportunityGenerator.FillMatchOpportunityTiles(openCells, GetLevelProgress());
    FillNonMatchingTiles(openCells, m_config.preventExtraMoveOpportunities, SpawnType::Init);
}

TileInstance* LuckControl::FillTile(Cell* cell, const GroupedTileType& groupedTile) {
    if (groupedTile.type == TileType::Empty) return nullptr;
    // The tile is created, then placed, and reported only once it is in its cell.
    TileInstance* tile = m_gamelogic.GridControl().CreateTile(cell, groupedTile);
    tile->MoveTo(cell);
    m_gamelogic.GridControl().TileCreated(tile, cell->Position());
    return tile;
}

void LuckControl::FillNonMatchingTiles(std::span<Cell* const> cells, bool avoidCreatingMatchOpportunities,
                                       SpawnType spawnType) {
    // Each tile is placed before the next is picked, so that a later pick can take its new
    // neighbours into account.
    for (Cell* cell : cells) FillTile(cell, PickNonMatchingFill(cell, avoidCreatingMatchOpportunities, spawnType));
}

// Gives up the cell's own group first, and only then the wish not to match.
GroupedTileType LuckControl::PickNonMatchingFill(const Cell* cell, bool avoidOpportunities, SpawnType spawnType) {
    GroupedTileType choice = m_tileFactory.GetNonMatchingTileType(cell, avoidOpportunities, false, spawnType);
    if (choice.type == TileType::None) {
        const std::vector<MatchGroup> groups = m_tileFactory.GetNonMatchingGroups(cell, false);
        if (!groups.empty()) choice = GroupedTileType(TileTypeFromGroup(groups[m_random.Range(0, Count(groups))]));
    }
    if (choice.type == TileType::None) choice = m_tileFactory.GetRandomNewTileType(SpawnType::Init, cell);
    // The last attempt asks without the cell, so nothing tied to that cell can rule a type out.
    if (choice.type == TileType::None) choice = m_tileFactory.GetRandomNewTileType(SpawnType::Init);
    return choice;
}

void LuckControl::SetPreDefinedTiles(std::vector<GroupedTileType> tiles) {
    m_preDefinedTiles = std::move(tiles);
    m_nextPreDefinedTile = 0;
}

void LuckControl::GetNewTileTypes(std::span<Cell* const> cells, std::span<Cell* const> sources, SpawnType spawnType,
                                  std::span<const GroupedTileType*> tileTypes) {
    const auto hasScriptedTile = [&] { return m_nextPreDefinedTile < Count(m_preDefinedTiles); };
    const bool mayMatch = m_tilePickingBehaviour == TilePickingBehaviour::Random;
    // The bulk assignment may fill some of the slots and leave others null. It is skipped while
    // scripted tiles remain, since they must be dealt in order from the first open slot.
    if (spawnType == SpawnType::Cascade && !hasScriptedTile()) {
        m_tileFactory.AssignRandomOnScreenLimitedNewTiles(spawnType, cells, sources, tileTypes, mayMatch);
    }
    m_tileFactory.BeginRefill();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A slot that already has a type is kept and uses up no scripted tile.
        if (tileTypes[i]) continue;
        if (hasScriptedTile()) {
            // The caller gets a pointer into m_preDefinedTiles, so it holds only until
            // SetPreDefinedTiles replaces the list.
            tileTypes[i] = &m_preDefinedTiles[m_nextPreDefinedTile++];
        } else if (mayMatch) {
            tileTypes[i] = &m_tileFactory.GetRandomNewTileType(spawnType, sources[i]);
        } else {
            tileTypes[i] = &PickNonMatchingRefill(cells[i], sources[i], spawnType);
        }
    }
    m_tileFactory.EndRefill();
}

const GroupedTileType& LuckControl::PickNonMatchingRefill(Cell* cell, const Cell* source, SpawnType spawnType) {
    // The result is passed on by reference because GetNewTileTypes stores its address; a local
    // copy would leave a dangling pointer. The cell must already hold its placeholder tile, which
    // is recoloured below.
    const GroupedTileType& nonMatching = m_tileFactory.GetNonMatchingTileType(cell, false, false, spawnType, source);
    const GroupedTileType& choice =
        nonMatching.type != TileType::None ? nonMatching : m_tileFactory.GetRandomNewTileType(spawnType, source);
    // The placeholder shows its colour to the later cells of the same refill.
    if (choice.type != TileType::None) cell->Tile()->SetGroup(m_tileFactory.GetTile(choice.type)->Group());
    return choice;
}

}  // namespace quillby::rules
