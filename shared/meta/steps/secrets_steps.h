#pragma once

#include <cstdint>
#include <optional>

#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

// A secret report ends in a key quest, which holds the player there until the week's result is in, or until a week
// allows the next report. This is that quest while it is active.
const Quest* GetBlockingKeyQuest(const MasterConfiguration& master, const MetaGameSyncedSaveData& save);
void TryCompleteKeyQuest(const OperationContext& context);
// Completes a key quest that no longer blocks anything, because `maxSecret` allows a later report.
void CleanUpSecretsEventQuests(const OperationContext& context, int maxSecret);

bool ChapterHasSecretReport(const MasterConfiguration& master, int chapterNumber);
// The player is at the last report that `maxSecret` allows, or that there is.
bool IsAtLastSecretReport(const MasterConfiguration& master, const MetaGameSyncedSaveData& save, int maxSecret);

// The next step of a trail or dig quest, given how many clues of its collection are found. Null for other quests.
const SecretsGrindReward* GetGrindReward(const MasterConfiguration& master, const QuestState& state, int itemCount);
// The price of that step, or -1.
int64_t GetRequiredSecretTokenCount(const MasterConfiguration& master, const QuestState& state, int itemCount);
// The `itemCount` of a quest: the clues found in the collection of its first reward item. Nothing without such an item.
std::optional<int> CountFoundClues(const MasterConfiguration& master, const MetaGameSyncedSaveData& save,
                                   const Quest& quest);

}  // namespace quillby::meta
