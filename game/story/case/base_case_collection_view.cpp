/*
 * Counts the items of a collection whose quest is completed and compares the count with the
 * collection's size. The checks that take an id look the collection up in the player's master
 * configuration first. An id that is not found there counts as zero items and as neither collected
 * nor combined.
 */
#include "game/story/case/base_case_collection_view.h"

#include "game/backend/player.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

const Collection* FindCollection(int collectionId) {
    return Player::Instance()->MasterConfiguration()->progressionConfig.FindCollection(collectionId);
}

}  // namespace

void BaseCaseCollectionView::Describe(Fields<BaseCaseCollectionView>& fields) {
    fields.Base<UIView>();
}

int BaseCaseCollectionView::CountCollectedItems(const Collection& collection, const QuestCompletedCheck& check) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return static_cast<int>(std::ranges::count_if(collection.items, [&](const CollectionItem& item) {
        // A check passed in replaces the meta game's answer for each item.
        return check ? check(item.questId) : metaGame->HasCompletedQuest(item.questId);
    }));
}

int BaseCaseCollectionView::FoundItemCount(int collectionId) {
    const Collection* collection = FindCollection(collectionId);
    return collection ? CountCollectedItems(*collection) : 0;
}

bool BaseCaseCollectionView::IsCollectionCompleted(int collectionId) {
    const Collection* collection = FindCollection(collectionId);
    // The cast comes before the subtraction, so an empty collection compares 0 with -1 and not
    // with a wrapped unsigned size. With 5 items, 4 found are enough here, while
    // IsCollectionCombined needs all 5.
    return collection && CountCollectedItems(*collection) >= static_cast<int>(collection->items.size()) - 1;
}

bool BaseCaseCollectionView::IsCollectionCombined(int collectionId, const QuestCompletedCheck& check) {
    const Collection* collection = FindCollection(collectionId);
    return collection && CountCollectedItems(*collection, check) >= static_cast<int>(collection->items.size());
}

}  // namespace quillby::game
