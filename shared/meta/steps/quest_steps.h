#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shared/meta/steps/quest_queries.h"

namespace quillby::meta {

// Changes the quest lists of a save, by the rules of one version.
class QuestSteps : public QuestQueries {
public:
    QuestSteps(const OperationContext& context, int metaVersion, bool isStarSystem = false)
        : QuestQueries(context.master, context.save, isStarSystem), m_context(context), m_metaVersion(metaVersion) {}

    // Starts the quest and its sub-tasks, if `CanAddQuest` lets it.
    bool StartQuest(int questId, const DoneSet* done = nullptr) const;
    // Counts one step for an active quest, and completes it when that was its last.
    void FlagQuestAsCompleted(int questId) const;
    // The steps that a grind quest takes.
    int64_t GrindGoal(const Quest& quest) const;

    // These forget the quests of chapters, and of reports, before the previous one.
    void CleanUpStoryQuests() const;
    void CleanUpSecretsQuests() const;

    // Gives the reward box, if any, that claiming this quest opens.
    void GiveMysteryBox(int claimedQuestId) const;
    // Until version 5 boxes opened by saga progress alone, at any occasion. Does nothing in later versions.
    void GiveMysteryBoxVersion5() const;

private:
    void CleanUpQuests(int currentNumber, std::vector<QuestState>& active, std::vector<int>& completed) const;
    int CountFinishedPhases(const StoryContent* content) const;
    int CountBoxesOfAllChapters(bool isSecrets) const;
    int CountBoxesUpToChapter(int questId) const;

    OperationContext m_context;
    int m_metaVersion;
};

// The rewards of the quest's type followed by its own; nothing when there are neither.
std::optional<MetaGameRewards> GetQuestRewards(const MasterConfiguration& master, const Quest& quest);

}  // namespace quillby::meta
