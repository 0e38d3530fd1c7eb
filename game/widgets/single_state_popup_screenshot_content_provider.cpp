/*
 * Takes a popup's single localization screenshot, filed under the name of the popup object's
 * template.
 */
#include "game/widgets/single_state_popup_screenshot_content_provider.h"

#include "game/content/localization/localization_screenshots.h"

namespace quillby::game {

COMPONENT(SingleStatePopupScreenshotContentProvider);

void SingleStatePopupScreenshotContentProvider::Describe(Fields<SingleStatePopupScreenshotContentProvider>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_subDir);
}

Steps SingleStatePopupScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    const std::string name = TemplateNameOf(*GetSceneObject());
    screenshots->DestroyCheats(GetSceneObject());
    // With m_subDir "shop" and a template named "Offer" the path is "UI/shop/Offer"; without a
    // folder it is "UI/Offer", with no doubled slash.
    co_yield TakeScreenshotOf(GetSceneObject(), screenshots, "UI/" + (m_subDir.empty() ? "" : m_subDir + "/") + name);
}

}  // namespace quillby::game
