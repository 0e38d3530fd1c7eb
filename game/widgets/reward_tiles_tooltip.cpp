/*
 * Turns a list of consumables into a row of tiles, made anew at each call of ShowRewardTiles,
 * which ends by fitting the width to the number of rewards.
 */
#include "game/widgets/reward_tiles_tooltip.h"

#include "game/widgets/reward_item_view.h"

namespace quillby::game {

void RewardTilesTooltip::Describe(Fields<RewardTilesTooltip>& fields) {
    fields.Base<UIView>();
    FIELD(m_rewardItemViewTemplate);
    FIELD(m_rewardContainer);
    FIELD(defaultWidth);
    FIELD(defaultItemCount);
    FIELD(increaseWidthPerItem);
    FIELD(widthContainer);
}

void RewardTilesTooltip::ShowRewardTiles(std::span<const ConsumableBalance> rewards) {
    for (const Ref<RewardItemView>& tile : m_rewardItemViews) {
        if (tile) Destroy(tile->GetSceneObject());
    }
    m_rewardItemViews.clear();
    for (const ConsumableBalance& consumable : rewards) {
        const Ref<RewardItemView> tile = Instantiate(m_rewardItemViewTemplate, m_rewardContainer);
        if (!tile) continue;
        tile->SetConsumable(consumable, true, std::nullopt);
        m_rewardItemViews.push_back(tile);
    }
    SetWidth(static_cast<int>(rewards.size()));
}

void RewardTilesTooltip::SetWidth(int itemCount) {
    // Up to defaultItemCount rewards the width is left alone. Beyond it each further tile adds
    // increaseWidthPerItem: with the default values six rewards give 540 + 40 * 2 = 620.
    if (itemCount <= defaultItemCount || !widthContainer) return;
    widthContainer->SetSize(Axis::Horizontal,
                            defaultWidth + increaseWidthPerItem * static_cast<float>(itemCount - defaultItemCount));
}

}  // namespace quillby::game
