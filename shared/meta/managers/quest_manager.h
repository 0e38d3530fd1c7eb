#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "shared/config/story/chapter.h"

namespace quillby::meta {

class MetaGame;
class QuestQueries;
struct OfflineMetaGameState;

// Moves the player through the story: starts chapters, reports and quests as they come within reach, and claims them.
// It decides which operation to apply when, and keeps the facade's current chapter and report in step.
class MetaGameQuestManager {
public:
    explicit MetaGameQuestManager(MetaGame& metaGame);

    void InitPlayer();
    // Catches the quests up with the progress. Afterwards the host is always told of changes.
    void StartSession(bool notifyQuestsUpdated);
    void SyncQuestsToLevelProgress();

    bool IsChapterCompleted(int chapterId) const;
    bool IsSecretReportCompleted(int reportId) const;
    bool IsEndOfStoryQuestContent(const StoryContent& content) const;
    bool IsEndOfLevelContent() const;

    // Starts the quest if it is the time for it. Throws for one that is not configured.
    void AddQuest(int questId);
    void StartQuest(const Quest& quest);
    // The reward bundles, already claimed; nothing for a quest that is not active.
    std::optional<std::vector<ItemBundle>> ClaimCompletedQuest(int questId);
    void ClaimSubTask(int questId);
    // The stars spent; nothing when there are too few.
    std::optional<ConsumableConsumptionSummary> TryClaimStarSystemQuest(int questId);
    bool CanClaimSecretsQuestProgress(int questId) const;
    void ClaimSecretsQuestProgress(int questId);

    std::optional<QuestState> GetQuestState(int questId) const;
    bool HasCompletedQuest(int questId) const;
    int GetCompletedSubTaskCount(int questId) const;
    bool HasUnclaimedSubTasks(int questId) const;
    // The story quests that are done and wait to be claimed.
    std::vector<QuestState> GetPendingCompletedQuests() const;
    // That quest, if it is an active level quest at that location.
    std::vector<const Quest*> GetQuestsForLocation(std::string_view locationId, int questId) const;
    // The levels of the quests in order, up to and including the first that `isLast` accepts.
    static int CountLevels(const StoryContent& content, const std::function<bool(const Quest&)>& isLast = {});

private:
    QuestQueries Queries() const;
    const Quest& GetQuest(int questId) const;
    void CatchUp();
    void StartChapter(int chapterNumber);
    void StartSecretReport(int reportNumber);
    void CheckChapterCompletion();
    void CheckSecretReportCompletion();
    void StartNewQuests();
    void StartNextQuests(std::vector<int> completedQuests);
    void NotifyQuestsUpdated();

    MetaGame& m_metaGame;
    OfflineMetaGameState& m_state;
    bool m_notifyQuestsUpdated = false;
};

}  // namespace quillby::meta
