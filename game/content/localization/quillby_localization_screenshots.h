#pragma once

#include "game/content/localization/localization_screenshots.h"

namespace quillby::game {

// The game's own screenshot tool. Views that behave differently while screenshots are taken ask `IsRunning`, which
// stays false: the game never starts a run.
class QuillbyLocalizationScreenshots : public LocalizationScreenshots {
public:
    static bool IsRunning() { return false; }
};

}  // namespace quillby::game
