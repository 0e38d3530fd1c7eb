#pragma once

#include <string>
#include <vector>

#include "game/backend/account_type.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// The player's switches (music, sound, notifications, hints), their account, and the ways to support, the legal
// pages and the credits. It shows the customer id and the build's version for support to ask about.
//
//     PopupHost::Show<SettingsPopup>();
//
// Every switch takes effect at once and is kept where its owner keeps it, so the popup holds none of them.
class SettingsPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<SettingsPopup>& fields);

    void ToggleMusic();
    void ToggleSound();
    void ToggleNotifications();
    void ToggleHints();
    void SignIn();
    void Disconnect();
    void ShowProfile();
    void ShowCredits();
    void ShowPrivacyWeb();
    void ShowOSS();
    void ShowSupport();

    void UpdateAccountState();
    void SetAccountType(AccountType type);

    void OnFocusGained() override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void NotificationsActiveChanged(bool isActive);
    void HelpshiftMessagesUpdated(int64_t count);
    void CheckNotificationEnabled();
    void SetNotificationImage();
    void SetHintsToggleImage();
    void SetAudioImages();
    void RefreshProfileNotification();

    std::vector<Ref<Sprite>> m_notificationSprites;  // Off, then on.
    Ref<Image> m_notificationToggle;
    Ref<Image> m_musicToggleDisable;
    Ref<Image> m_soundToggleDisable;
    Ref<SceneObject> m_hintsToggle;
    Ref<Image> m_hintsToggleDisable;
    Ref<SceneObject> m_accountConnectButton;
    Ref<SceneObject> m_accountDisconnectButton;
    Ref<SceneObject> m_supportButton;
    Ref<SceneObject> m_supportNotificationBlip;
    Ref<SceneObject> m_buttonLayout;
    Routine m_notificationEnabledCheckCo;
};

}  // namespace quillby::game
