#pragma once

#include "base/record/record.h"
#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

// The mode that the player is in: solving cases, or playing the weekly secret reports.
ENUMERATION(GameState, Normal = 0, Secrets = 1);

struct QuestSyncOptions {
    int metaVersion = MetaGameVersion::VERSION;
    bool isStarSystem = false;
    bool dryRun = false;
    // For progress that was set rather than played: nothing is left waiting to be claimed, and no other chapter
    // lingers.
    bool forceCleanOtherChapterQuests = false;
};

// Level progress fixes which quests must be completed, which active and which not yet started. This brings the story's
// lists, and from version 7 those of the Secrets mode, into line with it. True when something changed, or would have.
bool SyncQuestsToSagaProgress(const OperationContext& context, const QuestSyncOptions& options);

}  // namespace quillby::meta
