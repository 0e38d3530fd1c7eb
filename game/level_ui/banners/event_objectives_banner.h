#pragma once

#include "game/level_ui/banners/objectives_banner.h"
#include "game/widgets/screenshot_content.h"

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
