/*
 * Turns a reward's configured bounds into an amount by drawing a percentage, and lists the fields
 * of the board reward and collectible spawn records.
 */
#include "shared/config/economy/gameplay_rewards.h"

#include "shared/config/board/game_random.h"

namespace quillby {

void GameplayReward::Describe(Fields<GameplayReward>& fields) {
    FIELD(type);
    FIELD(gameplayType);
    FIELD(tileType);
    FIELD(probability);
    FIELD(minAmount);
    FIELD(maxAmount);
    FIELD(baseBetScaling);
}

void GameplayRewardConfig::Describe(Fields<GameplayRewardConfig>& fields) {
    FIELD(source);
    FIELD(gameplayRewards);
}

void LevelCompleteBooster::Describe(Fields<LevelCompleteBooster>& fields) {
    FIELD(type);
    FIELD(percentage);
    FIELD(coins);
}

void MetaCollectibleSpawnFallback::Describe(Fields<MetaCollectibleSpawnFallback>& fields) {
    fields.Base<Range>();
    FIELD(weight);
}

void MetaCollectibleSpawnProbability::Describe(Fields<MetaCollectibleSpawnProbability>& fields) {
    FIELD(moves);
    FIELD(probability);
}

void MetaCollectibleSpawnConfig::Describe(Fields<MetaCollectibleSpawnConfig>& fields) {
    FIELD(type);
    FIELD(max);
    FIELD(min);
    FIELD(belowMinFallbacks);
    FIELD(validTiles);
    FIELD(allowObjectives);
    FIELD(probabilities);
}

// The draw is a percentage of the way from minAmount to maxAmount. Multiplying before dividing
// keeps the precision, and the division truncates: for 10 to 20, a draw of 37 gives 10 + 370 / 100
// = 13.
int64_t GameplayReward::RandomizeAmount(GameRandom& random) const {
    return minAmount + (maxAmount - minAmount) * random.Range(0, 101) / 100;
}

}  // namespace quillby
