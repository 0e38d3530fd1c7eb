#pragma once

#include "game/widgets/reward_popup.h"

namespace quillby::game {

// Pays out what an ended experiment left in the save. A reward popup in all but its template: the popup's custom tag
// is the experiment's id, so each experiment may dress it its own way and the rest fall back to the plain one.
//
//     PopupHost::Show<ExperimentEndedRewardPopup>(bundle.sourceId, {{"bundle", bundle}, {"animateRewards", true}});
class ExperimentEndedRewardPopup : public RewardPopup {
public:
    static void Describe(Fields<ExperimentEndedRewardPopup>& fields);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
