#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// What led the player to the shop. The numbers and the analytics' names (`names.cpp`) are what the reports carry; a
// give-up reason's source is `OutOfMoves_` and the reason's name.
ENUMERATION(ShopOpenSource, ShopButton = 0, OutOfMoves = 1, OutOfMoves_CaseCollection = 2, OutOfMoves_WinStreakFail = 3,
            OutOfMoves_WinStreakNextTier = 4, OutOfMoves_ZudezIzadDonut = 5, OutOfMoves_ZudezIzadPersonalGoal = 6,
            OutOfMoves_SecretsTokens = 7, OutOfMoves_SecretsTile = 8, OutOfMoves_SecretsCollection = 9,
            OutOfMoves_DoubleToken = 10, OutOfEnergy = 11, CraftingItem = 12, CraftingSlot = 13, CraftingSkip = 14,
            Encounter = 15, Inventory = 16, Collection = 17, Location = 18, ItemInfo = 19);

}  // namespace quillby::game
