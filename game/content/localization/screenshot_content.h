#pragma once

#include <string>

#include "game/prelude.h"

// How popups and views walk through their states, so that translators get a picture of every text in its place.
namespace quillby::game {

class LocalizationScreenshots;

class IUIScreenshotContentProvider {
public:
    virtual ~IUIScreenshotContentProvider() = default;
    // Takes one screenshot of each state.
    virtual Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) = 0;
};

class IPopupScreenshotContentProvider {
public:
    virtual ~IPopupScreenshotContentProvider() = default;
    // What the popup is shown with before the walk.
    virtual ContentTable DefaultLocalizationScreenshotContent() const { return {}; }
    // Takes one screenshot of each state, and leaves the popup open.
    virtual Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) = 0;
};

// A view that is one long drawn animation, pictured at chosen moments of it.
class IAnimatedCutsceneScreenshotContentProvider {
public:
    virtual ~IAnimatedCutsceneScreenshotContentProvider() = default;
    // Takes one screenshot at each moment, named `basePath` and its number: "Lines/Intro_00", "Lines/Intro_01".
    virtual Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots, std::string basePath,
                                                         Callback<> onLocaleChange) = 0;
};

// The name of the template that the view is a copy of.
std::string TemplateNameOf(const SceneElement& view);

// A screenshot of the localised texts below `view`, under a name such as "UI/PausePopup".
Routine TakeScreenshotOf(Ref<SceneElement> view, Ref<LocalizationScreenshots> screenshots, std::string name,
                         Callback<> onLocaleChange = {});

}  // namespace quillby::game
