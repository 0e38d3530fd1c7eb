#include "game/story/case/case_item_info_popup.h"

#include "game/content/content_database.h"
#include "game/content/story/collection_data.h"

namespace quillby::game {

COMPONENT(CaseItemInfoPopup);

void CaseItemInfoPopup::Describe(Fields<CaseItemInfoPopup>& fields) {
    fields.Base<Popup>();
}

// Opened for a board put together, it shows the board's final item.
void CaseItemInfoPopup::SetContent(ContentTable content) {
    Popup::SetContent(std::move(content));
    const int collectionId = static_cast<int>(GetContentValue<int64_t>("collectionId", 0));
    if (collectionId > 0) SetTagContent("title", CollectionData::GetLocalizationName(collectionId));
}

void CaseItemInfoPopup::SetCollectionItem(Ref<CollectionData> collection, Ref<CollectionItemData> item,
                                          bool /*isFound*/) {
    if (collection) SetTagContent("title", CollectionData::GetLocalizationName(collection->Id()));
    if (item) SetTagContent("message", CollectionItemData::GetLocalizationName(item->Id()));
}

}  // namespace quillby::game
