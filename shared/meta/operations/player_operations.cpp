/*
 * Applies changes that concern the player and not a level: the Facebook prompt and its reward,
 * joined experiments, stored user values, and the cheat that replaces much of the save. The reward
 * operations mark the save first and add a bundle only when the mark is new, so applying one twice
 * gives one bundle. The cheat is built from a save, carries a snapshot of it, and on `Apply`
 * writes that snapshot back before the quests are brought into line with it.
 */
#include "shared/meta/operations/player_operations.h"

#include <algorithm>

#include "base/saturating.h"
#include "shared/meta/steps/quest_steps.h"
#include "shared/meta/steps/quest_sync.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

void FacebookLikeShownOperation::Describe(Fields<FacebookLikeShownOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(sagaProgress).Required();
}

void JoinExperimentOperation::Describe(Fields<JoinExperimentOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(experimentId).Required();
}

void SetUserValueOperation::Describe(Fields<SetUserValueOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(data).Required();
}

void CheatOperation::Describe(Fields<CheatOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(sagaProgress).Required();
    FIELD(storyProgress);
    FIELD(secretsProgress);
    FIELD(items).Required();
    FIELD(bundles).Required();
    FIELD(maxSecret);
    FIELD(isEndOfContent);
    FIELD(isStarSystem);
    FIELD(dailyLoginState);
    FIELD(longTermLoginState);
    FIELD(welcomeBackGiftState);
    FIELD(facebookLikeState);
    FIELD(leagueSaveData);
}

OperationResult FacebookLikeShownOperation::Apply(const OperationContext& context) {
    if (!IsPlausibleCount(sagaProgress)) return RefuseAsImplausible(context);
    FacebookLikeState& state = context.save.facebookLikeState;
    // Stores one past the progress, so a repeat at the same progress is not counted again: at
    // progress 12 the field becomes 13, and a second showing at 12 changes nothing.
    if (state.lastShownLevel <= sagaProgress) {
        state.lastShownLevel = sagaProgress + 1;
        state.timesShown = SaturatingAdd(state.timesShown, 1);
    }
    return OperationResult::Success;
}

OperationResult FacebookLikedOperation::Apply(const OperationContext& context) {
    const ConsumableBalances& rewards = context.master.economyConfig.facebookLikeConfig.rewards;
    // The flag is set even when no rewards are configured, so rewards that are configured later
    // are not given for this like.
    const bool hadLiked = std::exchange(context.save.facebookLikeState.hasLiked, true);
    if (!hadLiked && !rewards.empty()) {
        context.save.bundles.push_back(
            {.id = "FacebookLike", .source = ItemBundle::SourceType::FacebookLike, .consumables = rewards});
    }
    return OperationResult::Success;
}

OperationResult JoinExperimentOperation::Apply(const OperationContext& context) {
    // `insert` reports whether the id was new, so joining again succeeds without a second bundle.
    if (!context.save.joinedExperiments.insert(experimentId).second) return OperationResult::Success;
    ItemBundle bundle{
        .id = "Experiment-" + experimentId, .source = ItemBundle::SourceType::Experiment, .sourceId = experimentId};
    const auto& experiments = context.master.economyConfig.activeExperimentRewards;
    // An experiment without configured rewards still gets its bundle, with no consumables in it.
    if (experiments.contains(experimentId)) bundle.consumables = experiments.at(experimentId).consumables;
    context.save.bundles.push_back(std::move(bundle));
    return OperationResult::Success;
}

OperationResult SetUserValueOperation::Apply(const OperationContext& context) {
    // Overwrites the keys that were sent and leaves the others in place; no key is removed.
    for (const auto& [key, value] : data) context.save.userData[key] = value;
    return OperationResult::Success;
}

CheatOperation::CheatOperation(const MetaGameSyncedSaveData& save, int maxSecret, bool isEndOfContent,
                               bool isStarSystem)
    : MetaGameOperation(OperationType::Cheat),
      sagaProgress(save.sagaProgress),
      storyProgress(save.storyProgress),
      secretsProgress(save.secrets.progress),
      items(save.ConsumablesWithoutEnergy()),
      bundles(save.bundles),
      maxSecret(maxSecret),
      isEndOfContent(isEndOfContent),
      isStarSystem(isStarSystem),
      dailyLoginState(save.dailyLoginBonusState),
      longTermLoginState(save.longTermLoginBonusState),
      welcomeBackGiftState(save.welcomeBackGiftState),
      facebookLikeState(save.facebookLikeState),
      leagueSaveData(save.leagueSaveData) {}

OperationResult CheatOperation::Apply(const OperationContext& context) {
    // Operations under rules older than 7 leave the Secrets progress alone, so their value is
    // neither checked nor written.
    const bool hasSecrets = metaVersion >= 7;
    if (!IsPlausibleCount(sagaProgress) || (isStarSystem && !IsPlausibleCount(storyProgress)) ||
        (hasSecrets && !IsPlausibleCount(secretsProgress))) {
        return RefuseAsImplausible(context);
    }
    MetaGameSyncedSaveData& save = context.save;
    // The steps below are handed the context and not the snapshot's progress, so the save must
    // hold the new values before they run.
    WriteSnapshot(save);
    if (hasSecrets) {
        save.secrets.progress = secretsProgress;
        save.secrets.lastClaimedRewardBoxLevel = secretsProgress + 1;
    }

    SyncQuestsToSagaProgress(
        context, {.metaVersion = metaVersion, .isStarSystem = isStarSystem, .forceCleanOtherChapterQuests = true});
    const QuestSteps quests(context, metaVersion, isStarSystem);
    quests.CleanUpStoryQuests();
    if (hasSecrets) quests.CleanUpSecretsQuests();
    CleanUpSecretsEventQuests(context, maxSecret);
    // Comes last, so it takes the quests that the sync and the clean-up left active.
    // `std::exchange` empties the active list and the loop files the ids of the old one as
    // completed.
    if (isEndOfContent) {
        for (const QuestState& state : std::exchange(save.activeQuests, {})) save.completedQuests.push_back(state.id);
    }
    return OperationResult::Success;
}

void CheatOperation::WriteSnapshot(MetaGameSyncedSaveData& save) const {
    save.sagaProgress = sagaProgress;
    // Outside the star system `Apply` lets a negative story progress through, and it is stored as
    // 0.
    save.storyProgress = std::max(storyProgress, 0);
    save.consumables = items;
    // The filter is a method of the save, so the items are stored first and then filtered. This
    // also covers an operation that was received with energy among its items.
    save.consumables = save.ConsumablesWithoutEnergy();
    save.bundles = bundles;
    // One past the progress, as `Apply` does for Secrets: progress 20 stores 21.
    save.lastClaimedProgressionRewardBoxLevel = sagaProgress + 1;
    save.dailyLoginBonusState = dailyLoginState;
    save.longTermLoginBonusState = longTermLoginState;
    save.welcomeBackGiftState = welcomeBackGiftState;
    save.facebookLikeState = facebookLikeState;
    save.leagueSaveData = leagueSaveData;
}

}  // namespace quillby::meta
