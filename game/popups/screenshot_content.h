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

// The name of the template that the view is a copy of.
inline std::string TemplateNameOf(const SceneElement& view) {
    return view.Name().substr(0, view.Name().find("(Clone)"));
}

// A screenshot of the localised texts below `view`, under a name such as "UI/PausePopup".
Routine TakeScreenshotOf(Ref<SceneElement> view, Ref<LocalizationScreenshots> screenshots, std::string name,
                         Callback<> onLocaleChange = {});

}  // namespace quillby::game
