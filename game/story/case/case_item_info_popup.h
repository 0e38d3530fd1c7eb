#pragma once

#include "game/prelude.h"

namespace quillby::game {

class CollectionData;
class CollectionItemData;

// A piece of evidence up close, as it is revealed.
//
// TODO: a dialog with the item's and its board's names; the item's picture, its particles and the suspect's profile
// come with the case file.
class CaseItemInfoPopup : public Popup {
public:
    static void Describe(Fields<CaseItemInfoPopup>& fields);

    void SetCollectionItem(Ref<CollectionData> collection, Ref<CollectionItemData> item, bool isFound);

    void SetContent(ContentTable content) override;
};

}  // namespace quillby::game
