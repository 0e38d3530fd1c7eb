/*
 * Draws the settings screen from values that live elsewhere and writes the player's changes
 * straight back to them. OnAwake and OnStart connect the listeners and fill in the first state;
 * after that a toggle flips its stored value and redraws its image from it. The login and
 * disconnect popups report back through UpdateAccountState. The notification switch also runs a
 * delayed check, since the device may refuse it.
 */
#include "game/popups/settings_popup.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/data/build_info.h"
#include "game/audio/audio_utils.h"
#include "game/backend/accounts/account_popups.h"
#include "game/backend/player.h"
#include "game/backend/sdk/privacy_web.h"
#include "game/backend/sdk/service_settings.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/events/profile_popup.h"
#include "game/level_ui/running_level.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/popups/credits_popup.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"
#include "game/services/helpshift_manager.h"
#include "game/services/local_notification_manager.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/message_popup.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

namespace {

constexpr char SETTINGS_LOCK[] = "SettingsPopup";
constexpr std::string_view SETTINGS_NO_CUSTOMER_ID = "SETTINGS/noCustomerId";
// Long enough for the device to have answered whether it lets the game notify.
constexpr float NOTIFICATION_CHECK_DELAY = 1;

// Returns a reference, so what a toggle writes lands in the player's data and not in a copy.
LocalData& SettingsLocal() {
    return Player::Instance()->Data().localData;
}

// Does nothing for a reference that is not set, so a template may leave the object out.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

COMPONENT(SettingsPopup);

void SettingsPopup::Describe(Fields<SettingsPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_notificationSprites);
    FIELD(m_notificationToggle);
    FIELD(m_musicToggleDisable);
    FIELD(m_soundToggleDisable);
    FIELD(m_hintsToggle);
    FIELD(m_hintsToggleDisable);
    FIELD(m_accountConnectButton);
    FIELD(m_accountDisconnectButton);
    FIELD(m_supportButton);
    FIELD(m_supportNotificationBlip);
    FIELD(m_buttonLayout);
    METHOD(ToggleMusic);
    METHOD(ToggleSound);
    METHOD(ToggleNotifications);
    METHOD(ToggleHints);
    METHOD(SignIn);
    METHOD(Disconnect);
    METHOD(ShowProfile);
    METHOD(ShowCredits);
    METHOD(ShowPrivacyWeb);
    METHOD(ShowOSS);
    METHOD(ShowSupport);
}

void MainHUDTopBar::ShowSettings() {
    PopupHost::Show<SettingsPopup>();
}

void SettingsPopup::OnAwake() {
    FTUE::Hide(SETTINGS_LOCK);
    Popup::OnAwake();
    if (const auto notifications = LocalNotificationManager::ExistingInstance()) {
        notifications->OnNotificationsActiveChanged.Add(this, &SettingsPopup::NotificationsActiveChanged);
    }
}

void SettingsPopup::OnStart() {
    Popup::OnStart();
    UpdateAccountState();

    const auto support = HelpshiftManager::Instance();
    // Without an initialised support service the button stays as the template has it. The blip
    // starts hidden, and the callback is added before the count is requested, so that the answer
    // cannot arrive unheard.
    if (support && support->IsInit()) {
        SetShown(m_supportButton, true);
        SetShown(m_supportNotificationBlip, false);
        support->UnreadMessagesCallbacks.Add(this, &SettingsPopup::HelpshiftMessagesUpdated);
        support->RequestUnreadMessagesCount(true);
    }

    const std::string customerId = Player::Instance()->CustomerId();
    SetTagContent("customerId", customerId.empty() ? Localizer::Localize(SETTINGS_NO_CUSTOMER_ID) : customerId);
    SetTagContent("version", BuildInfo::Get()->Version());
    RefreshProfileNotification();

    SetNotificationImage();
    SetHintsToggleImage();
    SetAudioImages();
    // Comes after the calls that show or hide buttons, so that the layout is worked out from the
    // final set.
    ForceRefreshLayout(m_buttonLayout);
}

// The listeners bound to this popup leave with it.
void SettingsPopup::OnDestroyed() {
    FTUE::Restore(SETTINGS_LOCK);
    Popup::OnDestroyed();
}

