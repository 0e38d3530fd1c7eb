#include "game/popups/reward_item_view.h"

#include "engine/render/sprite.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"

namespace quillby::game {

COMPONENT(RewardItemView);

void RewardItemView::SetConsumable(const ConsumableBalance& consumable) {
    if (const auto data = ContentDatabase::FindConsumable(consumable.type)) SetTagContent("icon", data->Icon());
    SetTagContent("amount", consumable.amount);
}

}  // namespace quillby::game
