/*
 * Declares operations that change a player's save outside the quest and session rules: the like
 * prompt, experiments, user values and the cheat snapshot. Each passes its own OperationType to
 * MetaGameOperation, holds its inputs as plain members and changes the save in Apply. Those with
 * inputs of their own also list them in Describe. Each can be built without arguments, so its
 * members can be filled in afterwards.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/meta/operations/operation.h"

namespace quillby::meta {

// Counts the prompt to like the game's page, at most once a level.
struct FacebookLikeShownOperation : MetaGameOperation {
    int sagaProgress = 0;

    explicit FacebookLikeShownOperation(int sagaProgress = 0)
        : MetaGameOperation(OperationType::FacebookLikeShown), sagaProgress(sagaProgress) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<FacebookLikeShownOperation>& fields);
};

struct FacebookLikedOperation : MetaGameOperation {
    FacebookLikedOperation() : MetaGameOperation(OperationType::FacebookLiked) {}
    OperationResult Apply(const OperationContext& context) override;
};

struct JoinExperimentOperation : MetaGameOperation {
    std::string experimentId;

    // Taken by value and moved into the member, so a temporary id is not copied.
    explicit JoinExperimentOperation(std::string experimentId = {})
        : MetaGameOperation(OperationType::JoinExperiment), experimentId(std::move(experimentId)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<JoinExperimentOperation>& fields);
};

struct SetUserValueOperation : MetaGameOperation {
    std::map<std::string, std::string> data;

    SetUserValueOperation() : MetaGameOperation(OperationType::SetUserValue) {}
    // Makes a map of one entry; to send several values in one operation, build it empty and fill
    // `data`.
    SetUserValueOperation(const std::string& key, const std::string& value)
        : MetaGameOperation(OperationType::SetUserValue), data{{key, value}} {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<SetUserValueOperation>& fields);
};

// Overwrites progress and inventory with a snapshot that a developer has edited, and makes the quests fit.
struct CheatOperation : MetaGameOperation {
    // Starts at -1, not at the 0 of a new save, so a default-built operation does not look like a
    // snapshot of a new player.
    int sagaProgress = -1;
    int storyProgress = -1;
    int secretsProgress = -1;
    // A plain list, unlike the optional one in the save, so a player without a list and one with
    // an empty list look alike here.
    std::vector<ConsumableState> items;
    std::vector<ItemBundle> bundles;
    int maxSecret = 0;
    bool isEndOfContent = false;  // Also claims whatever is still active.
    bool isStarSystem = false;
    DailyLoginBonusState dailyLoginState;
    LongTermLoginBonusState longTermLoginState;
    WelcomeBackGiftState welcomeBackGiftState;
    FacebookLikeState facebookLikeState;
    LeagueSaveData leagueSaveData;

    CheatOperation() : MetaGameOperation(OperationType::Cheat) {}
    CheatOperation(const MetaGameSyncedSaveData& save, int maxSecret, bool isEndOfContent, bool isStarSystem);
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<CheatOperation>& fields);

private:
    // Const, so the snapshot stays as it was built while the save is written.
    void WriteSnapshot(MetaGameSyncedSaveData& save) const;
};

}  // namespace quillby::meta
