#pragma once

#include "game/prelude.h"
#include "shared/config/story/progression_configuration.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

// What the story's pictures ask of the player's progress. Quests come from the meta-game's configuration, which keeps
// them for good, so a picture may hold on to them; without a meta-game there are none, and nothing has started.
namespace StoryQuests {

const ProgressionConfiguration* Progression();
// Null for an id that names no quest.
const Quest* Find(int questId);
// It has started and has not been claimed.
bool IsActive(int questId);
bool IsCompleted(int questId);
bool CanShow(int questId);
bool HasUnclaimedSubTasks(int questId);
bool IsStarSystem();
// A running quest belongs to the collection: of the story for a case's board, of Secrets for a report's.
bool HasActiveQuestWithin(const Collection& collection);
// A quest of a group or a choice.
inline bool IsSubTask(const Quest& quest) {
    return quest.parentGroup > 0;
}

}  // namespace StoryQuests

}  // namespace quillby::game

namespace quillby::game {

class IGameFlow;
class IHUDController;

// What the story's pictures ask of the world map's game flow. Off the map each of these does nothing.
namespace StoryMap {

// The object on which the map's sequences run; null off the map.
Ref<SceneElement> Host();
bool IsEntryFlow();
void QuestSelected(const Quest& quest);
Routine RefreshFlow(bool cheat);
// Calls back once no level flow of the quest is left.
void WaitQuestFlow(int questId, Callback<> callback);
Ref<Popup> ShowCollectionPopup();

}  // namespace StoryMap

}  // namespace quillby::game
