#pragma once

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::game {

// One reward, as its picture and its amount: a consumable, a piece of evidence or the progress of an event.
//
// TODO: the durations of timed rewards are shown once the shop brings them.
class RewardItemView : public UIView {
public:
    void SetConsumable(const ConsumableBalance& consumable);
    void SetCollectionItem(int itemId);
    // With the event's type, whose progress icon it shows.
    void SetEventProgress(const std::string& eventType, int progress);
    // Counts the amount shown up to what the multiplier makes of it.
    Routine AnimateTokenMultiplier(meta::EventTokenMultiplier multiplier);

private:
    Steps CoCountUp(int64_t from, int64_t to);

    int64_t m_amount = 0;
};

}  // namespace quillby::game
