#pragma once

#include "game/content/story/collection_data.h"
#include "game/prelude.h"

namespace quillby::game {

// The icon of an interrogation's reaction: the item's picture, the summary of how the suspect took it, and the case's
// crime scene behind them. An item's icon template that carries one is filled wherever the icon is made.
class InterrogationReactionSummaryIcon : public UIView, public ICollectionItemIcon {
public:
    static void Describe(Fields<InterrogationReactionSummaryIcon>& fields);

    void SetCollectionItem(int id);
    void SetCollectionItem(Ref<CollectionItemData> itemData) override;
};

}  // namespace quillby::game
