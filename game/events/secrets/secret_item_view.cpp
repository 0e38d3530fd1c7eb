/*
 * Fills the tags of one clue from its item id: first the picture, then the description, whose
 * visibility is switched separately by ShowDescription. An unknown id is logged and leaves the
 * tags as they were.
 */
#include "game/events/secrets/secret_item_view.h"

#include "engine/ui/image.h"
#include "game/content/content_database.h"
#include "game/content/story/collection_data.h"

namespace quillby::game {

COMPONENT(SecretItemView);

void SecretItemView::Describe(Fields<SecretItemView>& fields) {
    fields.Base<UIView>();
}

// A clue drawn as a template replaces the flat picture under the icon's tag.
void SecretItemView::Init(int itemId) {
    const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(itemId);
    if (!item) {
        Log::Warning("There is no clue {} to show under the tiles", itemId);
        return;
    }
    const Ref<ContentTag> iconTag = FindTag("itemIcon");
    // An item with a template still takes the plain picture below when the icon's tag is absent,
    // as there is nothing to hang the template under.
    if (item->HasIconTemplate() && iconTag) {
        if (const Ref<Image> flat = iconTag->GetComponent<Image>()) Destroy(flat);
        if (const Ref<SceneObject> icon = CollectionItemData::GetInterrogationReactionIcon(item))
            icon->GetTransform()->SetParent(iconTag, Keep::Local);
    } else {
        SetTagContent("itemIcon", item->Icon());
    }
    SetTagContent("itemDescription", CollectionItemData::GetLocalizationDescription(itemId));
}

void SecretItemView::ShowDescription(bool shown) {
    SetTagContent("itemDescriptionShown", shown);
}

}  // namespace quillby::game
