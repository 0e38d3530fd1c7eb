#pragma once

#include <cstdint>

#include "game/backend/account_type.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

// Offers to link an account. Content: "showApple", "entryPoint", "OnConnect", "OnCancel".
class AccountLoginInfoPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<AccountLoginInfoPopup>& fields);

    void SetContent(ContentTable content) override;
    void ConnectFacebook();
    void ConnectApple();
    void OpenPrivacy();
    void Cancel();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    void CheckVantorLogin(Callback<> onReady);
    void OnConnectionEnded(bool isConnected);
};

// Says which account is linked, or that none is any more. Content: "accountType".
class AccountLoginPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    void SetContent(ContentTable content) override;

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

// Asks before unlinking the account. Content: "accountType", "shouldRestartSession", "showSpinner", "OnDisconnected",
// "OnFailed", "OnCanceled".
class AccountDisconnectPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<AccountDisconnectPopup>& fields);

    void SetContent(ContentTable content) override;
    void Disconnect();
    void Cancel();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    AccountType m_accountType = AccountType::None;
};

// The choice between the game on this device and the one that the account already has. Content: "existingProgress"
// (an int), "existingCoins" (an int64_t), "OnKeepCurrentProgress", "OnLoadGame".
class AccountConflictPopup : public Popup {
public:
    static void Describe(Fields<AccountConflictPopup>& fields);

    void SetContent(ContentTable content) override;
    void KeepCurrentProgress();
    void LoadGame();

private:
    void Confirm(int progress, int64_t coins, std::string action);

    int m_existingProgress = 0;
    int64_t m_existingCoins = 0;
};

// Has that choice typed out, since the other game is given up for it. Content: "progress", "coins", "OnConfirm",
// "OnCancel".
class AccountConflictConfirmPopup : public Popup {
public:
    static void Describe(Fields<AccountConflictConfirmPopup>& fields);

    void SetContent(ContentTable content) override;
    void Confirm();
    void Cancel();
    void OnUpdate() override;

protected:
    void OnAwake() override;

private:
    void OnTextChanged();

    Ref<TextField> m_input;
    Ref<Button> m_confirmButton;
    Ref<RectTransform> m_offsetRoot;
    float m_keyboardOffset = 0;  // How far the root moves up to clear an on-screen keyboard.
    Vec2 m_originalOffset{};
};

}  // namespace quillby::game
