#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/level_ui/banners/objectives_banner.h"

namespace quillby::game {

// Says which try at the level this is, while the league counts them.
class EventObjectivesBanner : public ObjectivesBanner, public IUIScreenshotContentProvider {
public:
    Routine ShowObjectivesBanner();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;

private:
    void ShowTry(int failedTries);
};

}  // namespace quillby::game
