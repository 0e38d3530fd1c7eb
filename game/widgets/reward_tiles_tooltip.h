#pragma once

#include <span>
#include <vector>

#include "game/prelude.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::game {

class RewardItemView;

// A tooltip that lays out rewards as tiles, one a reward, and grows wider past a few of them. The tooltips of a
// reward track derive from it and add what they tell besides the rewards.
class RewardTilesTooltip : public UIView {
public:
    static void Describe(Fields<RewardTilesTooltip>& fields);

    // Replaces the tiles now shown with one a reward, and fits the width to them.
    void ShowRewardTiles(std::span<const ConsumableBalance> rewards);
    void SetWidth(int itemCount);

private:
    Ref<RewardItemView> m_rewardItemViewTemplate;
    Ref<RectTransform> m_rewardContainer;
    float defaultWidth = 540;
    int defaultItemCount = 4;
    float increaseWidthPerItem = 40;
    Ref<RectTransform> widthContainer;
    std::vector<Ref<RewardItemView>> m_rewardItemViews;
};

}  // namespace quillby::game
