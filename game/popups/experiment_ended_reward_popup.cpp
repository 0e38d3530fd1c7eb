/*
 * Registers the popup and fills the inherited reward display with a sample bundle of 1234 coins
 * for localization screenshots.
 */
#include "game/popups/experiment_ended_reward_popup.h"

#include "shared/config/economy/consumable.h"

namespace quillby::game {

COMPONENT(ExperimentEndedRewardPopup);

void ExperimentEndedRewardPopup::Describe(Fields<ExperimentEndedRewardPopup>& fields) {
    fields.Base<RewardPopup>();
}

Steps ExperimentEndedRewardPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const ItemBundle bundle{.source = ItemBundle::SourceType::Experiment,
                            .consumables = {{ConsumableType::Coins, 1234}}};
    // Uses the same "bundle" key as a real showing, and must run before the screenshot is taken.
    SetContent({{"bundle", bundle}});
    co_yield TakeScreenshotOf(this, screenshots, "UI/" + ScreenshotDir() + "/ExperimentEnded" + ScreenshotSkin());
}

}  // namespace quillby::game
