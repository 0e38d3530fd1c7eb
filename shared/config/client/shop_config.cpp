/*
 * Lists the fields of the shop's items, offers and lists for the record system; ShopConfig brings
 * the other records in through its optional lists.
 */
#include "shared/config/client/shop_config.h"

namespace quillby {

void HardIAPShopItemConfig::Describe(Fields<HardIAPShopItemConfig>& fields) {
    FIELD(id);
    FIELD(bonus);
    FIELD(tag);
}

void SoftIAPShopItemConfig::Describe(Fields<SoftIAPShopItemConfig>& fields) {
    FIELD(id);
    FIELD(bonus);
}

void VisibleIAPShopItemConfig::Describe(Fields<VisibleIAPShopItemConfig>& fields) {
    FIELD(id);
}

// No field has the type Comparator, so the record carries a trigger and its value but not how the
// two compare.
void Offer::Describe(Fields<Offer>& fields) {
    FIELD(OfferID);
    FIELD(Title);
    FIELD(TriggerType);
    FIELD(TriggerValue);
    FIELD(OfferPlacement);
    FIELD(IapID);
    FIELD(ReferenceIapID);
    FIELD(DurationSeconds);
    FIELD(CooldownSeconds);
    FIELD(Shown);
    FIELD(OfferImage);
    FIELD(AssetBundle);
}

// Both offer lists hold the same Offer record, and each can be absent without the other.
void ShopConfig::Describe(Fields<ShopConfig>& fields) {
    FIELD(coinItems);
    FIELD(highlightedShopItems);
    FIELD(visibleShopItems);
    FIELD(offers);
    FIELD(offersOutOfMoves);
}

}  // namespace quillby