void SettingsPopup::OnFocusGained() {
    // The player may have looked at new avatars in the profile opened from here, so the mark is
    // worked out again on return.
    RefreshProfileNotification();
}

void SettingsPopup::RefreshProfileNotification() {
    SetTagContent("profileNotification", !SettingsLocal().unviewedAvatars.empty());
}

// Reads the account afresh on each call, which is why it can serve both popups as a callback. With
// sign-in switched off in the client configuration both buttons are hidden, whatever the account.
void SettingsPopup::UpdateAccountState() {
    const bool signInEnabled = GameData::Get()->GetClientConfiguration()->showFacebookLogin;
    SetTagContent("signInEnabled", signInEnabled);
    if (signInEnabled) {
        SetAccountType(Player::Instance()->AccountType());
    } else {
        SetShown(m_accountConnectButton, false);
        SetShown(m_accountDisconnectButton, false);
    }
}

// Only draws the given type and leaves the player's account alone, so the screenshot walk can pass
// any type. "accountStateText" is given a key, but "connectedNetwork" a text already localised,
// which keeps its last value when the type is None.
void SettingsPopup::SetAccountType(AccountType type) {
    const bool connected = type != AccountType::None;
    SetShown(m_accountConnectButton, !connected);
    SetShown(m_accountDisconnectButton, connected);
    SetTagContent("accountStateText",
                  std::string(connected ? "ACCOUNT/accountStateConnected" : "ACCOUNT/accountStateDisconnected"));
    if (connected)
        SetTagContent("connectedNetwork", Localizer::Localize("ACCOUNT/Networks/" + std::string(NameOf(type))));
}

void SettingsPopup::ToggleMusic() {
    const auto audio = AudioUtils::Instance();
    audio->SetMusicEnabled(!audio->IsMusicEnabled());
    SetAudioImages();
}

void SettingsPopup::ToggleSound() {
    const auto audio = AudioUtils::Instance();
    audio->SetSoundEnabled(!audio->IsSoundEnabled());
    SetAudioImages();
}

// The two images mark the off state, so each is enabled when its setting is false.
void SettingsPopup::SetAudioImages() {
    const auto audio = AudioUtils::Instance();
    if (m_musicToggleDisable) m_musicToggleDisable->SetEnabled(!audio->IsMusicEnabled());
    if (m_soundToggleDisable) m_soundToggleDisable->SetEnabled(!audio->IsSoundEnabled());
}

// Turning the switch on stores true and schedules a check one second later; if the setting is
// false again by then, the player is told that notifications cannot be enabled. Turning it off
// within that second must stop the pending check, which would otherwise take the player's own
// choice for a refusal.
void SettingsPopup::ToggleNotifications() {
    SettingsLocal().localNotificationQuestionAnswered = true;
    if (m_notificationEnabledCheckCo) StopRoutine(this, m_notificationEnabledCheckCo);
    m_notificationEnabledCheckCo = nullptr;

    bool& enabled = SettingsLocal().localNotificationsEnabled;
    enabled = !enabled;
    if (const auto notifications = LocalNotificationManager::ExistingInstance()) {
        if (enabled) {
            m_notificationEnabledCheckCo =
                Invoke(this, {this, &SettingsPopup::CheckNotificationEnabled}, NOTIFICATION_CHECK_DELAY);
        }
        notifications->SetLocalNotificationsEnabled(enabled);
    }
    SetNotificationImage();
}

void SettingsPopup::CheckNotificationEnabled() {
    // The check has run, so its handle is dropped and a later toggle has nothing to stop.
    m_notificationEnabledCheckCo = nullptr;
    if (!SettingsLocal().localNotificationsEnabled)
        MessagePopup::Show(MessagePopup::Message::CannotEnableLocalNotification);
}

void SettingsPopup::NotificationsActiveChanged(bool) {
    SetNotificationImage();
}

void SettingsPopup::SetNotificationImage() {
    // If the sprite list is too short for the index, the picture stays as it is.
    const size_t index = SettingsLocal().localNotificationsEnabled ? 1 : 0;
    if (m_notificationToggle && index < m_notificationSprites.size()) {
        m_notificationToggle->SetSprite(m_notificationSprites[index]);
    }
}

