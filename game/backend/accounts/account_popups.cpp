/*
 * Runs the dialogs for linking an account, unlinking it and choosing between two saved games. Each
 * popup reads its options and callbacks from its content table and leaves the account work to the
 * Facebook, Apple and session managers. A popup that waits for an outcome hides itself instead of
 * closing, so that it can come back if the player cancels or the connection fails. Unlinking is
 * the exception: its popup closes first, and a free function carries on with the content.
 */
#include "game/backend/accounts/account_popups.h"

#include "base/text.h"
#include "engine/ui/controls/text_field.h"
#include "game/backend/accounts/apple_sign_in_manager.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/backend/social/facebook_manager.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

std::string NetworkKey(AccountType type) {
    return fmt::format("ACCOUNT/Networks/{}", type);
}

// Needs a player whose meta game exists, as it is dereferenced unchecked.
int64_t CurrentCoins() {
    return Player::Instance()->MetaGame()->GetConsumables(ConsumableType::Coins);
}

// Fills `tag` and the same with "Coins" after it. The spaces do not break.
void ShowProgress(UIView& view, const std::string& tag, int sagaProgress, int64_t coins) {
    // Progress is shown one higher than it is stored, so 41 reads as 42. The sum is done in 64
    // bits, which keeps the largest int from overflowing.
    view.SetTagContent(tag, fmt::format("<sprite=\"icons\" name=\"star\">\u00a0{}", int64_t{sagaProgress} + 1));
    view.SetTagContent(tag + "Coins", fmt::format("<sprite=\"icons\" name=\"coin\">\u00a0{}", coins));
}

// It outlives the popup, which has closed by then, and so takes the popup's content along.
void DisconnectAccount(ContentTable content) {
    const auto fail = [content] {
        // The account type is read when the failure happens, not when the popup opened. Anything
        // but Apple gets the Facebook message. "OnFailed" waits until the player has closed that
        // message.
        const bool isApple = Player::Instance()->AccountType() == AccountType::Apple;
        Prompts::ShowMessage(isApple ? Prompts::Message::AppleDisconnectError
                                     : Prompts::Message::FacebookDisconnectError)
            ->onClose.push_back(content.Get<Callback<>>("OnFailed"));
    };
    // A retry enters the function again with the same content, so the session is checked anew each
    // time. Declining counts as a failed disconnect.
    if (!SessionManager::Instance()->IsSessionInitialized()) {
        GameServerRequestPolicy::ShowNetworkErrorPopup(
            [=](bool retry) { retry ? DisconnectAccount(content) : fail(); });
        return;
    }
    SessionManager::Instance()->DisconnectAccount(
        content.Get<bool>("showSpinner", true), content.Get<bool>("shouldRestartSession"), [=](bool isUnlinked) {
            if (!isUnlinked) return fail();
            // Shown without content, this popup takes its account type from the player, and says
            // that the account is disconnected if that is None. "OnDisconnected" runs when it
            // closes.
            PopupHost::Show<AccountLoginPopup>()->onClose.push_back(content.Get<Callback<>>("OnDisconnected"));
        });
}

}  // namespace

void AccountLoginInfoPopup::Describe(Fields<AccountLoginInfoPopup>& fields) {
    fields.Base<Popup>();
    METHOD(ConnectFacebook);
    METHOD(ConnectApple);
    METHOD(OpenPrivacy);
    METHOD(Cancel);
}
COMPONENT(AccountLoginInfoPopup);

void AccountLoginInfoPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // A "showApple" in the content overrides what the device offers, which lets the screenshot
    // content show Apple on a platform without it.
    SetTagContent("signInWithAppleAvailable",
                  GetContentValue("showApple", AppleSignInManager::Instance()->IsAvailable()));
}

// Runs onReady at once if the Vantor login has finished. Otherwise it asks the player, and a retry
// repeats the check through Invoke rather than from inside the answer. If the player declines,
// onReady is dropped and this popup stays as it was, because the callers hide it inside onReady.
void AccountLoginInfoPopup::CheckVantorLogin(Callback<> onReady) {
    if (VantorLoginSystem::HasFinished()) return onReady();
    const auto answered = [=, this](bool retry) {
        if (retry) Invoke(this, [=, this] { CheckVantorLogin(onReady); }, 0);
    };
    GameServerRequestPolicy::ShowNetworkErrorPopup({this, answered});
}

