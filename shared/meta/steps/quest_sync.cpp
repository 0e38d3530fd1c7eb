/*
 * Brings the quest lists of the save into line with level progress, in one run for the story and
 * another for the secret reports. A run settles which chapter the player is in, clears entries of
 * other chapters, fills in the previous chapter and hands the current one to QuestWalk. The steps
 * share one SyncScope, which gathers whether anything changed. Their order matters: ids must be
 * mapped before chapters are compared, and the chapter must be settled before anything is removed.
 */
#include "shared/meta/steps/quest_sync.h"

#include <optional>

#include "shared/config/lookup.h"
#include "shared/meta/steps/quest_sync_scope.h"
#include "shared/meta/steps/quest_walk.h"

namespace quillby::meta {

namespace {

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// The quest's id in the variant of its chapter that has replaced it, or -1.
int MapQuestChapterVariant(const ProgressionConfiguration& progression, int questId) {
    const auto* mapping =
        FindBy(progression.chapterVariantMapping, &ChapterVariantMapping::oldId, StoryId::ChapterFromId(questId));
    // Only the chapter part of the id changes; the quest keeps its number within the chapter.
    return mapping ? StoryId::MakeId(mapping->newId, StoryId::NumberFromId(questId)) : -1;
}

void ApplyChapterVariantMapping(SyncScope& scope) {
    for (QuestState& state : scope.active) {
        const int mapped = MapQuestChapterVariant(scope.progression, state.id);
        if (mapped > 0 && scope.Change()) state.id = mapped;
    }
    for (int& id : scope.completed) {
        const int mapped = MapQuestChapterVariant(scope.progression, id);
        if (mapped <= 0) continue;
        // A dry run logs this line too, although the id then stays as it is.
        scope.context.logger.Log("Updated completed quest id: {} -> {}", id, mapped);
        if (scope.Change()) id = mapped;
    }
}

// A chapter's last level can be won while its closing quests are still to be claimed.
void StepBackToUnfinishedChapter(const SyncScope& scope, ChapterLevel& level) {
    // Chapter 4 at level 0 with a chapter 3 quest still active becomes chapter 3 at its end
    // progress. The first chapter has none before it to step back to.
    if (level.chapterNumber <= scope.FirstChapterNumber() || level.levelNumber != 0) return;
    const int previousId = scope.ChapterId(level.chapterNumber - 1);
    const auto chapterOf = [](const QuestState& state) { return StoryId::ChapterFromId(state.id); };
    if (!FindBy(scope.active, chapterOf, previousId)) return;
    --level.chapterNumber;
    level.levelNumber = scope.EndProgress(previousId);
}

void RemoveObsoleteChapterQuests(SyncScope& scope, const ChapterLevel& level) {
    const int currentId = scope.ChapterId(level.chapterNumber);
    const int previousId =
        level.chapterNumber > scope.FirstChapterNumber() ? scope.ChapterId(level.chapterNumber - 1) : -1;
    scope.RemoveIf(scope.active, [&](const QuestState& state) {
        // This id is judged apart from the chapters: it stays for as long as the player is in the
        // end loop.
        if (state.id == StoryId::SECRET_REPORT_EOC_START_ID) return !scope.quests.IsInSecretsEndLoop();
        const int chapterId = StoryId::ChapterFromId(state.id);
        // Active quests of the previous chapter stay only at level 0 or below and go from level 1
        // on. Completed ids of that chapter, further down, stay at any level.
        const bool isInPlay = chapterId == previousId ? level.levelNumber <= 0 : chapterId == currentId;
        return !isInPlay || !scope.progression.TryFindQuest(state.id);
    });
    scope.RemoveIf(scope.completed, [&](int questId) {
        const int chapterId = StoryId::ChapterFromId(questId);
        return chapterId != previousId && chapterId != currentId;
    });
}

void CompletePreviousChapterQuests(SyncScope& scope, int chapterNumber) {
    if (chapterNumber <= scope.FirstChapterNumber()) return;
    const StoryContent* previous = scope.FindContent(scope.ChapterId(chapterNumber - 1));
    if (!previous) return;
    for (const Quest& quest : previous->Quests()) {
        // A quest that still has a state keeps it, so that it can be claimed; the others count as
        // done, since the player is already a chapter further.
        if (!scope.GetQuestState(quest.id)) scope.ListAsCompleted(quest.id);
    }
}

void ForceCleanOtherChapterQuests(SyncScope& scope, int chapterNumber) {
    if (const StoryContent* previous = scope.FindContent(scope.progression.GetChapterId(chapterNumber - 1))) {
        // Here quests that still have a state are listed as well; the last step below drops those
        // states, as they belong to another chapter.
        for (const Quest& quest : previous->Quests()) scope.ListAsCompleted(quest.id);
    }
    scope.RemoveIf(scope.completed, [&](int questId) { return scope.quests.ChapterNumberOf(questId) > chapterNumber; });
    scope.RemoveIf(scope.active,
                   [&](const QuestState& state) { return scope.quests.ChapterNumberOf(state.id) != chapterNumber; });
}

bool Sync(SyncScope scope) {
    std::optional<ChapterLevel> level = scope.Level();
    if (!level) return false;
    const bool isForced = scope.options.forceCleanOtherChapterQuests;
    MetaGameLogger& logger = scope.context.logger;

    ApplyChapterVariantMapping(scope);
    if (!isForced) StepBackToUnfinishedChapter(scope, *level);
    const int chapterId = scope.ChapterId(level->chapterNumber);
    const StoryContent* content = scope.FindContent(chapterId);
    // Without loaded content there are no quests to walk, so the run ends before any entry is
    // removed.
    if (!content || !content->IsLoaded()) {
        logger.LogWarning("Story content config not available for quest sync: {} - {}", chapterId, scope.gameState);
        return false;
    }
    logger.Log("Syncing chapter {} - {} quests to level progress: {}, dry run: {}", content->id, scope.gameState,
               level->levelNumber, TrueOrFalse(scope.options.dryRun));

    RemoveObsoleteChapterQuests(scope, *level);
    CompletePreviousChapterQuests(scope, level->chapterNumber);
    if (isForced) ForceCleanOtherChapterQuests(scope, level->chapterNumber);
    QuestWalk(scope, *content, *level).Run();
    // No quest may be both active and completed at the end, and the active entry wins.
    for (const QuestState& state : scope.active) scope.Unlist(state.id);

    logger.Log("Sync changed something: {}", TrueOrFalse(scope.HasChanged()));
    return scope.HasChanged();
}

}  // namespace

bool SyncQuestsToSagaProgress(const OperationContext& context, const QuestSyncOptions& options) {
    const bool storyChanged = Sync(SyncScope(context, options, GameState::Normal));
    // Both runs finish before their results are joined. Joining the two calls directly with ||
    // would skip the secrets whenever the story had changed.
    const bool secretsChanged = options.metaVersion >= 7 && Sync(SyncScope(context, options, GameState::Secrets));
    return storyChanged || secretsChanged;
}

}  // namespace quillby::meta
