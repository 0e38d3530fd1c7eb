#pragma once

#include <functional>

#include "shared/config/story/collection.h"

namespace quillby::game {

// The rules by which an evidence board of the case file counts as done, from the player's progress: an item is found
// once the quest that reveals it is completed, a board is collected once all its items but one are found, and combined
// once all are. A board of one item is therefore collected before anything is found.
namespace CaseCollections {

// Whether a quest counts as completed; by default, whether the player's meta game says so.
using QuestCompletedCheck = std::function<bool(int questId)>;

int CountCollectedItems(const Collection& collection, const QuestCompletedCheck& check = {});
bool IsCollectionCompleted(int collectionId);
bool IsCollectionCombined(int collectionId, const QuestCompletedCheck& check = {});
int FoundItemCount(int collectionId);

}  // namespace CaseCollections

}  // namespace quillby::game
