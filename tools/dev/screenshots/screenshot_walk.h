#pragma once

#include <string>

#include "base/files.h"
#include "game/content/localization/quillby_localization_screenshots.h"

namespace quillby::dev {

using namespace korvel;

// Walks the screenshot providers after the login, in English, writes a picture of each screen that they hand over
// into one folder, and quits: popups, then views made from templates, then tutorials, every kind and style of a
// cutscene's line, then the story.
//
//     quillby-dev --screenshots shots/     shots/UI/PausePopup.png, shots/Tutorials/Intro_00.png, ...
class ScreenshotWalk : public game::QuillbyLocalizationScreenshots {
public:
    static void Start(Path folder);

    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange = {},
                           bool yieldAfterLocaleChange = false) override;
    // Where a screen's picture goes: a file below the folder, whatever the name holds.
    static Path FileFor(const Path& folder, std::string_view screenName);
    int PicturesWritten() const { return m_written; }

private:
    Steps CoWalk();
    Steps CoCapture(std::string name, Callback<> onLocaleChange);

    Path m_folder;
    int m_asked = 0;
    int m_written = 0;
};

}  // namespace quillby::dev
