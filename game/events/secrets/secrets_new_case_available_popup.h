#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// A note that a new case can be started.
class SecretsNewCaseAvailablePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<SecretsNewCaseAvailablePopup>& fields);

    void OnCloseClicked() { Close(); }

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
