#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/economy/consumable.h"

namespace quillby {

// The soft products that code refers to by name.
namespace SoftIAPType {
inline constexpr char MoveRefill[] = "MoveRefill";
inline constexpr char MoveRefillFromAd[] = "MoveRefillFromAd";
inline constexpr char EnergyRefill[] = "EnergyRefill";

constexpr bool IsMoveRefill(std::string_view id) {
    return id.starts_with(MoveRefill) && id != MoveRefillFromAd;
}
}  // namespace SoftIAPType

struct BaseIAP {
    std::string id;
    ConsumableBalances items;

    static void Describe(Fields<BaseIAP>& fields);
};

// The moves that a product's items bring a level: each item of moves counts, as the level's economy gains each.
int64_t MovesIn(const ConsumableBalances& items);

// A product bought with a currency of the game.
struct SoftIAP : BaseIAP {
    std::optional<std::string> analyticsAlias;  // Absent: analytics name it by its id.
    ConsumableBalance price;
    InventoryGroup group = InventoryGroup::Currency;
    std::vector<TileType> coreTileSpawns;  // Boosters put on the board when it is bought during a level.

    static void Describe(Fields<SoftIAP>& fields);
};

// A product of the store, bought with money.
struct HardIAP : BaseIAP {
    std::string productId;
    int64_t referencePriceMicros = 0;
    int64_t referencePriceMicrosGP = 0;

    static void Describe(Fields<HardIAP>& fields);
};

}  // namespace quillby
