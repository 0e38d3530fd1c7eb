/*
 * Applies the operations that set up a save, raise its recorded versions and tidy it when a
 * session starts. GameInitOperation uses a save version of 0 as the sign of a new player, and
 * writes the version along with the starting inventory. The two version operations only move their
 * records forward. StartSessionOperation runs its clean-up steps in a fixed order and reports
 * success.
 */
#include "shared/meta/operations/session_operations.h"

#include <algorithm>
#include <vector>

#include "shared/config/board/game_version.h"
#include "shared/meta/steps/quest_steps.h"
#include "shared/meta/steps/reward_manager.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

namespace {

void CleanUpExperiments(const OperationContext& context) {
    std::vector<ItemBundle>& bundles = context.save.bundles;
    for (const std::string& experimentId : context.master.economyConfig.experimentsToClear) {
        // Both source and id must match, so a quest bundle that happens to have the same source id
        // stays. At most one bundle is erased for each listed experiment.
        const auto reward = std::ranges::find_if(bundles, [&](const ItemBundle& bundle) {
            return bundle.source == ItemBundle::SourceType::Experiment && bundle.sourceId == experimentId;
        });
        if (reward != bundles.end()) bundles.erase(reward);
    }
}

}  // namespace

void GameInitOperation::Describe(Fields<GameInitOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(clientVersion);
}

void UpdateClientVersionOperation::Describe(Fields<UpdateClientVersionOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(clientVersion).Required();
}

void StartSessionOperation::Describe(Fields<StartSessionOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(maxSecret);
}

OperationResult GameInitOperation::Apply(const OperationContext& context) {
    MetaGameSyncedSaveData& save = context.save;
    if (save.version == 0) {
        for (const ConsumableBalance& balance : context.master.economyConfig.initialState.inventory) {
            save.GetOrCreateConsumableState(balance.type).Gain(balance.amount, ConsumableGainType::Free);
        }
        save.xpLevel = 1;
        // Ends the new-player state: a second GameInitOperation finds a version other than 0 and
        // does not give the inventory again.
        save.version = metaVersion;
    }
    // Fills in only a missing or empty client version. Replacing a recorded one is left to
    // UpdateClientVersionOperation, which compares the two.
    if (!clientVersion.empty() && save.clientVersion.value_or("").empty()) save.clientVersion = clientVersion;
    return OperationResult::Success;
}

OperationResult UpdateVersionOperation::Apply(const OperationContext& context) {
    // An operation made under version 9 leaves a save at version 11 as it is.
    context.save.version = std::max(context.save.version, metaVersion);
    return OperationResult::Success;
}

OperationResult UpdateClientVersionOperation::Apply(const OperationContext& context) {
    const std::string recorded = context.save.clientVersion.value_or("");
    // An equal version fails too, so applying the same update again gives no second reward. With
    // nothing recorded, the update is accepted without a comparison. The versions are not compared
    // as text, where "1.10" would sort before "1.9".
    if (!recorded.empty() && GameVersion(clientVersion) <= GameVersion(recorded)) return OperationResult::Failure;
    context.save.clientVersion = clientVersion;

    const ConsumableBalances& rewards = context.master.economyConfig.clientUpdateNotice.rewards;
    if (!rewards.empty()) {
        MetaGameRewardManager::CreateBundle(context, {.consumables = rewards}, "ClientUpdate-" + clientVersion,
                                            ItemBundle::SourceType::ClientUpdate, clientVersion);
    }
    return OperationResult::Success;
}

OperationResult StartSessionOperation::Apply(const OperationContext& context) {
    QuestSteps(context, metaVersion).GiveMysteryBoxVersion5();
    CleanUpSecretsEventQuests(context, maxSecret);
    CleanUpExperiments(context);
    return OperationResult::Success;
}

}  // namespace quillby::meta
