/*
 * Decides when an active key quest may be marked completed, and which reward step a trail or dig
 * quest stands at. The clean-up compares the player's report with `maxSecret` and, if a later one
 * is open, completes the key quest in the save. The other functions here read configuration and
 * save without changing either.
 */
#include "shared/meta/steps/secrets_steps.h"

#include "shared/config/lookup.h"
#include "shared/meta/steps/quest_queries.h"

namespace quillby::meta {

const Quest* GetBlockingKeyQuest(const MasterConfiguration& master, const MetaGameSyncedSaveData& save) {
    for (const QuestState& state : save.secrets.activeQuests) {
        // An active quest that the configuration does not know is skipped. Completion is not
        // looked at, so a key quest already marked completed is still returned while it stays in
        // the list.
        const Quest* quest = master.progressionConfig.TryFindQuest(state.id);
        if (quest && quest->type == QuestType::SecretsKey) return quest;
    }
    return nullptr;
}

void TryCompleteKeyQuest(const OperationContext& context) {
    const Quest* keyQuest = GetBlockingKeyQuest(context.master, context.save);
    // The search returns the quest's configuration, so its state must be fetched by id before it
    // can be changed.
    if (QuestState* state = keyQuest ? context.save.GetQuestState(keyQuest->id) : nullptr) state->isCompleted = true;
}

void CleanUpSecretsEventQuests(const OperationContext& context, int maxSecret) {
    // With a result waiting, it is claiming that which completes the quest.
    if (maxSecret <= 0 || context.save.GetBundle(ItemBundle::SourceType::SecretsLeaderboard)) return;
    if (!IsAtLastSecretReport(context.master, context.save, maxSecret)) TryCompleteKeyQuest(context);
}

bool ChapterHasSecretReport(const MasterConfiguration& master, int chapterNumber) {
    const ProgressionConfiguration& progression = master.progressionConfig;
    return progression.FindSecretReport(progression.GetSecretReportId(chapterNumber), false) != nullptr;
}

bool IsAtLastSecretReport(const MasterConfiguration& master, const MetaGameSyncedSaveData& save, int maxSecret) {
    const ProgressionConfiguration& progression = master.progressionConfig;
    const QuestQueries quests(master, save);
    int number = quests.SecretsLevel().chapterNumber;
    const SecretReport* previous = progression.FindSecretReport(progression.GetSecretReportId(number - 1));
    // The chapter number can be ahead of a report whose content is unfinished, and the player then
    // still counts as being at that report. At chapter 4 with report 3 unfinished, `number`
    // becomes 3: a `maxSecret` of 3 makes this the last report, while 4 does not if chapter 4 has
    // one.
    if (previous && !quests.IsEndOfStoryQuestContent(*previous)) --number;
    return number >= maxSecret || !ChapterHasSecretReport(master, number + 1);
}

const SecretsGrindReward* GetGrindReward(const MasterConfiguration& master, const QuestState& state, int itemCount) {
    const QuestType type = RequireQuest(master, state.id).type;
    const std::optional<SecretsRewards>& secrets = master.economyConfig.secrets;
    if (!secrets || (type != QuestType::SecretsTrail && type != QuestType::SecretsDig)) return nullptr;
    // The clue count picks the list of steps, and the quest's own count then picks the step within
    // it.
    const SecretsGrindRewardHolder* steps = NearestElement(secrets->grindRewards, itemCount);
    return steps ? NearestElement(steps->rewards, state.count) : nullptr;
}

int64_t GetRequiredSecretTokenCount(const MasterConfiguration& master, const QuestState& state, int itemCount) {
    const SecretsGrindReward* step = GetGrindReward(master, state, itemCount);
    // Callers must test for -1 before comparing it with a token balance, since any balance of zero
    // or more would seem to cover it.
    return step ? step->requiredTokens : -1;
}

std::optional<int> CountFoundClues(const MasterConfiguration& master, const MetaGameSyncedSaveData& save,
                                   const Quest& quest) {
    // Guards the `front()` below. No value means that there is no collection to count, which
    // differs from a count of 0.
    if (quest.RewardItems().empty()) return std::nullopt;
    const Collection* collection = master.progressionConfig.FindCollectionForItem(quest.RewardItems().front());
    if (!collection) return std::nullopt;
    return QuestQueries(master, save).CountCollected(*collection);
}

}  // namespace quillby::meta
