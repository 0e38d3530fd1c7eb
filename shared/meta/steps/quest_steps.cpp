/*
 * Starts quests, counts their steps and prunes old ones in the player's save, and gathers a
 * quest's rewards from the configuration. Starting pushes a fresh state and works down through the
 * sub-tasks; flagging raises the count on that state and passes one step up to the parent group.
 * Starting logs an unknown quest id and gives up, while flagging throws if the save holds a state
 * for one.
 */
#include "shared/meta/steps/quest_steps.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/saturating.h"

namespace quillby::meta {

bool QuestSteps::StartQuest(int questId, const DoneSet* done) const {
    const Quest* quest = m_context.master.progressionConfig.TryFindQuest(questId);
    if (!quest) {
        m_context.logger.LogError("Missing quest: {}", questId);
        return false;
    }
    if (!CanAddQuest(questId, m_context.logger, done)) return false;

    // The group's own state goes in before its sub-tasks, so that a grind sub-task with goal 0,
    // completed at once, finds a group to count towards.
    m_context.save.ActiveQuestsFor(questId).push_back({.id = questId});
    for (const int subTask : quest->subTasks) StartQuest(subTask, done);
    if (quest->type == QuestType::Grind && GrindGoal(*quest) == 0) FlagQuestAsCompleted(questId);
    return true;
}

void QuestSteps::FlagQuestAsCompleted(int questId) const {
    QuestState* state = m_context.save.GetQuestState(questId);
    if (!state) return;
    const Quest* quest = m_context.master.progressionConfig.TryFindQuest(questId);
    if (!quest) throw std::runtime_error(fmt::format("Quest missing but the player has its state: {}", questId));

    state->count = SaturatingAdd(state->count, 1);
    if (!quest->subTasks.empty()) {
        state->isCompleted = HasCompletedAllSubTasks(questId);
        return;
    }
    // A grind quest with goal 3 stays open at counts 1 and 2 and completes at 3; another quest
    // without sub-tasks completes on the first call.
    state->isCompleted = !quest->IsGrindQuest() || state->count >= GrindGoal(*quest);
    if (!state->isCompleted || quest->parentGroup < 1) return;
    if (QuestState* group = m_context.save.GetQuestState(quest->parentGroup))
        group->count = SaturatingAdd(group->count, 1);
}

int64_t QuestSteps::GrindGoal(const Quest& quest) const {
    return m_metaVersion < 6 && quest.grindItem ? quest.grindItem->amount : quest.grindAmount;
}

void QuestSteps::CleanUpStoryQuests() const {
    CleanUpQuests(StoryLevel().chapterNumber, m_context.save.activeQuests, m_context.save.completedQuests);
}

void QuestSteps::CleanUpSecretsQuests() const {
    SecretsSaveData& secrets = m_context.save.secrets;
    CleanUpQuests(SecretsLevel().chapterNumber, secrets.activeQuests, secrets.completedQuests);
}

void QuestSteps::CleanUpQuests(int currentNumber, std::vector<QuestState>& active, std::vector<int>& completed) const {
    const auto isLeftBehind = [&](int questId) { return ChapterNumberOf(questId) < currentNumber - 1; };
    // With current chapter 5, chapter 4 stays and chapter 3 goes. Active quests numbered below 1
    // are kept, but completed ones get no such exemption.
    std::erase_if(active,
                  [&](const QuestState& state) { return ChapterNumberOf(state.id) >= 1 && isLeftBehind(state.id); });
    std::erase_if(completed, isLeftBehind);
}

std::optional<MetaGameRewards> GetQuestRewards(const MasterConfiguration& master, const Quest& quest) {
    MetaGameRewards rewards;
    if (quest.type == QuestType::Level) rewards.consumables = master.economyConfig.questRewards.normal;
    // Own rewards that exist but are empty still give a value, not nullopt.
    if (quest.rewards) {
        std::ranges::copy(quest.rewards->consumables, std::back_inserter(rewards.consumables));
        rewards.items = quest.rewards->items;
    } else if (rewards.consumables.empty()) {
        return std::nullopt;
    }
    return rewards;
}

}  // namespace quillby::meta
