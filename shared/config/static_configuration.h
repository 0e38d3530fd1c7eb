#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/grid_object_config.h"
#include "shared/config/board/luck_configuration.h"
#include "shared/config/economy/consumable.h"

namespace quillby {

class GameRandom;

// A booster that a player can take into a level: the tiles that it puts on the board, and its price.
struct PreGameBoosterConfig {
    // The last pack of the win streak.
    static constexpr char REWARD_BOOSTER_ID[] = "PreGameBoosterStreakPack5";

    std::string id;
    ConsumableBalance price;
    std::vector<TileType> boosters;                        // Always spawned.
    std::vector<std::vector<TileType>> randomBoosterSets;  // One of each set is spawned.
    bool spawnAdjacent = false;
    int butterflyMultiplier = 0;
    bool isReward = false;
    float duration = 0;

    const std::string& FeatureId() const { return price.type; }
    int SpawnCount() const { return static_cast<int>(boosters.size()) + RandomSelectCount(); }
    int RandomSelectCount() const { return static_cast<int>(randomBoosterSets.size()); }
    // From `shuffled` when that is given, else from the fixed boosters; `None` past the end.
    TileType GetBoosterForIndex(int index, const std::vector<TileType>* shuffled = nullptr) const;
    // The fixed boosters and a pick of each set, preferring a type for which the level still has a cell set aside.
    // `reservedCells` holds the type of each such cell.
    std::vector<TileType> InitShuffledBoosters(GameRandom& random, std::span<const TileType> reservedCells) const;
    static bool HasPredefinedCell(std::span<const TileType> reservedCells, std::span<const TileType> reservations,
                                  TileType type);

    static void Describe(Fields<PreGameBoosterConfig>& fields);
};

ENUMERATION(PowerUpActivationType, None = 0, Tap = 1, Swipe = 2);

struct PowerUpConfig {
    PowerUpType type = PowerUpType::None;
    PowerUpActivationType activationType = PowerUpActivationType::None;
    ConsumableBalance price;

    const std::string& FeatureId() const { return price.type; }

    static void Describe(Fields<PowerUpConfig>& fields);
};

struct FixerConfig {
    std::string id;
    std::string icon;

    static void Describe(Fields<FixerConfig>& fields);
};

struct Scoring {
    struct GroupScore {
        ScoringGroup group = ScoringGroup::None;
        int64_t score = 0;

        static void Describe(Fields<GroupScore>& fields);
    };

    struct MatchGroupMultiplier {
        MatchGroup group = MatchGroup::None;
        int64_t multiplier = 0;

        static void Describe(Fields<MatchGroupMultiplier>& fields);
    };

    int64_t matchBaseScore = 0;
    int64_t matchScorePerExtraMatchable = 0;
    std::vector<GroupScore> collectScores;
    std::vector<MatchGroupMultiplier> matchGroupMultipliers;
    int64_t levelCompletedScoreMultiplier = 0;
    int64_t chainBreakScore = 0;
    bool useScoreObjectives = false;

    static void Describe(Fields<Scoring>& fields);
};

// The rule data of the board game, which is the same for every level.
struct StaticConfiguration {
    int revision = 0;
    std::vector<TileObjectConfig> tiles;
    std::vector<LayerObjectConfig> layers;
    std::vector<MatchConfig> matches;
    std::vector<ComponentConfig> components;
    std::vector<PreGameBoosterConfig> preGameBoosters;
    std::vector<PowerUpConfig> powerUps;
    std::vector<FixerConfig> fixers;
    std::vector<std::string> nonRewardPreGameBoosters;
    std::vector<LuckConfiguration> luckConfigs;
    Scoring scoring;
    int movesFromRefill = 0;
    bool useBoosterCombos = false;

    const PreGameBoosterConfig* FindPreGameBooster(std::string_view id) const;

    static void Describe(Fields<StaticConfiguration>& fields);
};

// The static configuration as the master configuration holds it: made, copied and destroyed out of line, as the master
// configuration's other parts are, while the record itself stays an aggregate to be built field by field.
struct HeldStaticConfiguration : StaticConfiguration {
    HeldStaticConfiguration();
    HeldStaticConfiguration(const StaticConfiguration& other);
    HeldStaticConfiguration(StaticConfiguration&& other) noexcept;
    HeldStaticConfiguration(const HeldStaticConfiguration& other);
    HeldStaticConfiguration(HeldStaticConfiguration&& other) noexcept;
    HeldStaticConfiguration& operator=(const StaticConfiguration& other);
    HeldStaticConfiguration& operator=(StaticConfiguration&& other) noexcept;
    HeldStaticConfiguration& operator=(const HeldStaticConfiguration& other);
    HeldStaticConfiguration& operator=(HeldStaticConfiguration&& other) noexcept;
    ~HeldStaticConfiguration();
};

}  // namespace quillby
