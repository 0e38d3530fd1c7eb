/*
 * Drives the splash's tagged panels and the customer id label. SplashScene picks the button state,
 * while the label fills itself from the player's data when the view starts and again once the
 * Vantor login is ready.
 */
#include "game/scenes/splash_hud.h"

#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"

namespace quillby::game {

COMPONENT(SplashHUD);

void SplashHUD::Describe(Fields<SplashHUD>& fields) {
    fields.Base<UIView>();
    FIELD(m_customerIdLabel);
}

void SplashHUD::OnStart() {
    UpdateCustomerID();
    // The first call shows an id already in the save; this one picks up an id that the login
    // brings or changes.
    VantorLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &SplashHUD::UpdateCustomerID});
}

void SplashHUD::SetButtonState(ButtonState state, bool spinnerVisible) {
    SetTagContent("buttonsPanelVisible", state == ButtonState::PlayVisible);
    SetTagContent("buttonsPanelWithFacebookVisible", state == ButtonState::SignInVisible);
    SetTagContent("spinnerVisible", spinnerVisible);
}

void SplashHUD::UpdateCustomerID() {
    const std::string& id = Player::Instance()->Data().customerId;
    m_customerIdLabel->SetActive(!id.empty());
    if (!id.empty()) m_customerIdLabel->SetArgument("id", id);
}

Steps SplashHUD::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Each state is set before its shot is yielded, so the picture shows that panel without the
    // spinner.
    SetButtonState(ButtonState::PlayVisible, false);
    co_yield TakeScreenshotOf(this, screenshots, "UI/SplashHUD/Play");
    SetButtonState(ButtonState::SignInVisible, false);
    co_yield TakeScreenshotOf(this, screenshots, "UI/SplashHUD/SignIn");
}

}  // namespace quillby::game
