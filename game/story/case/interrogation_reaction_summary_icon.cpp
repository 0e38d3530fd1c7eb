/*
 * Fills an icon's picture, text and background from a collection item. The overload taking an id
 * looks the item up and hands it to the other, logging an error and changing nothing when there is
 * no such item.
 */
#include "game/story/case/interrogation_reaction_summary_icon.h"

#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/story_data.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

COMPONENT(InterrogationReactionSummaryIcon);

void InterrogationReactionSummaryIcon::Describe(Fields<InterrogationReactionSummaryIcon>& fields) {
    fields.Base<UIView>();
}

void InterrogationReactionSummaryIcon::SetCollectionItem(int id) {
    const Ref<CollectionItemData> itemData = ContentDatabase::FindCollectionItem(id);
    if (!itemData) {
        Log::Error("Missing collection item: {}", id);
        return;
    }
    SetCollectionItem(itemData);
}

void InterrogationReactionSummaryIcon::SetCollectionItem(Ref<CollectionItemData> itemData) {
    // An item without a picture of its own gets the shared placeholder.
    SetTagContent("icon", itemData->Icon() ? itemData->Icon() : GameData::Get()->collectionItemPlaceholderIcon);
    SetTagContent("text", CollectionItemData::GetLocalizationInterrogationReactionSummary(itemData->Id()));
    // The case is worked out from the item's id; when none is found, an empty sprite replaces any
    // background set before.
    const Ref<ChapterData> chapter = ContentDatabase::FindChapter(StoryId::ChapterFromId(itemData->Id()));
    SetTagContent("locationBackground", chapter ? chapter->CrimeSceneLocationBackground() : Ref<Sprite>());
}

}  // namespace quillby::game
