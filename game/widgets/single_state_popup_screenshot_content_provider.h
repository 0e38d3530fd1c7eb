#pragma once

#include <string>

#include "game/content/localization/screenshot_content.h"

namespace quillby::game {

// On the template of a popup that has one state only: its one screenshot, under "UI/" and the folder given.
class SingleStatePopupScreenshotContentProvider : public Behaviour, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<SingleStatePopupScreenshotContentProvider>& fields);

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    std::string m_subDir;
};

}  // namespace quillby::game
