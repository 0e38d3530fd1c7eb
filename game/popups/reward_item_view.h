#pragma once

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"

namespace quillby::game {

// One reward, as its picture and its amount.
//
// TODO: evidence, multipliers and the durations of timed rewards are shown once the story and the live events
// bring them.
class RewardItemView : public UIView {
public:
    void SetConsumable(const ConsumableBalance& consumable);
};

}  // namespace quillby::game
