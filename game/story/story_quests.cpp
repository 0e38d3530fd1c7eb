/*
 * Answers questions about quests from the loaded meta-game, which is fetched again for each call,
 * so nothing is cached here. Before one is loaded, the pointers are null and the yes-or-no answers
 * are false.
 */
#include "game/story/story_quests.h"

#include <algorithm>

#include "game/backend/player.h"
#include "shared/meta/meta_game.h"

namespace quillby::game::StoryQuests {

const ProgressionConfiguration* Progression() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame ? &metaGame->Progression() : nullptr;
}

const Quest* Find(int questId) {
    const ProgressionConfiguration* progression = Progression();
    // Two nulls look the same to the caller: no configuration yet, and an id that the
    // configuration does not know.
    return progression ? progression->TryFindQuest(questId) : nullptr;
}

bool IsActive(int questId) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->GetQuestState(questId).has_value();
}

bool IsCompleted(int questId) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->HasCompletedQuest(questId);
}

bool HasActiveQuestWithin(const Collection& collection) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!metaGame) return false;
    // A case's boards follow the story's running quests, a secret report's those of Secrets.
    const meta::OfflineMetaGameState& state = metaGame->State();
    // Bound by reference to avoid copying the list; metaGame above keeps the state alive while it
    // is searched. An empty list gives false.
    const std::vector<QuestState>& quests =
        StoryId::IsSecrets(collection.id) ? state.secrets.activeQuests : state.activeQuests;
    return std::ranges::any_of(quests,
                               [&](const QuestState& quest) { return collection.IsQuestWithinCollection(quest.id); });
}

bool CanShow(int questId) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->CanShowQuest(questId);
}

bool HasUnclaimedSubTasks(int questId) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->HasUnclaimedSubTasks(questId);
}

bool IsStarSystem() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->IsStarSystem();
}

}  // namespace quillby::game::StoryQuests
