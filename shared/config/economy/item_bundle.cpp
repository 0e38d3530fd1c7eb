/*
 * Lists the fields of rewards, messages and claimable bundles, and checks whether a reward holds a
 * given consumable or collection item.
 */
#include "shared/config/economy/item_bundle.h"

#include "shared/config/lookup.h"

namespace quillby {

void MetaGameRewards::Describe(Fields<MetaGameRewards>& fields) {
    FIELD(consumables);
    FIELD(items);
    FIELD(eventProgress);
}

void LocalizedText::Describe(Fields<LocalizedText>& fields) {
    FIELD(lang);
    FIELD(text);
}

void Message::Describe(Fields<Message>& fields) {
    FIELD(type);
    FIELD(title);
    FIELD(body);
}

void ItemBundle::Describe(Fields<ItemBundle>& fields) {
    FIELD(id);
    FIELD(source);
    FIELD(sourceId).OmitDefault();
    FIELD(message).OmitDefault();
    FIELD(items).OmitDefault();
    FIELD(consumables).OmitDefault();
}

// Matches by type alone, so an entry with an amount of zero still counts.
bool MetaGameRewards::HasConsumable(std::string_view type) const {
    return FindBy(consumables, &ConsumableBalance::type, type) != nullptr;
}

// Looks in items only; consumables and event progress play no part.
bool MetaGameRewards::HasCollectionItem(int itemId) const {
    return Contains(items, itemId);
}

}  // namespace quillby
