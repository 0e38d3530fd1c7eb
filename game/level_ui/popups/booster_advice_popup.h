#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class ILevelFlow;

// After a lost level, suggests one of the player's own pre-game boosters for the next try, and chooses it in the
// level start popup when taken. It is offered only in the legacy gameplay, rests for a while once shown, and comes on
// the last life or at every fifth attempt.
class BoosterAdvicePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<BoosterAdvicePopup>& fields);

    // Whether the advice is due now, and for which boosters. The flow, if given, may make a booster free, and a free
    // booster needs no advice.
    static bool ShouldShow(const ILevelFlow* levelFlow);
    // 0 when the player's data has no record of them.
    static int GetLevelAttempts();

    void SetContent(ContentTable content) override;
    void OnUseclicked();

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnEnabled() override;

private:
    // The one that is advised, by priority; they are those of the last `ShouldShow`.
    static void ResolvePriority();
    Steps CoAnimate();

    Ref<Animation> m_animation;

    static inline bool sm_DiscoAvailable = false;
    static inline bool sm_RocketBombAvailable = false;
    static inline bool sm_PaperPlanesAvailable = false;
};

}  // namespace quillby::game
