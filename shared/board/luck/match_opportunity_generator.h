#pragma once

#include <optional>
#include <span>
#include <vector>

#include "shared/config/board/grouped_tile_type.h"
#include "shared/config/board/luck_configuration.h"

namespace quillby {
class GameRandom;
struct AllowedNewTile;
}  // namespace quillby

namespace quillby::rules {

class Cell;
class Gamelogic;
class Grid;
class GridObjectFactory;
class LuckControl;
class ShuffleHelper;
class TileInstance;
struct PotentialMatch;

// Whether a ready move is to serve the level's objectives, stay clear of them, or not be dealt at all.
enum class LuckBehaviour { None, GoalMatches, NonGoalMatches, NoMatches };

// Builds ready moves into a board: tiles of one colour around an origin cell, so that swapping one of them into the
// origin completes a match. In a fill the tiles are new; in a reshuffle they come from the pool of lifted tiles.
class MatchOpportunityGenerator {
public:
    MatchOpportunityGenerator(Gamelogic& gamelogic, LuckControl& luckControl, const LuckConfiguration& config);

    // Deals the opportunities of one fill and removes the cells that it uses from the list. True when it dealt one, or
    // when none was due.
    bool FillMatchOpportunityTiles(std::vector<Cell*>& cells, int levelProgress, ShuffleHelper* pool = nullptr);

    // One opportunity to deal.
    struct Request {
        LuckBehaviour avoidance = LuckBehaviour::None;  // Selects both the colours and the cells.
        int size = 3;
        bool fillOrigin = true;
        ShuffleHelper* pool = nullptr;
        std::vector<TileInstance*> pooledTiles;  // With a pool: the tiles to use, from the back.
    };

    // The cells filled, or nothing when no place or colour suits.
    std::optional<std::vector<Cell*>> FillSingleMatchOpportunity(std::vector<Cell*>& cells, Request request);

private:
    void InitObjectTypeLists();
    LuckBehaviour GetMatchOpportunityBehaviour(int levelProgress);
    int GetMatchOpportunityCount();
    int GetMatchOpportunitySize();

    bool WouldHitGoal(const Cell* cell) const;
    std::vector<TileType> GetValidTileTypes(const Request& request, int tileGroup) const;
    const AllowedNewTile* FindSpawnableEntry(TileType type, int tileGroup, int amount) const;
    TileType GetRandomMatchableType(std::span<const TileType> matchables, int matchAmount);
    // The valid types of a tile group, worked out once in a search.
    const std::vector<TileType>& TypesOfTileGroup(const Request& request, int tileGroup);
    std::optional<PotentialMatch> FindBestPotentialMatch(std::span<Cell* const> cells, const Request& request);

    std::vector<Cell*> CreateMatchOpportunity(const PotentialMatch& match, TileType type, Request& request);
    void FillLine(const PotentialMatch& match, bool horizontal, int length, int minLength, TileType type,
                  Request& request, std::vector<Cell*>& filled);

    Gamelogic& m_gamelogic;
    LuckControl& m_luckControl;
    const LuckConfiguration& m_config;
    Grid& m_grid;
    GridObjectFactory& m_tileFactory;
    GameRandom& m_random;

    std::vector<TileType> m_goalMatchables;
    std::vector<TileType> m_nonGoalMatchables;
    std::vector<TileType> m_otherGoalTiles;  // Objective tiles that cannot be matched.
    std::vector<LayerType> m_goalLayers;
    struct TileGroupTypes {
        int tileGroup;
        std::vector<TileType> types;
    };
    // Those of the last search, in order of first need. A group's list keeps its place as this one grows.
    std::vector<TileGroupTypes> m_typesByTileGroup;
};

}  // namespace quillby::rules