void SettingsPopup::SetHintsToggleImage() {
    const auto config = GameData::Get()->GetClientConfiguration();
    // The switch is offered only while the active suggestions are of the Rotating type; the stored
    // setting is not changed by that.
    SetShown(m_hintsToggle, config->ActiveMoveSuggestionsConfig().suggestionType == MoveSuggestionType::Rotating);
    if (m_hintsToggleDisable) m_hintsToggleDisable->SetEnabled(!SettingsLocal().hintsEnabled);
}

void SettingsPopup::ToggleHints() {
    bool& hintsEnabled = SettingsLocal().hintsEnabled;
    hintsEnabled = !hintsEnabled;
    SetHintsToggleImage();
    // A level may be running under the popup, and its hints have to pick up the new setting.
    RestartRunningLevelHints();
    Analytics::Instance()->HintsToggled();
}

void SettingsPopup::SignIn() {
    const auto login = PopupHost::Show<AccountLoginInfoPopup>({{"entryPoint", Analytics::LoginEntryPoint::Settings}});
    // Runs on closing whether or not the player signed in, which works because the state is read
    // anew.
    if (login) login->onClose.push_back({this, &SettingsPopup::UpdateAccountState});
}

void SettingsPopup::Disconnect() {
    PopupHost::Show<AccountDisconnectPopup>({{"OnDisconnected", Callback<>{this, &SettingsPopup::UpdateAccountState}}});
}

void SettingsPopup::ShowProfile() {
    PopupHost::Show<ProfilePopup>("secrets", {});
}

void SettingsPopup::ShowCredits() {
    PopupHost::Show<CreditsPopup>();
}

void SettingsPopup::ShowPrivacyWeb() {
    OpenPrivacyWeb();
}

void SettingsPopup::ShowOSS() {
    DeviceServices::OpenUrl(ServiceSettings::Get().LicencesUrl());
}

void SettingsPopup::ShowSupport() {
    SetShown(m_supportNotificationBlip, false);
    HelpshiftManager::Instance()->ShowFAQs();
}

void SettingsPopup::HelpshiftMessagesUpdated(int64_t count) {
    SetShown(m_supportNotificationBlip, count > 0);
}

Steps SettingsPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    SetShown(m_supportButton, true);
    SetShown(m_supportNotificationBlip, true);
    SetTagContent("signInEnabled", true);
    const struct {
        const char* name;
        AccountType type;
    } screens[] = {
        {"UI/SettingsPopup/Facebook", AccountType::Facebook},
        {"UI/SettingsPopup/Apple", AccountType::Apple},
        {"UI/SettingsPopup/Guest", AccountType::None},
    };
    for (const auto& [name, type] : screens) {
        // Localised strings are looked up when the tags are set, so a change of locale has to set
        // them again and then refresh the layout, as the new texts may differ in width.
        const auto onLocaleChange = [this, type] {
            SetAccountType(type);
            SetTagContent("customerId", Localizer::Localize(SETTINGS_NO_CUSTOMER_ID));
            ForceRefreshLayout(m_buttonLayout);
        };
        co_yield TakeScreenshotOf(this, screenshots, name, {this, onLocaleChange});
    }

    // Over the settings, as the player opens them from here: the name box, and the credits.
    const auto takeOnTop = [&](const char* name) -> Steps {
        co_yield Co::Wait(0.8f);
        const Ref<Popup> top = PopupHost::TopmostPopup();
        // If nothing opened, the topmost popup is the settings themselves; leaving here keeps them
        // from being closed, as the walk must leave its popup open.
        if (!top || top == Ref<Popup>(this)) co_return;
        co_yield TakeScreenshotOf(top, screenshots, name);
        top->Close();
        co_yield Co::Wait(0.5f);
    };
    // Each popup is captured and closed before the next one opens, so the second name cannot go to
    // a picture of the first.
    ShowProfile();
    co_yield takeOnTop("UI/SettingsPopup/Profile");
    ShowCredits();
    co_yield takeOnTop("UI/SettingsPopup/Credits");
}

}  // namespace quillby::game
