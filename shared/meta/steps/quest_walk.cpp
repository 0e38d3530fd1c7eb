/*
 * Replays a chapter quest by quest, adding up levels, to find where each quest lies relative to
 * the player's progress. Run takes the open quests one at a time, Visit sorts each into past,
 * current or future, and the matching handler starts, completes or removes states through the
 * scope. The handlers share m_done, the quests settled as completed, and are steered by
 * m_pendingGroup and m_waitingAt, which hold back what comes later. An object serves one Run,
 * since nothing resets this state.
 */
#include "shared/meta/steps/quest_walk.h"

#include <algorithm>

#include <tuple>

#include "shared/config/lookup.h"

namespace quillby::meta {

namespace {

// A group comes after its sub-tasks, and a choice after whatever the last choice led to.
int SortValue(QuestType type) {
    // Lower values are walked first, so the types not named here come before the others.
    switch (type) {
        case QuestType::SecretsKey: return 9;
        case QuestType::Group: return 10;
        case QuestType::Choice: return 100;
        case QuestType::ChoiceGroup: return 1000;
        default: return 0;
    }
}

}  // namespace

// The claim order has to be a copy: the walk edits scope.completed, while sorting goes on
// comparing positions in the old list.
QuestWalk::QuestWalk(SyncScope& scope, const StoryContent& content, const ChapterLevel& level)
    : m_scope(scope),
      m_content(content),
      m_chapterNumber(level.chapterNumber),
      m_progress(level.levelNumber),
      m_isCheating(scope.options.forceCleanOtherChapterQuests),
      m_claimOrder(scope.completed) {}

void QuestWalk::Run() {
    AddQuest(m_content.startingQuest, 0);
    while (!m_concurrentQuests.empty()) {
        const Quest& quest = TakeNextQuest();
        // Levels are added before the visit, so inside Visit m_levelsCounted is the point where
        // the quest ends. With quests of 3 and 2 levels and progress 4, the first ends at 3 and is
        // past; the second runs from 3 to 5 and is current.
        m_levelsCounted += quest.LevelCount();
        Visit(quest);
        // This must precede the loop, or a next quest that requires this one would be turned away.
        m_walked.insert(quest.id);
        for (const int next : quest.nextQuests) AddQuest(next, m_levelsCounted);
    }
}

// A quest that still lacks a required one comes up again when that one names it as next.
void QuestWalk::AddQuest(int questId, int startProgress) {
    const Quest& quest = GetQuest(questId);
    if (!std::ranges::all_of(quest.requiredQuests, [this](int required) { return m_walked.contains(required); }))
        return;
    // Several quests can name the same next one. It is accepted once, and the start progress from
    // that first time stands.
    if (!m_startProgress.emplace(questId, startProgress).second) return;
    m_concurrentQuests.push_back(&quest);
    for (const int subTask : quest.subTasks) AddQuest(subTask, startProgress);
}

const Quest& QuestWalk::TakeNextQuest() {
    std::ranges::sort(m_concurrentQuests, {}, [this](const Quest* quest) {
        // Claimed choices come in the order of their claims, and unclaimed ones get end() and
        // follow. For other types this part is equal, so the id decides.
        const auto claimed =
            quest->type == QuestType::Choice ? std::ranges::find(m_claimOrder, quest->id) : m_claimOrder.end();
        return std::tuple(SortValue(quest->type), claimed, quest->id);
    });

    auto next = m_concurrentQuests.begin();
    // While the count is short of the progress, a completed quest may jump the queue: with
    // ordinary quests 12 and 15 open and only 15 completed, 15 goes first. A completed choice does
    // not jump ahead while a quest of another kind is open.
    if (m_levelsCounted < m_progress) {
        const auto completed = std::ranges::find_if(m_concurrentQuests, [this](const Quest* quest) {
            return m_scope.IsListedAsCompleted(quest->id) || m_scope.HasCompletedState(quest->id);
        });
        const bool onlyChoices = std::ranges::all_of(m_concurrentQuests, &Quest::IsChoiceQuest);
        if (completed != m_concurrentQuests.end() && (onlyChoices || !(*completed)->IsChoiceQuest())) next = completed;
    }
    const Quest& quest = **next;
    m_concurrentQuests.erase(next);
    return quest;
}

void QuestWalk::Visit(const Quest& quest) {
    // Once set, m_waitingAt stays for the rest of the walk, so no later quest can count as past.
    if (!m_waitingAt && IsWaitingAtProgress(quest)) m_waitingAt = &quest;

    // The pending group itself is kept out of this branch, which could otherwise complete it as a
    // past quest.
    if (!m_waitingAt && m_levelsCounted <= m_progress && quest.id != m_pendingGroup) {
        if (HandlePastQuest(quest) && !m_isCheating)
            m_pendingGroup = quest.parentGroup > 0 ? quest.parentGroup : quest.id;
        return;
    }
    m_scope.Unlist(quest.id);
    // Progress that was set back takes a win with it, or the quest would be claimed without its level.
    if (m_isCheating && quest.LevelCount() > 0 && m_scope.HasCompletedState(quest.id) && m_scope.Change()) {
        *m_scope.GetQuestState(quest.id) = {.id = quest.id};
    }
    // With nothing waiting, a quest of 2 levels that ends at 5 is past from progress 5, current at
    // 3 or 4, and ahead at 2 or less.
    if ((m_waitingAt && m_waitingAt != &quest) || m_levelsCounted - quest.LevelCount() > m_progress) {
        HandleFutureQuest(quest);
    } else {
        HandleCurrentQuest(quest);
    }
}

bool QuestWalk::IsWaitingAtProgress(const Quest& quest) const {
    if (quest.LevelCount() != 0 || !quest.subTasks.empty() || m_levelsCounted != m_progress) return false;
    if ((m_scope.IsListedAsCompleted(quest.id) && !m_isCheating) || m_scope.HasCompletedState(quest.id)) return false;
    // A next quest in the save, active or completed, shows that the player has already gone beyond
    // this one.
    return std::ranges::none_of(quest.nextQuests, [this](int next) {
        return m_scope.GetQuestState(next) || m_scope.IsListedAsCompleted(next);
    });
}

bool QuestWalk::HandlePastQuest(const Quest& quest) {
    const int ownGroup = quest.subTasks.empty() ? 0 : quest.id;
    // A quest with sub-tasks and no parent is its own group, and 0 means that there is no group to
    // look after. Cheating ignores the parent, so a sub-task is completed without reopening its
    // group.
    const int groupId = quest.parentGroup <= 0 ? ownGroup : m_isCheating ? 0 : quest.parentGroup;

    if (m_scope.HasCompletedState(quest.id)) {
        if (m_isCheating) Complete(quest.id);
        // A won quest outside a group simply keeps its state, still to be claimed.
        if (m_isCheating || groupId < 1) return false;
        if (!m_scope.GetQuestState(groupId)) {
            if (m_scope.Change()) m_scope.quests.StartQuest(groupId, &m_done);
            UpdateParentGroupState(groupId);
        }
        return true;
    }
    if (m_scope.GetQuestState(quest.id) && groupId >= 1 && !HasPassedGroupQuestEnd(groupId)) {
        // Progress has not gone past the group's end, so the group is reopened: it leaves both
        // records of completion before it is started again and its count is redone.
        m_done.erase(groupId);
        m_scope.Unlist(groupId);
        if (!m_scope.GetQuestState(groupId) && m_scope.Change()) m_scope.quests.StartQuest(groupId, &m_done);
        Complete(quest.id);
        UpdateParentGroupState(groupId, m_isCheating);
        return true;
    }
    m_done.insert(quest.id);
    Complete(quest.id);
    return false;
}

void QuestWalk::HandleFutureQuest(const Quest& quest) {
    if (!m_scope.GetQuestState(quest.id)) return;
    if (!quest.subTasks.empty()) return UpdateParentGroupState(quest.id);

    // The sub-tasks of a group that has begun are all open, in whichever order they were counted.
    const bool isInBegunGroup = quest.parentGroup > 0 && StartProgress(quest.id) <= m_progress;
    if (isInBegunGroup && m_scope.GetQuestState(quest.parentGroup)) return;
    // In a dry run Change answers false, and control falls through to RemoveQuestState, which then
    // only notes a change as well.
    if (isInBegunGroup && m_scope.Change() && m_scope.quests.StartQuest(quest.parentGroup, &m_done)) return;
    m_scope.RemoveQuestState(quest.id);
}

void QuestWalk::HandleCurrentQuest(const Quest& quest) {
    // This comes first because the grind update below needs a state, which may only be started
    // here.
    SyncOwnState(quest);
    if (quest.parentGroup >= 1) SyncGroupOf(quest);
    if (quest.IsGrindQuest()) UpdateGrindQuestState(quest);
    for (const Quest* concurrent : m_concurrentQuests) SyncConcurrentQuest(*concurrent);
}

void QuestWalk::SyncOwnState(const Quest& quest) {
    if (m_scope.GetQuestState(quest.id)) {
        if (IsHeldBackByPendingGroup(quest)) m_scope.RemoveQuestState(quest.id);
    } else if (m_pendingGroup == NONE) {
        // The chapter's starting quest also has to wait for the quests of the chapter before;
        // later quests skip that check.
        if (quest.id != m_content.startingQuest || AreChapterQuestsCompleted(m_chapterNumber - 1))
            StartIfAllowed(quest.id);
    }
}

void QuestWalk::SyncGroupOf(const Quest& quest) {
    const bool isActive = m_scope.GetQuestState(quest.parentGroup) != nullptr;
    if (IsHeldBackByPendingGroup(quest)) {
        // Its state goes when the concurrent quests are put right.
        if (isActive) m_scope.Change();
    } else if (isActive || StartIfAllowed(quest.parentGroup)) {
        UpdateParentGroupState(quest.parentGroup);
    }
}

void QuestWalk::SyncConcurrentQuest(const Quest& quest) {
    // A choice is not removed here even while a group is pending; CanAddQuest decides whether it
    // may start.
    if (IsHeldBackByPendingGroup(quest) && !quest.IsChoiceQuest()) {
        m_scope.RemoveQuestState(quest.id);
    } else {
        StartIfAllowed(quest.id);
    }
}

void QuestWalk::UpdateParentGroupState(int groupId, bool isCheating) {
    const Quest& group = GetQuest(groupId);
    // A dry run has not started the group that it goes on to examine.
    QuestState standIn{.id = groupId};
    QuestState& state = m_scope.GetQuestState(groupId) ? *m_scope.GetQuestState(groupId) : standIn;
    const auto isDone = [this](int subTask) { return m_done.contains(subTask); };
    const auto isFinished = [&](int subTask) { return isDone(subTask) || m_scope.HasCompletedState(subTask); };
    // Sub-tasks that are won but unclaimed raise the count, yet the group completes only when all
    // are in m_done. With 2 of 3 in m_done and the third merely won, the count becomes 3 and the
    // group stays open. A ChoiceGroup counts 0, so one with sub-tasks is not completed here.
    const int finished =
        group.type == QuestType::ChoiceGroup ? 0 : static_cast<int>(std::ranges::count_if(group.subTasks, isFinished));

    if (m_progress < StartProgress(groupId)) {
        m_scope.RemoveQuestState(groupId);
    } else if (finished == Count(group.subTasks) && !state.isCompleted && std::ranges::all_of(group.subTasks, isDone)) {
        if (isCheating) {
            Complete(groupId);
        } else if (m_scope.Change()) {
            state.isCompleted = true;
        }
    } else if (finished != state.count && m_scope.Change()) {
        state.count = finished;
    }
}

void QuestWalk::UpdateGrindQuestState(const Quest& quest) {
    QuestState* state = m_scope.GetQuestState(quest.id);
    // A quest that starts at level 4 has taken 2 steps at progress 6. A number above the goal is
    // not written.
    const int steps = m_progress - StartProgress(quest.id);
    if (state && steps <= m_scope.quests.GrindGoal(quest) && steps != state->count && m_scope.Change())
        state->count = steps;
}

bool QuestWalk::StartIfAllowed(int questId) {
    if (!m_scope.quests.CanAddQuest(questId, m_scope.context.logger, &m_done)) return false;
    // A dry run starts nothing but still answers true, so the caller goes on as if the quest had
    // been started.
    if (m_scope.Change()) m_scope.quests.StartQuest(questId, &m_done);
    return true;
}

void QuestWalk::Complete(int questId) {
    m_scope.ListAsCompleted(questId);
    m_scope.RemoveQuestState(questId);
}

bool QuestWalk::IsHeldBackByPendingGroup(const Quest& quest) const {
    // The pending group and its direct sub-tasks are exempt, since they are what the player still
    // has to finish.
    return m_pendingGroup != NONE && quest.id != m_pendingGroup && quest.parentGroup != m_pendingGroup;
}

bool QuestWalk::HasPassedGroupQuestEnd(int groupId) const {
    int end = StartProgress(groupId);
    for (const int subTask : GetQuest(groupId).subTasks) end += GetQuest(subTask).LevelCount();
    // A group that starts at 2 with sub-tasks of 1 and 3 levels ends at 6: at progress 6 it is not
    // yet passed, at 7 it is.
    return end < m_progress;
}

bool QuestWalk::AreChapterQuestsCompleted(int chapterNumber) const {
    if (chapterNumber < m_scope.FirstChapterNumber()) return true;
    const int chapterId = m_scope.ChapterId(chapterNumber);
    const StoryContent* content = m_scope.FindContent(chapterId);
    if (!content) m_scope.context.logger.LogError("Missing chapter: {}", chapterId);
    // A missing chapter counts as not completed, so the starting quest that depends on it is not
    // started.
    return content && m_scope.quests.IsEndOfStoryQuestContent(*content);
}

int QuestWalk::StartProgress(int questId) const {
    const auto found = m_startProgress.find(questId);
    // A quest that has not been opened yet is taken to start at the levels counted so far.
    return found == m_startProgress.end() ? m_levelsCounted : found->second;
}

}  // namespace quillby::meta
