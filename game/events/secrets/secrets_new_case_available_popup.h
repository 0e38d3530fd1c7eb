#pragma once

#include "game/prelude.h"
#include "game/widgets/screenshot_content.h"

namespace quillby::game {

// A note that a new case can be started.
class SecretsNewCaseAvailablePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<SecretsNewCaseAvailablePopup>& fields);

    void OnCloseClicked() { Close(); }

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
