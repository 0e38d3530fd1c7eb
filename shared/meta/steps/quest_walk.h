#pragma once

#include <map>
#include <set>
#include <vector>

#include "shared/meta/steps/quest_sync_scope.h"

namespace quillby::meta {

// Walks a chapter's quest graph in a fixed order, counting levels. Each quest turns out to lie behind the player's
// progress, at it or ahead of it, and its entries in the save are made to agree.
//
// Where several quests are open at once, those that the player has in fact completed are walked first, so that the
// order in which they chose to play is kept.
class QuestWalk {
public:
    QuestWalk(SyncScope& scope, const StoryContent& content, const ChapterLevel& level);

    void Run();

private:
    static constexpr int NONE = -1;

    void AddQuest(int questId, int startProgress);
    const Quest& TakeNextQuest();
    void Visit(const Quest& quest);
    bool IsWaitingAtProgress(const Quest& quest) const;

    // True when the quest's group is still to be finished.
    bool HandlePastQuest(const Quest& quest);
    void HandleFutureQuest(const Quest& quest);
    void HandleCurrentQuest(const Quest& quest);
    void SyncOwnState(const Quest& quest);
    void SyncGroupOf(const Quest& quest);
    void SyncConcurrentQuest(const Quest& quest);
    void UpdateParentGroupState(int groupId, bool isCheating = false);
    void UpdateGrindQuestState(const Quest& quest);

    bool StartIfAllowed(int questId);
    void Complete(int questId);
    bool IsHeldBackByPendingGroup(const Quest& quest) const;
    bool HasPassedGroupQuestEnd(int groupId) const;
    bool AreChapterQuestsCompleted(int chapterNumber) const;
    int StartProgress(int questId) const;
    const Quest& GetQuest(int questId) const { return RequireQuest(m_scope.context.master, questId); }

    SyncScope& m_scope;
    const StoryContent& m_content;
    const int m_chapterNumber;
    const int m_progress;  // Levels of the chapter that the player has behind them.
    const bool m_isCheating;
    const std::vector<int> m_claimOrder;  // The completed list as it was before the walk.

    std::vector<const Quest*> m_concurrentQuests;  // Those whose turn has come.
    std::map<int, int> m_startProgress;
    std::set<int> m_walked;
    QuestQueries::DoneSet m_done;
    int m_levelsCounted = 0;
    int m_pendingGroup = NONE;           // A group whose end is not yet claimed; nothing after it may start.
    const Quest* m_waitingAt = nullptr;  // A quest without levels that the player has reached and not done.
};

}  // namespace quillby::meta
