#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// What the player would lose by giving up a level, a line each: the reason, its number, and the number of the shop
// source that the analytics report it as, `ShopOpenSource::OutOfMoves_<reason>`, whose analytics name is
// "out_of_moves_" and the reason's name in snake case. The numbers are what the reports carry: a new reason takes a
// free one of each, and none is ever given again.
// clang-format off
#define QUILLBY_GIVE_UP_REASONS(REASON) \
    REASON(CaseCollection, 1, 2) \
    REASON(WinStreakFail, 2, 3) \
    REASON(WinStreakNextTier, 3, 4) \
    REASON(ZudezIzadDonut, 4, 5) \
    REASON(ZudezIzadPersonalGoal, 5, 6) \
    REASON(SecretsTokens, 6, 7) \
    REASON(SecretsTile, 7, 8) \
    REASON(SecretsCollection, 8, 9) \
    REASON(DoubleToken, 9, 10) \
    /* A new reason: a line above this one. */
// clang-format on

#define QUILLBY_GIVE_UP_REASON_VALUE(reason, number, sourceNumber) , reason = number
ENUMERATION(LevelLeavingInterruptReason, None = 0 QUILLBY_GIVE_UP_REASONS(QUILLBY_GIVE_UP_REASON_VALUE));
#undef QUILLBY_GIVE_UP_REASON_VALUE

}  // namespace quillby::game
