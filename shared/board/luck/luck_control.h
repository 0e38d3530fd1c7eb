#pragma once

#include <span>
#include <vector>

#include "shared/board/luck/match_opportunity_generator.h"
#include "shared/board/spawning/new_tile_picker.h"
#include "shared/config/board/luck_configuration.h"
#include "shared/rules/game_event_manager.h"
#include "shared/rules/tile_filler.h"

namespace quillby::rules {

class ShuffleHelper;

// Decides which tiles a level deals. A fill lays a few ready moves and then tiles that match nothing. After each move,
// refills are plain random until a drawn number of tiles has been matched, and avoid matches from then on. When no
// move is left it deals the board's tiles again.
class LuckControl final : public ITileFiller, public INewTilePicker, public IEventListener {
public:
    // The configuration must outlive the level.
    LuckControl(const LuckConfiguration& config, Gamelogic& gamelogic);
    void Dispose();

    const LuckConfiguration& Configuration() const { return m_config; }
    // The rows that a reshuffle works on.
    void SetVerticalRange(int yMin, int yMax);
    // The share of the move budget that is used, in percent.
    int GetLevelProgress() const;

    void FillTiles(const std::vector<Cell*>& cells) override;
    // Creates and reports a tile; nothing, and null, for the Empty marker.
    TileInstance* FillTile(Cell* cell, const GroupedTileType& groupedTile);
    void FillNonMatchingTiles(std::span<Cell* const> cells, bool avoidCreatingMatchOpportunities, SpawnType spawnType);

    void SetPreDefinedTiles(std::vector<GroupedTileType> tiles) override;
    void GetNewTileTypes(std::span<Cell* const> cells, std::span<Cell* const> sources, SpawnType spawnType,
                         std::span<const GroupedTileType*> tileTypes) override;

    void Shuffle();

    void OnEvent(const Event& event) override;

private:
    enum class TilePickingBehaviour { Random, CascadeLimiting };

    int DrawCascadeLimit();
    const GroupedTileType& PickNonMatchingRefill(Cell* cell, const Cell* source, SpawnType spawnType);
    GroupedTileType PickNonMatchingFill(const Cell* cell, bool avoidOpportunities, SpawnType spawnType);

    std::vector<Cell*> TryShuffle(ShuffleHelper& pool, int levelProgress, bool force);
    void ForceOpportunity(std::vector<Cell*>& cells, ShuffleHelper& pool);
    bool PlaceWithoutMatches(std::vector<Cell*>& cells, ShuffleHelper& pool);
    void ReportArrivals(std::span<Cell* const> cells);

    const LuckConfiguration& m_config;
    Gamelogic& m_gamelogic;
    Grid& m_grid;
    GridObjectFactory& m_tileFactory;
    GameRandom& m_random;
    MatchOpportunityGenerator m_matchOpportunityGenerator;

    TilePickingBehaviour m_tilePickingBehaviour = TilePickingBehaviour::CascadeLimiting;
    int m_matchCounter = 0;           // Tiles matched since the move started.
    int m_cascadeMatchableLimit = 0;  // 0 is no limit.
    std::vector<GroupedTileType> m_preDefinedTiles;
    int m_nextPreDefinedTile = 0;
    int m_yMin = 0;
    int m_yMax;
};

}  // namespace quillby::rules
