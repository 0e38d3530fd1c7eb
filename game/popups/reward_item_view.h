#pragma once

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"

namespace quillby::game {

// One reward, as its picture and its amount.
//
// TODO: Evidence, multipliers and the durations of timed rewards are not shown.
class RewardItemView : public UIView {
public:
    void SetConsumable(const ConsumableBalance& consumable);
};

}  // namespace quillby::game
