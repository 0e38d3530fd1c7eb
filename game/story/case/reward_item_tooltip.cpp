/*
 * Fills the tooltip anew from a reward box: the old tiles are destroyed, then one copy of the
 * template is made for each item and each consumable. The tiles are kept in a list so that the
 * next ShowRewards can remove them. The screenshot routine fills the tooltip through the same
 * method.
 */
#include "game/story/case/reward_item_tooltip.h"

#include "framework/util/transform_extensions.h"
#include "game/content/game_data.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/economy/progression_rewards.h"

namespace quillby::game {

COMPONENT(RewardItemTooltip);

void RewardItemTooltip::Describe(Fields<RewardItemTooltip>& fields) {
    fields.Base<UIView>();
    FIELD(m_rewardItemViewTemplate);
    FIELD(m_rewardContainer);
    FIELD(m_screenshotSubDir);
}

void RewardItemTooltip::ShowRewards(const ProgressionRewardBox& box) {
    for (const Ref<RewardItemView>& tile : m_rewardItemViews) {
        if (tile) DestroyImmediate(tile->GetSceneObject());
    }
    m_rewardItemViews.clear();
    for (const int itemId : box.rewards.items) {
        const Ref<RewardItemView> tile = Instantiate(m_rewardItemViewTemplate, m_rewardContainer);
        tile->SetCollectionItem(itemId);
        m_rewardItemViews.push_back(tile);
    }
    for (const ConsumableBalance& consumable : box.rewards.consumables) {
        const Ref<RewardItemView> tile = Instantiate(m_rewardItemViewTemplate, m_rewardContainer);
        tile->SetConsumable(consumable, true);
        m_rewardItemViews.push_back(tile);
    }
    m_levelNumber = box.calculatedLevelNumber;
    SetTagContent("levelNumber", int64_t{m_levelNumber});
}

Steps RewardItemTooltip::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const std::shared_ptr<const EconomyConfiguration> economy = GameData::Get()->GetEconomyConfiguration();
    // Without an economy or any box in it, the picture is taken of the tooltip as it stands.
    if (economy && !economy->progressionRewardBoxes.empty()) ShowRewards(economy->progressionRewardBoxes.front());
    // A subfolder "Case" gives "UI/Case/RewardItemTooltip"; an empty one gives
    // "UI/RewardItemTooltip", without a doubled slash.
    const std::string folder = m_screenshotSubDir.empty() ? "" : m_screenshotSubDir + "/";
    co_yield Co::WaitOrContinue(TakeScreenshotOf(this, screenshots, "UI/" + folder + "RewardItemTooltip",
                                                 {this, [this] { ForceRefreshLayout(GetSceneObject()); }}));
}

}  // namespace quillby::game
