#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby {

// What winning a level pays. The harder labels pay the ordinary rewards unless they have their own.
struct LevelRewardTable {
    ConsumableBalances levelRewards;
    std::optional<ConsumableBalances> levelRewardsHard;
    std::optional<ConsumableBalances> levelRewardsExtreme;

    const ConsumableBalances& GetLevelRewards(LevelDifficultyLabel label) const;
    const ConsumableBalances& GetLevelRewards(LevelDifficulty difficulty) const;

    static void Describe(Fields<LevelRewardTable>& fields);
};

// A box that opens when a phase of a case is finished.
struct ProgressionRewardBox {
    int levelNumber = 0;
    int calculatedLevelNumber = 0;  // The running level, filled in when the chapters are merged.
    int questId = 0;
    MetaGameRewards rewards;

    static void Describe(Fields<ProgressionRewardBox>& fields);
};

struct QuestRewards {
    ConsumableBalances normal;

    static void Describe(Fields<QuestRewards>& fields);
};

// One step of the token track.
struct SecretsGrindReward {
    int64_t requiredTokens = 0;
    std::string giftBox;  // A gift-box category, or empty.

    void CleanUp();

    static void Describe(Fields<SecretsGrindReward>& fields);
};

// The steps towards one clue.
struct SecretsGrindRewardHolder {
    std::vector<SecretsGrindReward> rewards;

    static void Describe(Fields<SecretsGrindRewardHolder>& fields);
};

struct SecretsRewards : LevelRewardTable {
    std::vector<ProgressionRewardBox> progressionRewardBoxes;
    std::vector<SecretsGrindRewardHolder> grindRewards;  // By the number of clues already found.

    static void Describe(Fields<SecretsRewards>& fields);
};

struct PositionRangeBasedConsumabeBalance {
    int startPosition = 0;
    ConsumableBalances rewards;

    static void Describe(Fields<PositionRangeBasedConsumabeBalance>& fields);
};

// One tier of the league race.
struct CompetitiveLeagueConfig {
    int promoted = 0;
    int demoted = 0;
    int size = 0;
    std::vector<PositionRangeBasedConsumabeBalance> positionRewards;

    static void Describe(Fields<CompetitiveLeagueConfig>& fields);
};

struct LevelBasedConsumableBalance {
    int level = 0;
    MetaGameRewards rewards;

    static void Describe(Fields<LevelBasedConsumableBalance>& fields);
};

struct ZudezIzadConfiguration {
    std::vector<int> ScoreValues;  // Donuts for a win, by the tries that failed before it.
    std::vector<LevelBasedConsumableBalance> ZudezIzadPersonalGoals;  // By first-attempt wins.
    MetaGameRewards startReward;

    int ScoreAfter(int tries) const;

    static void Describe(Fields<ZudezIzadConfiguration>& fields);
};

}  // namespace quillby
