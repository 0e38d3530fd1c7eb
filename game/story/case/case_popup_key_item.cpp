// The key items of a case's file: which item of each tag the slot shows, and whether it has been found.

#include <algorithm>

#include "engine/ui/image.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/collection_data.h"
#include "game/story/case/case_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

// Fills one key-item slot of a case: picks the item that stands for the slot's tag, decides
// whether it counts as found, and then shows either its picture or the not-found marker, never
// both. Both forms of Update write the tag's name first, found or not, and differ in where the
// picture comes from. The override, when given, replaces the quest check in the choice of the item
// as well as in the found test, so both always agree.
void CasePopup::KeyItem::Describe(Fields<KeyItem>& fields) {
    FIELD(tag);
    FIELD(image);
    FIELD(notFound);
    FIELD(text);
    FIELD(sceneObject);
}

namespace {

// The last found item of the tag, else its first; null when none carries it.
const CollectionItem* ChooseKeyItem(const StoryContent& content, CollectionItemTag tag,
                                    std::optional<bool> overrideFound) {
    const std::vector<const CollectionItem*> items = content.FindCollectionItemsByTag(tag);
    if (items.empty()) return nullptr;
    // Searched from the back, so with items A, B and C of which A and B are done, B is chosen. An
    // override of true makes every item match and gives C; an override of false matches none and
    // gives A.
    const auto isFound = [&](const CollectionItem* item) {
        return overrideFound.value_or(Player::Instance()->MetaGame()->HasCompletedQuest(item->questId));
    };
    const auto found = std::find_if(items.rbegin(), items.rend(), isFound);
    return found != items.rend() ? *found : items.front();
}

}  // namespace

void CasePopup::KeyItem::Update(const StoryContent& storyContent, std::optional<bool> overrideFound) {
    const CollectionItem* item = ChooseKeyItem(storyContent, tag, overrideFound);
    if (text) text->SetText(CollectionItemData::GetLocalizationTag(tag));
    // Asked again because the chosen item may be the unfound fallback, which must still lead to
    // the not-found marker.
    const bool found = item && overrideFound.value_or(Player::Instance()->MetaGame()->HasCompletedQuest(item->questId));
    const Ref<CollectionItemData> data = item ? ContentDatabase::FindCollectionItem(item->id) : nullptr;
    // An item whose quest is done but that has no data in the database counts as not shown, which
    // also keeps the icon from being read through null.
    const bool shown = found && data;
    if (image) {
        if (shown) image->SetSprite(data->Icon());
        image->SetEnabled(shown);
    }
    if (notFound) notFound->SetActive(!shown);
}

void CasePopup::KeyItem::Update(const StoryContent& storyContent, Ref<Sprite> sprite,
                                std::optional<bool> overrideFound) {
    const CollectionItem* item = nullptr;
    if (storyContent.collections || storyContent.collection) {
        item = ChooseKeyItem(storyContent, tag, overrideFound);
    } else {
        // The first item with the tag is taken whether or not it is found; a later one that is
        // found does not replace it.
        const auto first = std::ranges::find(storyContent.finalTagItems, tag, &CollectionItem::tag);
        if (first != storyContent.finalTagItems.end()) item = &*first;
    }
    if (text) text->SetText(CollectionItemData::GetLocalizationTag(tag));
    const bool shown = item && overrideFound.value_or(Player::Instance()->MetaGame()->HasCompletedQuest(item->questId));
    if (image) {
        if (shown) image->SetSprite(sprite);
        image->SetEnabled(shown);
    }
    if (notFound) notFound->SetActive(!shown);
}

}  // namespace quillby::game
