#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class LocalizedRichText;

// The splash scene's buttons, its spinner and the id that the player quotes to support.
class SplashHUD : public UIView, public IUIScreenshotContentProvider {
public:
    enum class ButtonState { Hidden, PlayVisible, SignInVisible };

    static void Describe(Fields<SplashHUD>& fields);

    void SetButtonState(ButtonState state, bool spinnerVisible);
    void UpdateCustomerID();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;

private:
    Ref<LocalizedRichText> m_customerIdLabel;
};

}  // namespace quillby::game
