/*
 * Forwards the story's requests to the world map; the functions that need the current game flow
 * fetch it anew on each call and cope without one.
 */
#include "game/flow_api/game_flow.h"
#include "game/story/story_quests.h"

namespace quillby::game::StoryMap {

Ref<SceneElement> Host() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    return gameFlow ? gameFlow->Host() : nullptr;
}

bool IsEntryFlow() {
    return WorldMap::IsEntryFlow();
}

void QuestSelected(const Quest& quest) {
    if (const Ref<IGameFlow> gameFlow = IGameFlow::Current()) gameFlow->QuestSelected(quest);
}

Routine RefreshFlow(bool cheat) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    return gameFlow ? gameFlow->RefreshFlow(cheat) : nullptr;
}

void WaitQuestFlow(int questId, Callback<> callback) {
    if (const Ref<IGameFlow> gameFlow = IGameFlow::Current()) {
        gameFlow->WaitQuestFlow(questId, std::move(callback));
    } else {
        // Without a map there is no level flow to wait for, so the callback runs at once, before
        // this returns; a caller waiting on it would otherwise hang.
        callback();
    }
}

Ref<Popup> ShowCollectionPopup() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    return gameFlow ? gameFlow->ShowCollectionPopup(false, {}) : nullptr;
}

}  // namespace quillby::game::StoryMap