void AccountLoginInfoPopup::ConnectFacebook() {
    // Makes one callback for each outcome, since ConnectToFacebook takes success and failure
    // separately, whereas Apple's Login reports a single result.
    const auto ended = [this](bool isConnected) -> Callback<> {
        return {this, [=, this] {
                    Log::Info("AccountLoginInfoPopup.ConnectFacebook() {}", isConnected ? "success" : "failure");
                    OnConnectionEnded(isConnected);
                }};
    };
    CheckVantorLogin([=, this] {
        SetActive(false);
        FacebookManager::Instance()->ConnectToFacebook(GetContentValue("entryPoint", LoginEntryPoint::Settings),
                                                       ended(true), ended(false));
    });
}

void AccountLoginInfoPopup::ConnectApple() {
    const auto ended = [this](AppleSignInManager::Result result) {
        Log::Info("AccountLoginInfoPopup.ConnectApple() {}", result);
        // Canceled and Error are alike here: both bring the popup back.
        OnConnectionEnded(result == AppleSignInManager::Result::Success);
    };
    CheckVantorLogin([=, this] {
        SetActive(false);
        AppleSignInManager::Instance()->Login(GetContentValue("entryPoint", LoginEntryPoint::Settings), {this, ended});
    });
}

// On success "OnConnect" runs while the popup still exists, and then it closes. An Apple login
// that ends in a session restart does not come through here, since CompleteLogin calls no callback
// in that case.
void AccountLoginInfoPopup::OnConnectionEnded(bool isConnected) {
    if (!isConnected) return SetActive(true);
    RunCallback("OnConnect");
    Close();
}

void AccountLoginInfoPopup::OpenPrivacy() {
    SessionManager::Instance()->OpenPrivacyWeb();
}

void AccountLoginInfoPopup::Cancel() {
    RunCallback("OnCancel");
    Close();
}

ContentTable AccountLoginInfoPopup::DefaultLocalizationScreenshotContent() const {
    return {{"showApple", true}};
}

Steps AccountLoginInfoPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/AccountLoginInfoPopup");
}

COMPONENT(AccountLoginPopup);

void AccountLoginPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const AccountType type = GetContentValue("accountType", Player::Instance()->AccountType());
    SetTagContent("currentNetwork", NetworkKey(type));
    // The network tag is filled in for None as well; the two tags below then replace the title and
    // message with the disconnected texts.
    if (type != AccountType::None) return;
    SetTagContent("title", "ACCOUNT/disconnectedTitle");
    SetTagContent("message", "ACCOUNT/disconnectedMessage");
}

ContentTable AccountLoginPopup::DefaultLocalizationScreenshotContent() const {
    return {{"accountType", AccountType::Apple}};
}

Steps AccountLoginPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    for (const AccountType type : {AccountType::Apple, AccountType::Facebook, AccountType::None}) {
        // One popup is refilled for each picture, so SetContent must cope with being called
        // repeatedly.
        SetContent({{"accountType", type}});
        const std::string_view name = type == AccountType::None ? "Disconnect" : NameOf(type);
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/AccountLoginPopup/{}", name));
    }
}

void AccountDisconnectPopup::Describe(Fields<AccountDisconnectPopup>& fields) {
    fields.Base<Popup>();
    METHOD(Disconnect);
    METHOD(Cancel);
}
COMPONENT(AccountDisconnectPopup);

void AccountDisconnectPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_accountType = GetContentValue("accountType", Player::Instance()->AccountType());
    SetTagContent("connectedNetwork", NetworkKey(m_accountType));
    // There is nothing to unlink without an account, so the popup logs the mistake and closes
    // itself while it is still being filled.
    if (m_accountType != AccountType::None) return;
    Log::Error("Showed account disconnect when no account is connected");
    Close();
}

void AccountDisconnectPopup::Disconnect() {
    Close();
    // The content is read after Close, so closing must leave it intact until this call has taken
    // its copy.
    DisconnectAccount(Content());
}

void AccountDisconnectPopup::Cancel() {
    // The key is "OnCanceled" here, while the login and confirmation popups use "OnCancel". A
    // caller that mixes them up supplies a callback under a key that this popup does not read.
    RunCallback("OnCanceled");
    Close();
}

