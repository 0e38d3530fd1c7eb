/*
 * Finds the name of a view's template and gathers a view's localised texts for a screenshot.
 */
#include "game/content/localization/screenshot_content.h"

#include "game/content/localization/localization_screenshots.h"

namespace quillby::game {

// "PausePopup(Clone)" gives "PausePopup"; without the suffix `find` gives `npos` and the whole
// name stays.
std::string TemplateNameOf(const SceneElement& view) {
    return view.Name().substr(0, view.Name().find("(Clone)"));
}

Routine TakeScreenshotOf(Ref<SceneElement> view, Ref<LocalizationScreenshots> screenshots, std::string name,
                         Callback<> onLocaleChange) {
    // Includes texts that are inactive at the moment.
    const LocalizedScreen screen{std::move(name), view->GetComponentsInChildren<ILocalizedElement>(Inactive::Include)};
    return screenshots->TakeScreenshot(screen, std::move(onLocaleChange));
}

}  // namespace quillby::game
