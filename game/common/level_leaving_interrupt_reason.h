#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// What the player would lose by giving up a level.
ENUMERATION(LevelLeavingInterruptReason, None, CaseCollection, WinStreakFail, WinStreakNextTier, ZudezIzadDonut,
            ZudezIzadPersonalGoal, SecretsTokens, SecretsTile, SecretsCollection, DoubleToken);

}  // namespace quillby::game
