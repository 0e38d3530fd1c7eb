/*
 * Answers questions about quests from the configuration and the save, changing neither. StoryLevel
 * and SecretsLevel turn raw progress into a chapter and a level within it, and HasCompletedQuest
 * builds on them to judge a single quest. The sub-task, collection and end-of-content checks rest
 * on HasCompletedQuest. CanAddQuest brings these together to decide whether a quest may start.
 */
#include "shared/meta/steps/quest_queries.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "shared/config/lookup.h"

namespace quillby::meta {

bool IsStarSystemActive(const MasterConfiguration& master, const MetaGameSyncedSaveData& save) {
    const ProgressionConfiguration& progression = master.progressionConfig;
    // A negative maximum means no upper limit. Otherwise the limit itself is outside: with 50,
    // progress 49 is active and 50 is not.
    return progression.useStarSystem &&
           (progression.starSystemMaxLevel < 0 || save.sagaProgress < progression.starSystemMaxLevel);
}

const Quest& RequireQuest(const MasterConfiguration& master, int questId) {
    const Quest* quest = master.progressionConfig.TryFindQuest(questId);
    if (!quest) throw std::runtime_error(fmt::format("Missing quest: {}", questId));
    return *quest;
}

ChapterLevel QuestQueries::StoryLevel() const {
    const int progress = std::min(StoryProgress(), m_progression.GetTotalLevelCount());
    return m_progression.GetChapterLevel(progress).value_or(ChapterLevel{});
}

ChapterLevel QuestQueries::SecretsLevel() const {
    const std::vector<int>& ends = m_progression.secretReportEndProgress;
    // Each entry is the length of one report, so their sum is the end of the last: with 10 and 12,
    // progress 30 is read as 22.
    const int progress = std::min(m_save.secrets.progress, std::accumulate(ends.begin(), ends.end(), 0));
    return m_progression.GetSecretsLevel(progress).value_or(ChapterLevel{});
}

int QuestQueries::ChapterNumberOf(int questId) const {
    const int chapterId = StoryId::ChapterFromId(questId);
    return StoryId::IsSecrets(questId) ? m_progression.GetSecretReportNumber(chapterId)
                                       : m_progression.GetChapterNumber(chapterId);
}

bool QuestQueries::HasCompletedQuest(int questId, const DoneSet* done) const {
    // The closing quest belongs to no report, so it would count as one of a report long done; but it comes round again
    // each week, and while it is on the list it is still to be claimed.
    if (questId == StoryId::SECRET_REPORT_EOC_START_ID && m_save.GetQuestState(questId)) return false;
    const ChapterLevel current = StoryId::IsSecrets(questId) ? SecretsLevel() : StoryLevel();
    // At chapter 5, quests of chapters 1 to 3 are done without a lookup, while those of 4 and 5
    // must be found in the list.
    if (ChapterNumberOf(questId) < current.chapterNumber - 1) return true;
    return done ? done->contains(questId) : Contains(m_save.CompletedQuestsFor(questId), questId);
}

bool QuestQueries::IsEndOfStoryQuestContent(const StoryContent& content) const {
    // Content without quests counts as finished.
    return std::ranges::all_of(content.Quests(), [this](const Quest& quest) { return HasCompletedQuest(quest.id); });
}

int QuestQueries::CountCollected(const Collection& collection) const {
    return static_cast<int>(std::ranges::count_if(
        collection.items, [this](const CollectionItem& item) { return HasCompletedQuest(item.questId); }));
}

int QuestQueries::GetCompletedSubTaskCount(int questId) const {
    const Quest& quest = RequireQuest(m_master, questId);
    // A quest that is not on the active list has no partial count: it yields its full number of
    // sub-tasks once completed, and 0 before.
    if (!m_save.GetQuestState(questId)) return HasCompletedQuest(questId) ? Count(quest.subTasks) : 0;
    return static_cast<int>(std::ranges::count_if(quest.subTasks, [&](int subTask) {
        // A choice counts when its whole chain is done. For other types, a sub-task still on the
        // active list counts as soon as its state is completed.
        if (quest.type == QuestType::ChoiceGroup) return IsChoiceQuestChainCompleted(subTask);
        const QuestState* state = m_save.GetQuestState(subTask);
        return (state && state->isCompleted) || HasCompletedQuest(subTask);
    }));
}

bool QuestQueries::HasCompletedAllSubTasks(int questId) const {
    return GetCompletedSubTaskCount(questId) >= Count(RequireQuest(m_master, questId).subTasks);
}

bool QuestQueries::HasUnclaimedSubTasks(int questId) const {
    const QuestState* state = m_save.GetQuestState(questId);
    // With a count of 3 and 2 sub-tasks done, one is left to pick; with 3 done, none is.
    return state && !state->isCompleted && GetCompletedSubTaskCount(questId) < state->count;
}

// Follows nextQuests until a quest has none, so the configuration must not let a chain lead back
// to itself. A completed quest that is missing from the configuration throws.
bool QuestQueries::IsChoiceQuestChainCompleted(int questId) const {
    return HasCompletedQuest(questId) &&
           std::ranges::all_of(RequireQuest(m_master, questId).nextQuests,
                               [this](int next) { return IsChoiceQuestChainCompleted(next); });
}

int QuestQueries::GetCurrentChapterIdForAddQuest(int questId) const {
    const bool isSecrets = StoryId::IsSecrets(questId);
    const auto idAt = [&](int number) {
        return isSecrets ? m_progression.GetSecretReportId(number) : m_progression.GetChapterId(number);
    };
    const ChapterLevel level = isSecrets ? SecretsLevel() : StoryLevel();
    const int firstNumber = isSecrets ? m_progression.firstSecretChapterNumber : 1;
    // The previous chapter matters just at level 0 of a later one. At chapter 4, level 0, chapter
    // 3 is returned until its quests are completed; from level 1 on, the answer is chapter 4.
    if (level.chapterNumber > firstNumber && level.levelNumber == 0) {
        const int previousId = idAt(level.chapterNumber - 1);
        const StoryContent* previous =
            m_progression.FindStoryContent(StoryId::MakeId(previousId, StoryId::NumberFromId(questId)));
        if (previous && !IsEndOfStoryQuestContent(*previous)) return previousId;
    }
    return idAt(level.chapterNumber);
}

bool QuestQueries::CanAddQuest(int questId, MetaGameLogger& logger, const DoneSet* done) const {
    if (m_save.GetQuestState(questId)) return false;
    // The closing quest belongs to no report, and comes round again each time that it is claimed.
    if (questId == StoryId::SECRET_REPORT_EOC_START_ID) return IsInSecretsEndLoop();
    // Comes before the lookup, so a missing quest is logged when its chapter is the current one
    // and is refused silently otherwise.
    if (GetCurrentChapterIdForAddQuest(questId) != StoryId::ChapterFromId(questId)) return false;
    const Quest* quest = m_progression.TryFindQuest(questId);
    if (!quest) {
        logger.LogError("Missing quest: {}", questId);
        return false;
    }
    // A quest without requirements passes the first test. The done set applies to the quest
    // itself, while its requirements are looked up in the save.
    return std::ranges::all_of(quest->requiredQuests, [this](int required) { return HasCompletedQuest(required); }) &&
           !HasCompletedQuest(questId, done);
}

bool QuestQueries::IsInSecretsEndLoop() const {
    if (!m_master.clientConfig.useSecretsEocLoop) return false;
    const ChapterLevel level = SecretsLevel();
    const int reportId = m_progression.GetSecretReportId(level.chapterNumber);
    // Only at the end of the last report does a level reach its report's end.
    if (level.levelNumber < m_progression.GetSecretReportEndProgress(reportId)) return false;
    const SecretReport* report = m_progression.FindSecretReport(reportId);
    // Winning the levels is not enough: the last report's quests must be completed too.
    return report && IsEndOfStoryQuestContent(*report);
}

}  // namespace quillby::meta