ContentTable AccountDisconnectPopup::DefaultLocalizationScreenshotContent() const {
    return {{"accountType", AccountType::Apple}};
}

Steps AccountDisconnectPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // None is left out because SetContent would log an error and close the popup.
    for (const AccountType type : {AccountType::Apple, AccountType::Facebook}) {
        SetContent({{"accountType", type}});
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/AccountDisconnectPopup/{}", type));
    }
}

void AccountConflictPopup::Describe(Fields<AccountConflictPopup>& fields) {
    fields.Base<Popup>();
    METHOD(KeepCurrentProgress);
    METHOD(LoadGame);
}
COMPONENT(AccountConflictPopup);

void AccountConflictPopup::SetContent(ContentTable content) {
    // Both numbers are kept because LoadGame needs them again for the confirmation. The current
    // game's numbers are not stored but read from the player each time.
    m_existingProgress = content.Get<int>("existingProgress");
    m_existingCoins = content.Get<int64_t>("existingCoins");
    Popup::SetContent(content);
    ShowProgress(*this, "currentProgress", Player::Instance()->SagaProgress(), CurrentCoins());
    ShowProgress(*this, "existingProgress", m_existingProgress, m_existingCoins);
}

void AccountConflictPopup::KeepCurrentProgress() {
    Confirm(Player::Instance()->SagaProgress(), CurrentCoins(), "OnKeepCurrentProgress");
}

void AccountConflictPopup::LoadGame() {
    Confirm(m_existingProgress, m_existingCoins, "OnLoadGame");
}

// Takes the figures of the game that is to be kept, and the content key of the callback to run
// once the player has confirmed. Until then nothing is decided: canceling the confirmation shows
// this popup again with both choices open.
void AccountConflictPopup::Confirm(int progress, int64_t coins, std::string action) {
    const auto confirmed = [this, action] {
        RunCallback(action);
        Close();
    };
    SetActive(false);
    PopupHost::Show<AccountConflictConfirmPopup>({{"progress", progress},
                                                  {"coins", coins},
                                                  {"OnConfirm", {this, confirmed}},
                                                  {"OnCancel", {this, [this] { SetActive(true); }}}});
}

void AccountConflictConfirmPopup::Describe(Fields<AccountConflictConfirmPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_input);
    FIELD(m_confirmButton);
    FIELD(m_offsetRoot);
    FIELD(m_keyboardOffset);
    METHOD(Confirm);
    METHOD(Cancel);
}
COMPONENT(AccountConflictConfirmPopup);

void AccountConflictConfirmPopup::OnAwake() {
    Popup::OnAwake();
    // Taken before OnUpdate can move the root, as each later position is worked out from it.
    m_originalOffset = m_offsetRoot->AnchoredPosition();
    m_input->ValueChanged.Add(this, [this](const std::string&) { OnTextChanged(); });
    // With no offset the root never has to move, so the popup does without updates.
    if (m_keyboardOffset != 0) RegisterUpdate();
}

void AccountConflictConfirmPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // Confirming stays impossible until OnTextChanged sees the right word.
    m_confirmButton->SetInteractable(false);
    ShowProgress(*this, "existingProgress", content.Get<int>("progress"), content.Get<int64_t>("coins"));
}

void AccountConflictConfirmPopup::OnUpdate() {
    // Starts from the original offset each time, so nothing adds up over frames. With an original
    // height of 20 and an offset of 300, the root sits at 320 while the field is selected and at
    // 20 otherwise.
    m_offsetRoot->SetAnchoredPosition(m_originalOffset + Vec2(0, m_input->IsSelected() ? m_keyboardOffset : 0));
}

void AccountConflictConfirmPopup::OnTextChanged() {
    // Writing the text back without notifying keeps this handler from setting itself off again.
    // Typing "ok" becomes "OK" and enables the button; one more letter disables it.
    m_input->SetTextWithoutNotify(ToUpper(m_input->GetText()));
    m_confirmButton->SetInteractable(m_input->GetText() == "OK");
}

void AccountConflictConfirmPopup::Confirm() {
    // For AccountConflictPopup this runs the chosen action and closes that popup, before this one
    // closes.
    RunCallback("OnConfirm");
    Close();
}

void AccountConflictConfirmPopup::Cancel() {
    RunCallback("OnCancel");
    Close();
}

}  // namespace quillby::game
