/*
 * Maps between the levels of a pool and their numbers, finds the player's next level and filters
 * the levels already passed. Those in ftueLevels come first and the repeating ones follow, so a
 * lookup tries the first list and then shifts by its length.
 */
#include "shared/config/levels/level_pool.h"

#include <algorithm>
#include <stdexcept>

#include "shared/config/levels/level_id.h"
#include "shared/config/lookup.h"
#include "shared/config/story/progression_configuration.h"

namespace quillby {

void LevelPack::Describe(Fields<LevelPack>& fields) {
    FIELD(levelPackOrderId);
    FIELD(packNumber);
    FIELD(levels);
    FIELD(labels);
}

void LevelCount::Describe(Fields<LevelCount>& fields) {
    FIELD(levelPackOrderId);
    FIELD(levelCount);
}

void LevelTagMeta::Describe(Fields<LevelTagMeta>& fields) {
    FIELD(tag);
    FIELD(hash);
}

void LevelPool::Describe(Fields<LevelPool>& fields) {
    FIELD(ftueLevels);
    FIELD(levels);
}

void LevelPoolState::Describe(Fields<LevelPoolState>& fields) {
    FIELD(id);
    FIELD(levelsPlayed);
    FIELD(linearProgress);
    FIELD(shuffleState);
}

void LevelDifficultyPool::Describe(Fields<LevelDifficultyPool>& fields) {
    FIELD(levels);
}

void LevelFTUEDifficultyPool::Describe(Fields<LevelFTUEDifficultyPool>& fields) {
    FIELD(ftueLevels);
    FIELD(ftueLabels);
    FIELD(pool);
}

// With two ftueLevels, the level at index 0 of the pool proper has number 2 + 0 + 1 = 3. An id in
// both lists takes its place in ftueLevels.
int LevelPool::GetLevelNumber(int levelId) const {
    if (const int index = IndexOf(ftueLevels, levelId); index >= 0) return index + 1;
    const int index = IndexOf(levels, levelId);
    return index < 0 ? 0 : static_cast<int>(ftueLevels.size()) + index + 1;
}

int LevelPool::GetLevelId(int number) const {
    if (const int* id = ElementAt(ftueLevels, number - 1)) return *id;
    const int* id = ElementAt(levels, number - std::ssize(ftueLevels) - 1);
    return id ? *id : -1;
}

int LevelPoolState::GetNextLevelId(const LevelPool& pool) const {
    const int played = std::max(levelsPlayed, 0);  // A count below zero from a save counts as none played.
    if (const int* levelId = ElementAt(pool.ftueLevels, played)) return *levelId;
    if (pool.levels.empty()) return -1;
    // Here played is at least the size of ftueLevels, so the unsigned difference cannot wrap. With
    // 3 ftueLevels, 5 levels and 9 played, (9 - 3) % 5 picks index 1.
    return pool.levels[(played - pool.ftueLevels.size()) % pool.levels.size()];
}

LevelPoolState::ValidLevels LevelPoolState::GetValidLevels(int sagaLevelNumber,
                                                           const ProgressionConfiguration& progression) const {
    const LevelPool* pool = progression.FindLevelPool(id);
    if (!pool) throw std::runtime_error("Missing level pool: " + id);

    // Passed means strictly below the player's saga level; levels of other families never count.
    const auto isPassed = [&](int levelId) {
        return LevelId::GetLevelPackOrderId(levelId) == LevelPackOrderId::Saga &&
               LevelId::GetLevelNumber(levelId) < sagaLevelNumber;
    };
    ValidLevels valid;
    std::ranges::copy_if(pool->levels, std::back_inserter(valid.levels), isPassed);
    // Measures the unbroken run of passed levels at the front, while the copy above also takes
    // passed levels behind a gap.
    const auto leading = std::ranges::find_if_not(pool->levels, isPassed) - pool->levels.begin();
    const bool allPassed = leading == std::ssize(pool->levels);
    // With 2 ftueLevels and the first 3 of 5 levels passed, the limit is 2 + 3 - 1 = 4.
    valid.shuffleLimitIndex = static_cast<int>(std::ssize(pool->ftueLevels) + leading - (allPassed ? 0 : 1));
    return valid;
}

const std::vector<int>* LevelDifficultyPool::GetLevels(int difficultyIndex) const {
    return ElementAt(levels, difficultyIndex);
}

}  // namespace quillby
