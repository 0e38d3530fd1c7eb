/*
 * Applies the operations that start, advance and claim quests, for the story and the Secrets mode.
 * Each Apply checks the quest against the master data or the save, then changes the save through
 * QuestSteps and the shared step functions, which get the operation's metaVersion. Active quests
 * stay on a list with a completed flag until QuestCompleteOperation moves them to the completed
 * list and turns their rewards into a bundle. The star and token claims also keep a summary of
 * what they consumed, which callers can read after Apply.
 */
#include "shared/meta/operations/quest_operations.h"

#include <cstdint>

#include <fmt/format.h>

#include "base/saturating.h"
#include "shared/meta/steps/inventory_steps.h"
#include "shared/meta/steps/quest_steps.h"
#include "shared/meta/steps/quest_sync.h"
#include "shared/meta/steps/reward_manager.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

void ProgressQuestSyncOperation::Describe(Fields<ProgressQuestSyncOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(isStarSystem);
}

void QuestStartOperation::Describe(Fields<QuestStartOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(questId).Required();
    FIELD(maxSecret);
    FIELD(isStarSystem);
}

void QuestCompleteOperation::Describe(Fields<QuestCompleteOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(questId).Required();
    FIELD(isStarSystem);
}

void ClaimSubTaskOperation::Describe(Fields<ClaimSubTaskOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(questId).Required();
}

// The consumption summary is not listed, as it is a result of Apply and not an input; an operation
// read from a record has none until it is applied.
void StarSystemClaimQuestOperation::Describe(Fields<StarSystemClaimQuestOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(questId).Required();
}

void ClaimSecretsQuestProgressOperation::Describe(Fields<ClaimSecretsQuestProgressOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(questId).Required();
    FIELD(maxSecret);
}

OperationResult ProgressQuestSyncOperation::Apply(const OperationContext& context) {
    SyncQuestsToSagaProgress(context, {.metaVersion = metaVersion, .isStarSystem = isStarSystem});
    return OperationResult::Success;
}

OperationResult QuestStartOperation::Apply(const OperationContext& context) {
    const QuestSteps quests(context, metaVersion, isStarSystem);
    // StartQuest has to come first, as it does the work; the other two tests only decide whether a
    // quest that did not start is an error. A repeated start of an active or completed quest thus
    // succeeds, and the operation fails only if the quest is in neither state.
    if (!quests.StartQuest(questId) && !context.save.GetQuestState(questId) && !quests.HasCompletedQuest(questId)) {
        return OperationResult::Failure;
    }
    // Looked up after the start, so that it sees the save with the new quest in it. Completion is
    // tried only if the blocking key quest is the one named here, and not at the last secret
    // report.
    const Quest* keyQuest = GetBlockingKeyQuest(context.master, context.save);
    if (keyQuest && keyQuest->id == questId && !IsAtLastSecretReport(context.master, context.save, maxSecret)) {
        context.logger.Log("Auto-completing key quest: {}", questId);
        TryCompleteKeyQuest(context);
    }
    return OperationResult::Success;
}

OperationResult QuestCompleteOperation::Apply(const OperationContext& context) {
    const Quest* quest = context.master.progressionConfig.TryFindQuest(questId);
    // Checked before anything is written, so an unknown id leaves the save as it was.
    if (!quest) return Fail(context, "Missing quest: {}", questId);

    // A quest without rewards gets no bundle. Quest 12 gets a bundle with the id "Quest-12" and
    // the source id "12".
    if (const std::optional<MetaGameRewards> rewards = GetQuestRewards(context.master, *quest)) {
        MetaGameRewardManager::CreateBundle(context, *rewards, BundleId(), ItemBundle::SourceType::Quest,
                                            std::to_string(questId));
    }
    // Comes before the group checks below, so that they read a save in which this quest already
    // counts as completed.
    context.save.MoveToCompleted(questId);
    // Tokens are not carried over from one report to the next.
    if (StoryId::IsSecrets(questId) && quest->type == QuestType::SecretsKey && metaVersion >= 8) {
        // The version test keeps older operations to their own rules: one made under version 7
        // leaves the tokens alone, one made under 8 or later clears them.
        context.save.GetOrCreateConsumableState(ConsumableType::SecretToken).Clear();
    }

    const QuestSteps quests(context, metaVersion, isStarSystem);
    // A parent id of 0 means no parent. A quest whose group still has open sub-tasks falls through
    // to the choice test.
    if (quest->parentGroup > 0 && quests.HasCompletedAllSubTasks(quest->parentGroup)) {
        quests.FlagQuestAsCompleted(quest->parentGroup);
    } else if (quest->parentChoice > 0 &&
               TryCompleteChoiceGroupQuest(context, quest->parentChoice) == OperationResult::Failure) {
        return OperationResult::Failure;
    }
    quests.GiveMysteryBox(questId);
    return OperationResult::Success;
}

// Climbs two levels, from the claimed quest's choice to the group that holds the choice. If the
// choice is 30 and its parentGroup is 20, group 20 is completed once all its sub-tasks are. A
// group that still has open sub-tasks is no failure; only a missing quest is.
OperationResult QuestCompleteOperation::TryCompleteChoiceGroupQuest(const OperationContext& context,
                                                                    int choiceId) const {
    const ProgressionConfiguration& progression = context.master.progressionConfig;
    const Quest* choice = progression.TryFindQuest(choiceId);
    if (!choice) return Fail(context, "Missing choice quest: {}", choiceId);
    const Quest* group = progression.TryFindQuest(choice->parentGroup);
    if (!group) return Fail(context, "Missing choice group quest: {}", choice->parentGroup);

    const QuestSteps quests(context, metaVersion, isStarSystem);
    if (quests.HasCompletedAllSubTasks(group->id)) {
        context.save.MoveToCompleted(group->id);
        // MoveToCompleted only edits the lists, so the quests that follow the group have to be
        // started here.
        for (const int next : group->nextQuests) quests.StartQuest(next);
    }
    return OperationResult::Success;
}

