#pragma once

#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// The leagues from the lowest to the highest, the player's own lit and scrolled into view. Content: "league"
// (1-based).
class ZudezIzadLeagueInfoPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static constexpr char CURRENT_LEAGUE[] = "currentLeague";

    static void Describe(Fields<ZudezIzadLeagueInfoPopup>& fields);

    void SetContent(ContentTable content) override;
    // Brings the element to where the list's pivot was.
    void SetScrollPositionTo(Ref<RectTransform> target);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    void OnStart() override;
    void LiftGlow();

    Ref<ScrollView> m_scrollRect;
    Ref<RectTransform> glowEffect;            // Has a canvas of its own.
    std::vector<Ref<UIView>> leagueElements;  // By league, the first's first.
};

// A promotion: the old league's icon gives way to the new one's. Content: "newLeague" (the new league's index, from
// 0). Its button shows once the change has played.
class ZudezIzadPromotionPopup : public Popup {
public:
    static void Describe(Fields<ZudezIzadPromotionPopup>& fields);

    void SetContent(ContentTable content) override;
    Steps CoRunAnimation();
    void OnConfirm();

private:
    std::vector<Ref<Sprite>> m_leagueSprites;  // By league index, from 0.
    Ref<Animation> m_promoAnimation;
    std::string m_promoAppear;
    Ref<SceneObject> m_button;
};

}  // namespace quillby::game
