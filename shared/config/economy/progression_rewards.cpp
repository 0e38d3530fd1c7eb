/*
 * Picks what a won level pays and what a win scores after failed tries, and lists the fields of
 * the reward records. The choice by difficulty goes through the one by label, so the fallback to
 * the ordinary rewards stands in one place. Missing reward or score data gives a fallback here,
 * not an error.
 */
#include "shared/config/economy/progression_rewards.h"

#include "base/text.h"
#include "shared/config/lookup.h"

namespace quillby {

void LevelRewardTable::Describe(Fields<LevelRewardTable>& fields) {
    FIELD(levelRewards);
    FIELD(levelRewardsHard);
    FIELD(levelRewardsExtreme);
}

void ProgressionRewardBox::Describe(Fields<ProgressionRewardBox>& fields) {
    FIELD(levelNumber);
    FIELD(calculatedLevelNumber);
    FIELD(questId);
    FIELD(rewards);
}

void QuestRewards::Describe(Fields<QuestRewards>& fields) {
    FIELD(normal);
}

void SecretsGrindReward::Describe(Fields<SecretsGrindReward>& fields) {
    FIELD(requiredTokens);
    FIELD(giftBox);
}

void SecretsGrindRewardHolder::Describe(Fields<SecretsGrindRewardHolder>& fields) {
    FIELD(rewards);
}

void SecretsRewards::Describe(Fields<SecretsRewards>& fields) {
    fields.Base<LevelRewardTable>();
    FIELD(progressionRewardBoxes);
    FIELD(grindRewards);
}

void PositionRangeBasedConsumabeBalance::Describe(Fields<PositionRangeBasedConsumabeBalance>& fields) {
    FIELD(startPosition);
    FIELD(rewards);
}

void CompetitiveLeagueConfig::Describe(Fields<CompetitiveLeagueConfig>& fields) {
    FIELD(promoted);
    FIELD(demoted);
    FIELD(size);
    FIELD(positionRewards);
}

void LevelBasedConsumableBalance::Describe(Fields<LevelBasedConsumableBalance>& fields) {
    FIELD(level);
    FIELD(rewards);
}

void ZudezIzadConfiguration::Describe(Fields<ZudezIzadConfiguration>& fields) {
    FIELD(ScoreValues);
    FIELD(ZudezIzadPersonalGoals);
    FIELD(startReward);
}

// A list that is present but empty still counts as the label's own, so there is no fallback from
// it. The reference points into this table and must not outlive it.
const ConsumableBalances& LevelRewardTable::GetLevelRewards(LevelDifficultyLabel label) const {
    if (label == LevelDifficultyLabel::Hard && levelRewardsHard) return *levelRewardsHard;
    if (label == LevelDifficultyLabel::Extreme && levelRewardsExtreme) return *levelRewardsExtreme;
    return levelRewards;
}

const ConsumableBalances& LevelRewardTable::GetLevelRewards(LevelDifficulty difficulty) const {
    switch (difficulty) {
        case LevelDifficulty::Hard: return GetLevelRewards(LevelDifficultyLabel::Hard);
        case LevelDifficulty::Extreme: return GetLevelRewards(LevelDifficultyLabel::Extreme);
        default: return levelRewards;
    }
}

// A category of blanks alone becomes empty; any other text keeps its spaces.
void SecretsGrindReward::CleanUp() {
    if (Trim(giftBox).empty()) giftBox.clear();
}

// With scores 10, 6 and 3, no failed try gives 10, one gives 6, and two or more give 3. An empty
// list gives 0.
int ZudezIzadConfiguration::ScoreAfter(int tries) const {
    const int* score = NearestElement(ScoreValues, tries);
    return score ? *score : 0;
}

}  // namespace quillby
