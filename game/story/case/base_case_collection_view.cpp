#include "game/story/case/base_case_collection_view.h"

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(BaseCaseCollectionView);

void BaseCaseCollectionView::Describe(Fields<BaseCaseCollectionView>& fields) {
    fields.Base<UIView>();
}

int BaseCaseCollectionView::FoundItemCount(int collectionId) {
    const Collection* collection =
        Player::Instance()->MasterConfiguration()->progressionConfig.FindCollection(collectionId);
    if (!collection) return 0;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return static_cast<int>(std::ranges::count_if(
        collection->items, [&](const CollectionItem& item) { return metaGame->HasCompletedQuest(item.questId); }));
}

bool BaseCaseCollectionView::IsCollectionCompleted(int collectionId) {
    const Collection* collection =
        Player::Instance()->MasterConfiguration()->progressionConfig.FindCollection(collectionId);
    return collection && FoundItemCount(collectionId) >= static_cast<int>(collection->items.size()) - 1;
}

bool BaseCaseCollectionView::IsCollectionCombined(int collectionId) {
    const Collection* collection =
        Player::Instance()->MasterConfiguration()->progressionConfig.FindCollection(collectionId);
    return collection && FoundItemCount(collectionId) >= static_cast<int>(collection->items.size());
}

}  // namespace quillby::game
