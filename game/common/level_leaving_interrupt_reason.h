#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// What the player would lose by giving up a level. The analytics report each as the shop source of its name
// (`Analytics::LevelLeavingInterruptReasonToShopOpenSource`), so a new reason goes anywhere, with a source of its own.
ENUMERATION(LevelLeavingInterruptReason, None = 0, CaseCollection = 1, WinStreakFail = 2, WinStreakNextTier = 3,
            ZudezIzadDonut = 4, ZudezIzadPersonalGoal = 5, SecretsTokens = 6, SecretsTile = 7, SecretsCollection = 8,
            DoubleToken = 9);

}  // namespace quillby::game
