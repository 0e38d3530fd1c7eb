/*
 * Derives the player's chapter and level in the story, and from them whether to play on in the
 * story or switch to secrets. m_currentChapterProgress is the shared position: it is set from
 * quest progress, capped at the number of chapters, and read by the chapter, level and end of
 * content answers. Those answers therefore need the chapter to be initialised first, and GameState
 * builds on IsEndOfContent.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/steps/quest_queries.h"

namespace quillby::meta {

bool MetaGame::IsStarSystem() const {
    return IsStarSystemActive(*m_masterConfig, m_state);
}

// Progress alone cannot tell whether the previous chapter's closing quests have been claimed. A new facade assumes not,
// and the quest manager's session start moves on if they have.
void MetaGame::InitCurrentChapter() {
    // The star system changes how quest progress is read, so it is passed along here and in
    // LevelProgress, which keeps the two in step.
    int number = QuestQueries(*m_masterConfig, m_state, IsStarSystem()).StoryLevel().chapterNumber;
    if (number > 1 && !IsChapterCompleted(Progression().GetChapterId(number - 1))) --number;
    SetCurrentChapter(number);
}

// The cap makes the last chapter the furthest position that can be set: with 20 chapters, a
// request for 21 gives 20.
void MetaGame::SetCurrentChapter(int chapterNumber) {
    m_currentChapterProgress = std::min(chapterNumber, Count(Progression().chapterOrder));
}

const Chapter* MetaGame::CurrentChapter() const {
    return Progression().FindChapter(Progression().GetChapterId(m_currentChapterProgress));
}

int MetaGame::LevelProgress() const {
    const ChapterLevel level = QuestQueries(*m_masterConfig, m_state, IsStarSystem()).StoryLevel();
    if (level.chapterNumber == m_currentChapterProgress) return level.levelNumber;
    return Progression().GetChapterEndProgress(Progression().GetChapterId(m_currentChapterProgress));
}

// With secrets enabled and story content left, the story goes on only if the first active quest is
// known to the configuration or, with no active quest, the current chapter is completed.
GameState MetaGame::GameState() const {
    if (!m_masterConfig->clientConfig.secretsEnabled) return GameState::Normal;
    if (IsEndOfContent()) return GameState::Secrets;
    const bool canGoOn = m_state.activeQuests.empty()
                             ? CurrentChapter() && IsChapterCompleted(CurrentChapter()->id)
                             : Progression().TryFindQuest(m_state.activeQuests.front().id) != nullptr;
    return canGoOn ? GameState::Normal : GameState::Secrets;
}

// The order of the checks decides. A cached event or an unclaimed leaderboard bundle ends the
// story even if a quest could still be finished. Next, a quest that needs no more levels keeps the
// story open. After that, a current secrets event settles the answer alone, and the chapter checks
// below are reached only without one.
bool MetaGame::IsEndOfContent() const {
    const bool hasSecrets = m_masterConfig->clientConfig.secretsEnabled;
    if (hasSecrets && (m_cachedSecretEvent || m_state.GetBundle(ItemBundle::SourceType::SecretsLeaderboard)))
        return true;
    if (HasQuestToFinishWithoutLevels(m_state.activeQuests)) return false;
    if (const std::shared_ptr<SecretsEvent> event = hasSecrets ? GetSecretsEvent() : nullptr)
        return event->IsActive(CurrentLevelNumber());

    const Chapter* lastChapter =
        m_currentChapterProgress >= Count(Progression().chapterOrder) ? CurrentChapter() : nullptr;
    return IsPastEndOfContent() || (lastChapter && m_questManager.IsEndOfStoryQuestContent(*lastChapter)) ||
           IsEndOfLevelContent();
}

bool MetaGame::IsPastEndOfContent() const {
    return m_currentChapterProgress > Count(Progression().chapterOrder);
}

// A quest that is neither completed nor known to the configuration does not count.
bool MetaGame::HasQuestToFinishWithoutLevels(const std::vector<QuestState>& activeQuests) const {
    return std::ranges::any_of(activeQuests, [this](const QuestState& state) {
        const Quest* quest = Progression().TryFindQuest(state.id);
        return state.isCompleted || (quest && quest->LevelCount() == 0);
    });
}

std::optional<QuestState> MetaGame::FirstActiveQuest() const {
    const Chapter* chapter = CurrentChapter();
    if (!chapter) return std::nullopt;
    return CopyOf(FindBy(
        m_state.activeQuests, [](const QuestState& state) { return StoryId::ChapterFromId(state.id); }, chapter->id));
}

// Quests outside a group, completed ones and ones unknown to the configuration are shown. When
// subtasks appear one at a time, the lowest id among a group's active quests wins: with 12 and 14
// active in one group, 14 stays hidden until 12 leaves the active list.
bool MetaGame::CanShowQuest(int questId) const {
    if (StoryId::IsSecrets(questId)) return true;
    const auto groupOf = [this](int id) {
        const Quest* quest = Progression().TryFindQuest(id);
        return quest ? quest->parentGroup : 0;
    };
    const int groupId = groupOf(questId);
    if (groupId < 1 || HasCompletedQuest(questId)) return true;
    if (!m_masterConfig->clientConfig.ftueV3.ShouldShowOneSubTaskAtATime(m_currentChapterProgress)) return true;
    return m_state.GetQuestState(questId) && std::ranges::none_of(m_state.activeQuests, [&](const QuestState& other) {
               return other.id < questId && groupOf(other.id) == groupId;
           });
}

}  // namespace quillby::meta
