#pragma once

#include "game/popups/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class PowerUpData;

// Says what the selected power-up does.
class PowerUpInfoTooltip : public UIView, public IUIScreenshotContentProvider {
public:
    void SetPowerUp(Ref<PowerUpData> data);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
