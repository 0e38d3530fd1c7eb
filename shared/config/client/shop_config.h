#pragma once

#include <optional>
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
    // How the value of the event that triggers it compares with `TriggerValue`.
    NESTED_ENUMERATION(Comparator, Equal = 0, LessThan = 1, LessThanOrEqual = 2, GreaterThan = 3,
                       GreaterThanOrEqual = 4);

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

// Absent lists are not empty ones: a shop without highlighted items shows every coin item at once.
struct ShopConfig {
    std::optional<std::vector<HardIAPShopItemConfig>> coinItems;
    std::optional<std::vector<VisibleIAPShopItemConfig>> highlightedShopItems;
    std::optional<std::vector<VisibleIAPShopItemConfig>> visibleShopItems;
    std::optional<std::vector<Offer>> offers;
    std::optional<std::vector<Offer>> offersOutOfMoves;

    static void Describe(Fields<ShopConfig>& fields);
};

}  // namespace quillby
