#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// Passes over the board when the last move has been played.
class OutOfMovesBanner : public UIView, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<OutOfMovesBanner>& fields);

    // Ends when it has passed, which is the end of the banner too.
    Routine ShowBanner();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    virtual Steps CoShow();

private:
    Ref<Animation> m_animator;
    std::string m_appear = "appear";
};

}  // namespace quillby::game
