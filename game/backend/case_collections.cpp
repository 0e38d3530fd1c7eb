/*
 * Counts the items of a board whose quests are completed and compares that count with the board's
 * size. Lookups by id go through the player's current master configuration, and an id that finds
 * no collection gives zero or false.
 */
#include "game/backend/case_collections.h"

#include <algorithm>

#include "game/backend/player.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

const Collection* FindCollection(int collectionId) {
    return Player::Instance()->MasterConfiguration()->progressionConfig.FindCollection(collectionId);
}

}  // namespace

int CaseCollections::CountCollectedItems(const Collection& collection, const QuestCompletedCheck& check) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return static_cast<int>(std::ranges::count_if(collection.items, [&](const CollectionItem& item) {
        return check ? check(item.questId) : metaGame->HasCompletedQuest(item.questId);
    }));
}

int CaseCollections::FoundItemCount(int collectionId) {
    const Collection* collection = FindCollection(collectionId);
    return collection ? CountCollectedItems(*collection) : 0;
}

bool CaseCollections::IsCollectionCompleted(int collectionId) {
    const Collection* collection = FindCollection(collectionId);
    // The size becomes an int before one is taken off, so an empty board compares with -1, not
    // with a huge unsigned number. Of five items, four are enough here.
    return collection && CountCollectedItems(*collection) >= static_cast<int>(collection->items.size()) - 1;
}

bool CaseCollections::IsCollectionCombined(int collectionId, const QuestCompletedCheck& check) {
    const Collection* collection = FindCollection(collectionId);
    return collection && CountCollectedItems(*collection, check) >= static_cast<int>(collection->items.size());
}

}  // namespace quillby::game
