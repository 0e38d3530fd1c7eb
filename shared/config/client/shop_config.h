#pragma once

#include <string>
#include <vector>

#include "base/record/record.h"

namespace quillby {

struct HardIAPShopItemConfig {
    NESTED_ENUMERATION(Tag, None = 0, MostPopular = 1, BestValue = 2);

    std::string id;
    int bonus = 0;
    Tag tag = Tag::None;

    static void Describe(Fields<HardIAPShopItemConfig>& fields);
};

struct SoftIAPShopItemConfig {
    std::string id;
    int bonus = 0;

    static void Describe(Fields<SoftIAPShopItemConfig>& fields);
};

struct VisibleIAPShopItemConfig {
    std::string id;

    static void Describe(Fields<VisibleIAPShopItemConfig>& fields);
};

// A product on sale for a while after something has happened.
struct Offer {
    NESTED_ENUMERATION(Trigger, GameStart = 0, LevelComplete = 1, LevelFailsInSession = 2, FailAfterLevel = 3,
                       OutOfLives = 4, CoinBalanceUnder = 5);
    NESTED_ENUMERATION(Placement, Meta = 0, OutOfMoves = 1);

    std::string OfferID;
    std::string Title;
    Trigger TriggerType = Trigger::GameStart;
    int TriggerValue = 0;
    Placement OfferPlacement = Placement::Meta;
    std::string IapID;
    std::string ReferenceIapID;  // The product that it is compared with.
    int DurationSeconds = 0;
    int CooldownSeconds = 0;
    bool Shown = false;
    std::string OfferImage;
    std::string AssetBundle;

    static void Describe(Fields<Offer>& fields);
};

struct ShopConfig {
    std::vector<HardIAPShopItemConfig> coinItems;
    std::vector<VisibleIAPShopItemConfig> highlightedShopItems;
    std::vector<VisibleIAPShopItemConfig> visibleShopItems;
    std::vector<Offer> offers;
    std::vector<Offer> offersOutOfMoves;

    static void Describe(Fields<ShopConfig>& fields);
};

}  // namespace quillby
