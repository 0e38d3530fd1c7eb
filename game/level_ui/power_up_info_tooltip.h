#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class PowerUpData;

// Says what the selected power-up does, for as long as one is selected.
class PowerUpInfoTooltip : public UIView, public IUIScreenshotContentProvider {
public:
    void SetPowerUp(Ref<PowerUpData> data);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
};

}  // namespace quillby::game
