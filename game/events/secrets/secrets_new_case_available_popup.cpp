/*
 * Registers the popup and its close handler by reflection, and gives the localization walk a
 * single picture, as the popup has only one state to show.
 */
#include "game/events/secrets/secrets_new_case_available_popup.h"

namespace quillby::game {

COMPONENT(SecretsNewCaseAvailablePopup);

void SecretsNewCaseAvailablePopup::Describe(Fields<SecretsNewCaseAvailablePopup>& fields) {
    fields.Base<Popup>();
    METHOD(OnCloseClicked);
}

Steps SecretsNewCaseAvailablePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/NewCaseAvailablePopup");
}

}  // namespace quillby::game
