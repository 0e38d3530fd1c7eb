#pragma once

#include "base/record/enumeration.h"
#include "game/common/level_leaving_interrupt_reason.h"

namespace quillby::game {

// What led the player to the shop. The numbers and the analytics' names (`names.cpp`) are what the reports carry, and
// a purchase's source is kept by its name. Each give-up reason has its source `OutOfMoves_<reason>`, made from the
// list of reasons with the number given there.
#define QUILLBY_GIVE_UP_SOURCE(reason, number, sourceNumber) , OutOfMoves_##reason = sourceNumber
ENUMERATION(ShopOpenSource, ShopButton = 0, OutOfMoves = 1 QUILLBY_GIVE_UP_REASONS(QUILLBY_GIVE_UP_SOURCE),
            OutOfEnergy = 11, CraftingItem = 12, CraftingSlot = 13, CraftingSkip = 14, Encounter = 15, Inventory = 16,
            Collection = 17, Location = 18, ItemInfo = 19);
#undef QUILLBY_GIVE_UP_SOURCE

}  // namespace quillby::game
