#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/levels/shuffle_state.h"

namespace quillby {

struct ProgressionConfiguration;

struct LevelPack {
    int levelPackOrderId = 0;
    int packNumber = 0;
    std::vector<std::string> levels;
    std::vector<int> labels;  // The difficulty label of each level.

    static void Describe(Fields<LevelPack>& fields);
};

// How many levels a family of packs holds.
struct LevelCount {
    int levelPackOrderId = 0;
    int levelCount = 0;

    static void Describe(Fields<LevelCount>& fields);
};

struct LevelTagMeta {
    static constexpr char FILE_NAME[] = "LevelTagMeta.json";

    std::string tag;
    std::string hash;

    static void Describe(Fields<LevelTagMeta>& fields);
};

// Level ids: some that are played first and once, then the pool proper, which repeats.
struct LevelPool {
    std::vector<int> ftueLevels;
    std::vector<int> levels;

    int LevelCount() const { return static_cast<int>(ftueLevels.size() + levels.size()); }
    // Numbers count from 1 through both lists. A level that the pool lacks has number 0, a number that it lacks id -1.
    int GetLevelNumber(int levelId) const;
    int GetLevelId(int number) const;

    static void Describe(Fields<LevelPool>& fields);
};

// How far the player has come in one pool.
struct LevelPoolState {
    struct ValidLevels {
        std::vector<int> levels;
        int shuffleLimitIndex = 0;
    };

    std::string id;
    int levelsPlayed = 0;
    int linearProgress = 0;
    std::optional<ShuffleState> shuffleState;

    int GetNextLevelId(const LevelPool& pool) const;
    // The pool's saga levels that the player has already passed.
    ValidLevels GetValidLevels(int sagaLevelNumber, const ProgressionConfiguration& progression) const;

    static void Describe(Fields<LevelPoolState>& fields);
};

struct LevelDifficultyPool {
    std::vector<std::vector<int>> levels;  // Level ids by difficulty.

    const std::vector<int>* GetLevels(int difficultyIndex) const;

    static void Describe(Fields<LevelDifficultyPool>& fields);
};

struct LevelFTUEDifficultyPool {
    std::vector<int> ftueLevels;
    std::vector<int> ftueLabels;
    std::optional<LevelDifficultyPool> pool;

    static void Describe(Fields<LevelFTUEDifficultyPool>& fields);
};

}  // namespace quillby
