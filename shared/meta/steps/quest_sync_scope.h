#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "shared/meta/steps/quest_steps.h"
#include "shared/meta/steps/quest_sync.h"

namespace quillby::meta {

// One run of the quest synchronisation, over the story or over the secret reports. It hides which of the two, and it
// is the gate for every change: each is noted, and made unless the run is dry.
class SyncScope {
public:
    SyncScope(const OperationContext& runContext, const QuestSyncOptions& runOptions, GameState mode);

    std::optional<ChapterLevel> Level() const;
    int FirstChapterNumber() const;
    int ChapterId(int chapterNumber) const;
    int EndProgress(int chapterId) const;
    const StoryContent* FindContent(int chapterId) const;

    QuestState* GetQuestState(int questId) const { return context.save.GetQuestState(questId); }
    bool HasCompletedState(int questId) const;
    bool IsListedAsCompleted(int questId) const;

    // Notes that something is out of line, and answers whether to put it right.
    bool Change();
    bool HasChanged() const { return m_hasChanged; }
    // These are changes only when there is something to do.
    void ListAsCompleted(int questId);
    void Unlist(int questId);
    void RemoveQuestState(int questId);
    template <class T, class Predicate>
    void RemoveIf(std::vector<T>& list, Predicate predicate) {
        if (std::ranges::any_of(list, predicate) && Change()) std::erase_if(list, predicate);
    }

    const OperationContext context;
    const QuestSyncOptions options;
    const GameState gameState;
    const ProgressionConfiguration& progression;
    const QuestSteps quests;
    std::vector<QuestState>& active;
    std::vector<int>& completed;

private:
    bool IsSecrets() const { return gameState == GameState::Secrets; }

    bool m_hasChanged = false;
};

}  // namespace quillby::meta
