#pragma once

#include <string>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby {
struct ProgressionRewardBox;
}

namespace quillby::game {

class RewardItemView;

// The tooltip of a board's reward box: a tile for each item and each consumable in it, items first, and the level at
// which the box is earned.
class RewardItemTooltip : public UIView, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<RewardItemTooltip>& fields);

    int LevelNumber() const { return m_levelNumber; }
    const std::vector<Ref<RewardItemView>>& Tiles() const { return m_rewardItemViews; }

    void ShowRewards(const ProgressionRewardBox& box);
    // For the translators: the first reward box of the economy.
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Ref<RewardItemView> m_rewardItemViewTemplate;
    Ref<RectTransform> m_rewardContainer;
    // The folder of its screenshot, when it has one of its own.
    std::string m_screenshotSubDir;
    std::vector<Ref<RewardItemView>> m_rewardItemViews;
    int m_levelNumber = 0;
};

}  // namespace quillby::game
