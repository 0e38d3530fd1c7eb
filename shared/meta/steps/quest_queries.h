#pragma once

#include <set>

#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

// Whether the story advances by spending stars on quests, rather than by winning the quests' own levels.
bool IsStarSystemActive(const MasterConfiguration& master, const MetaGameSyncedSaveData& save);

// Throws for a quest that the configuration lacks.
const Quest& RequireQuest(const MasterConfiguration& master, int questId);

// Answers where a save stands in the story and among the secret reports. It holds nothing but references.
class QuestQueries {
public:
    // Quests that a synchronisation has found to be behind the player. Where given, it stands in for the completed
    // list.
    using DoneSet = std::set<int>;

    QuestQueries(const MasterConfiguration& master, const MetaGameSyncedSaveData& save, bool isStarSystem = false)
        : m_master(master), m_progression(master.progressionConfig), m_save(save), m_isStarSystem(isStarSystem) {}

    int StoryProgress() const { return m_isStarSystem ? m_save.storyProgress : m_save.sagaProgress; }
    // Progress beyond the content counts as standing at its end.
    ChapterLevel StoryLevel() const;
    ChapterLevel SecretsLevel() const;
    // The position of the quest's chapter, or of its secret report; -1 when it has none.
    int ChapterNumberOf(int questId) const;

    // The quests of chapters before the previous one are no longer listed, and all count as completed.
    bool HasCompletedQuest(int questId, const DoneSet* done = nullptr) const;
    bool IsEndOfStoryQuestContent(const StoryContent& content) const;
    // The items of the collection whose quests are completed.
    int CountCollected(const Collection& collection) const;

    int GetCompletedSubTaskCount(int questId) const;
    bool HasCompletedAllSubTasks(int questId) const;
    // More of the group's levels were won than sub-tasks are done, so the player may pick one.
    bool HasUnclaimedSubTasks(int questId) const;
    bool IsChoiceQuestChainCompleted(int questId) const;

    // The chapter or report whose quests may start: the previous one still, until its last quest is claimed.
    int GetCurrentChapterIdForAddQuest(int questId) const;
    bool CanAddQuest(int questId, MetaGameLogger& logger, const DoneSet* done = nullptr) const;
    // Every secret report is finished, and the configuration lets the player go on competing.
    bool IsInSecretsEndLoop() const;

private:
    const MasterConfiguration& m_master;
    const ProgressionConfiguration& m_progression;
    const MetaGameSyncedSaveData& m_save;
    bool m_isStarSystem;
};

}  // namespace quillby::meta