OperationResult ClaimSubTaskOperation::Apply(const OperationContext& context) {
    // Only sets the flag: the quest stays on the active list and gives no rewards yet. A quest
    // that is not active is passed over, and the operation still succeeds.
    if (QuestState* state = context.save.GetQuestState(questId)) state->isCompleted = true;
    return OperationResult::Success;
}

OperationResult StarSystemClaimQuestOperation::Apply(const OperationContext& context) {
    MetaGameSyncedSaveData& save = context.save;
    const Quest* quest = context.master.progressionConfig.TryFindQuest(questId);
    if (!quest) return Fail(context, "Missing quest: {}", questId);
    const QuestState* state = save.GetQuestState(questId);
    if (!state) return Fail(context, "Missing quest state: {}", questId);
    if (state->isCompleted) return Fail(context, "Claiming an already completed quest: {}", questId);
    const int levels = quest->LevelCount();
    // The player must hold stars for the whole quest, even if the loop below ends early and fewer
    // are spent.
    if (save.GetAmount(ConsumableType::Stars) < levels)
        return Fail(context, "Not enough stars to claim quest: {}", questId);

    // Fixed to true, as this operation belongs to the star system and has no flag of its own.
    const QuestSteps quests(context, metaVersion, true);
    // A grind quest may have been placed part-way: neither the progress nor the price may run past its end.
    int steps = 0;
    // Ends at the level count or when the quest turns completed, whichever comes first. If a quest
    // of 5 levels is completed after 3 rounds, story progress rises by 3 and 3 stars are spent.
    for (; steps < levels && !state->isCompleted; ++steps) {
        quests.FlagQuestAsCompleted(questId);
        save.storyProgress = SaturatingAdd(save.storyProgress, 1);
    }
    // Paid after the loop, because only then is the number of steps known.
    m_starConsumptionSummary = save.GetOrCreateConsumableState(ConsumableType::Stars).Consume(steps);
    return OperationResult::Success;
}

OperationResult ClaimSecretsQuestProgressOperation::Apply(const OperationContext& context) {
    MetaGameSyncedSaveData& save = context.save;
    if (!save.GetQuestState(questId)) {
        // An inactive quest is logged but counts as success, with the save unchanged; the checks
        // further down return a failure instead.
        context.logger.LogError("Trying to claim secrets quest progress for inactive quest: {}", questId);
        return OperationResult::Success;
    }
    // A copy, not a pointer, because TakeStep changes the quest lists and the old count is still
    // needed for the gift's id.
    const QuestState before = *save.GetQuestState(questId);
    const Quest& quest = RequireQuest(context.master, questId);
    const std::optional<int> clues = CountFoundClues(context.master, save, quest);
    // Without a clue count there is no step to look up, and the null pointer leads to the failure
    // below.
    const SecretsGrindReward* step = clues ? GetGrindReward(context.master, before, *clues) : nullptr;
    if (!step || before.isCompleted) return Fail(context, "Cannot claim progress for a secrets quest: {}", questId);
    if (save.GetAmount(ConsumableType::SecretToken) < step->requiredTokens) {
        return Fail(context, "Not enough secret tokens to claim quest progress: {}", questId);
    }

    // Everything that can refuse the claim has been checked by now, so tokens are not taken for a
    // refused step.
    m_consumptionSummary = save.GetOrCreateConsumableState(ConsumableType::SecretToken).Consume(step->requiredTokens);
    TakeStep(context, quest);
    if (!step->giftBox.empty()) {
        const MetaGameRewards gift =
            DrawGiftBoxRewards(context, context.master.economyConfig.FindGiftBoxRewards(step->giftBox), timestamp);
        // Numbers the step just taken: an old count of 2 and a first reward item "map" give
        // "map-3". Widening before the addition keeps the largest int from overflowing.
        const std::string sourceId = fmt::format("{}-{}", quest.RewardItems().front(), int64_t{before.count} + 1);
        MetaGameRewardManager::CreateBundle(context, gift, "SecretsTokenTrack-" + sourceId,
                                            ItemBundle::SourceType::SecretsTokenTrack, sourceId);
    }
    return OperationResult::Success;
}

void ClaimSecretsQuestProgressOperation::TakeStep(const OperationContext& context, const Quest& quest) const {
    const QuestSteps quests(context, metaVersion);
    context.save.secrets.progress = SaturatingAdd(context.save.secrets.progress, 1);
    quests.CleanUpSecretsQuests();
    quests.FlagQuestAsCompleted(questId);
    // Looks the quest up again, since the calls above may have taken it off the active list. The
    // key quest is tried only for a quest that is still active, belongs to a group and is not at
    // the last secret report.
    if (context.save.GetQuestState(questId) && quest.parentGroup >= 1 &&
        !IsAtLastSecretReport(context.master, context.save, maxSecret)) {
        TryCompleteKeyQuest(context);
    }
}

}  // namespace quillby::meta
