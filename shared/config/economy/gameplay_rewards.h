#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/range.h"

namespace quillby {

class GameRandom;

ENUMERATION(GameplayRewardType, None = 0, Score = 1, SpawnTile = 2);
ENUMERATION(GameplayRewardSource, None = 0, TreasureBox = 1, TreasureBooster = 2, SafeScore = 3, SafeReward = 4,
            TreasureBoxTournament = 5, CoinGenerator = 6, WelcomeBack = 7, LevelFail = 8, Spin = 9);

// What an object on the board pays out: a consumable when `type` names one, else score or a tile.
struct GameplayReward {
    std::string type;
    GameplayRewardType gameplayType = GameplayRewardType::None;
    TileType tileType = TileType::None;
    int probability = 0;
    int64_t minAmount = 0;
    int64_t maxAmount = 0;
    bool baseBetScaling = false;

    bool IsConsumable() const { return !type.empty(); }
    bool IsGameplay() const { return type.empty() && gameplayType != GameplayRewardType::None; }
    int64_t RandomizeAmount(GameRandom& random) const;

    static void Describe(Fields<GameplayReward>& fields);
};

struct GameplayRewardConfig {
    GameplayRewardSource source = GameplayRewardSource::None;
    std::vector<GameplayReward> gameplayRewards;

    static void Describe(Fields<GameplayRewardConfig>& fields);
};

// The coins paid for each booster of a type that is left on the board when a level is won.
struct LevelCompleteBooster {
    TileType type = TileType::None;
    int percentage = 0;
    int64_t coins = 0;

    static void Describe(Fields<LevelCompleteBooster>& fields);
};

// A weighted range for the bonus of a level in which too few were collected.
struct MetaCollectibleSpawnFallback : Range {
    int weight = 0;

    static void Describe(Fields<MetaCollectibleSpawnFallback>& fields);
};

struct MetaCollectibleSpawnProbability {
    int moves = 0;
    int probability = 0;

    static void Describe(Fields<MetaCollectibleSpawnProbability>& fields);
};

// How a collectible of the meta-game, such as a secret token, comes to ride on new tiles.
struct MetaCollectibleSpawnConfig {
    std::string type;
    int max = 0;
    int min = 0;
    std::vector<MetaCollectibleSpawnFallback> belowMinFallbacks;
    std::vector<TileType> validTiles;
    bool allowObjectives = false;
    std::vector<MetaCollectibleSpawnProbability> probabilities;

    static void Describe(Fields<MetaCollectibleSpawnConfig>& fields);
};

}  // namespace quillby
