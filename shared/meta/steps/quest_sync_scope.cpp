/*
 * Gives the sync steps one view of the save and the configuration, whichever mode is being
 * synchronised. The mode is fixed at construction and picks the lists, the level and the chapter
 * lookups from then on. The two lists are references into the save, so an edit lands there
 * directly, and the editing methods ask Change before they make one.
 */
#include "shared/meta/steps/quest_sync_scope.h"

#include "shared/config/lookup.h"

namespace quillby::meta {

// IsSecrets reads gameState, so that field must stay declared ahead of quests, active and
// completed, which are initialised with its help. The star system is switched on for the story
// only.
SyncScope::SyncScope(const OperationContext& runContext, const QuestSyncOptions& runOptions, GameState mode)
    : context(runContext),
      options(runOptions),
      gameState(mode),
      progression(context.master.progressionConfig),
      quests(context, options.metaVersion, options.isStarSystem && !IsSecrets()),
      active(IsSecrets() ? context.save.secrets.activeQuests : context.save.activeQuests),
      completed(IsSecrets() ? context.save.secrets.completedQuests : context.save.completedQuests) {}

std::optional<ChapterLevel> SyncScope::Level() const {
    return IsSecrets() ? progression.GetSecretsLevel(context.save.secrets.progress)
                       : progression.GetChapterLevel(quests.StoryProgress());
}

int SyncScope::FirstChapterNumber() const {
    return IsSecrets() ? progression.firstSecretChapterNumber : 1;
}

int SyncScope::ChapterId(int chapterNumber) const {
    return IsSecrets() ? progression.GetSecretReportId(chapterNumber) : progression.GetChapterId(chapterNumber);
}

int SyncScope::EndProgress(int chapterId) const {
    return IsSecrets() ? progression.GetSecretReportEndProgress(chapterId)
                       : progression.GetChapterEndProgress(chapterId);
}

const StoryContent* SyncScope::FindContent(int chapterId) const {
    if (IsSecrets()) return progression.FindSecretReport(chapterId);
    return progression.FindChapter(chapterId);
}

bool SyncScope::HasCompletedState(int questId) const {
    const QuestState* state = GetQuestState(questId);
    return state && state->isCompleted;
}

bool SyncScope::IsListedAsCompleted(int questId) const {
    return Contains(completed, questId);
}

bool SyncScope::Change() {
    // The flag is set in a dry run too. Callers therefore ask last, after finding a difference;
    // asking first would report a change where there was nothing to do.
    m_hasChanged = true;
    return !options.dryRun;
}

void SyncScope::ListAsCompleted(int questId) {
    if (!IsListedAsCompleted(questId) && Change()) completed.push_back(questId);
}

void SyncScope::Unlist(int questId) {
    if (IsListedAsCompleted(questId) && Change()) Remove(completed, questId);
}

void SyncScope::RemoveQuestState(int questId) {
    if (GetQuestState(questId) && Change()) context.save.RemoveQuestState(questId);
}

}  // namespace quillby::meta
