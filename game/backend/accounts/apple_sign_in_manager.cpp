/*
 * Signs the player in with Apple and links that identity to a Vantor account, or removes the link.
 * Login runs as a chain of coroutines: CoLogin gets the Apple user, CoConnect logs in to Vantor
 * with it, and CoKeepCurrentProgress moves the link if the player prefers the game on this device.
 * A shared Connection carries the callback, the Apple user, the earlier refresh token and the
 * spinner through the chain. Once StartAccountConnect has been called, each path ends in Fail or
 * CompleteLogin, and both call FinishAccountConnect.
 */
#include "game/backend/accounts/apple_sign_in_manager.h"

#include <stdexcept>
#include <utility>

#include "base/text.h"
#include "game/backend/accounts/account_popups.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/answer.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"

namespace quillby::game {
namespace {

constexpr std::string_view CANCEL_CODE = "1001";
constexpr auto PROVIDER = Vantor::NetworkProvider::ProviderSignInWithApple;

Ref<Popup> ShowCriticalSpinner(std::string_view message) {
    return Prompts::ShowSpinner(message, Prompts::SpinnerLayer::Critical);
}

// Accepts null, which CoDisconnect passes when it was asked to show no spinner.
void Close(Ref<Popup> spinner) {
    if (spinner) spinner->Close();
}

}  // namespace

// One attempt to connect, from the platform's screen to the end.
struct AppleSignInManager::Connection {
    void Report(Result result) const { Analytics::Instance()->AppleLogin(entryPoint, result); }

    // Ends an attempt that has not reached StartAccountConnect, so there is no session to restore.
    // The result is reported at once, but the callback waits for the message to close. It is
    // copied for that, as the Connection may be gone by then.
    void GiveUp(Prompts::Message message, Result result) const {
        Prompts::ShowMessage(message)->onClose.push_back([callback = callback, result] { callback(result); });
        Report(result);
    }

    // Ends an attempt after StartAccountConnect. The callers restore the previous player first, so
    // the callback finds that player back in place.
    void Fail() const {
        Report(Result::Error);
        SessionManager::Instance()->FinishAccountConnect();
        callback(Result::Error);
    }

    // Login builds a Connection from the first two members by position, so their order matters.
    LoginEntryPoint entryPoint;
    Callback<Result> callback;
    AppleUserInfo user;
    std::string previousRefreshToken;
    Ref<Popup> spinner;
};

COMPONENT(AppleSignInManager);

Ref<AppleSignInManager> AppleSignInManager::Instance() {
    return SingletonBehaviour::Instance();
}

AppleSignInManager::AppleSignInManager() = default;
AppleSignInManager::~AppleSignInManager() = default;

bool AppleSignInManager::IsAvailable() const {
    return DeviceServices::Get().signInWithApple != nullptr;
}

void AppleSignInManager::Login(LoginEntryPoint entryPoint, Callback<Result> callback) {
    // A second attempt gets an exception, and its callback is not called.
    if (IsLoggingIn()) throw std::logic_error("Apple sign in already in progress");
    RunRoutine(this, CoLogin(std::make_shared<Connection>(entryPoint, std::move(callback))));
}

Steps AppleSignInManager::CoLogin(std::shared_ptr<Connection> connection) {
    const Ref<Popup> spinner = Prompts::ShowSpinner("Logging in to Apple...");
    m_state = State::LoggingIn;
    // Switched on under this component's name and off again under the same name after the wait. A
    // return added between the two would leave the checks skipped.
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(true, Name());

    const Answer<ISignInWithApple::Answer> answer;
    if (IsAvailable()) {
        DeviceServices::Get().signInWithApple->Login(
            [receive = answer.Receiver()](const auto& given) { receive(given); });
    } else {
        // An empty answer takes the normal path: with no user ID the state becomes LoggedOut, and
        // with no error text it ends in the Apple sign-in error message.
        answer.Receiver()({});
    }
    co_yield answer.Wait();

    Close(spinner);
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(false, Name());
    // The user ID alone decides whether the login worked. An answer with both an ID and an error
    // is logged below and still goes on to connect.
    m_state = answer->userInfo.userId.empty() ? State::LoggedOut : State::LoggedIn;
    Log::Info("Apple sign-in state: {}", m_state);

    if (!IsLoggedIn() && Contains(answer->error, CANCEL_CODE)) {
        co_return connection->GiveUp(Prompts::Message::AppleSignInCancel, Result::Canceled);
    }
    if (!answer->error.empty()) {
        Log::Error("Sign in with Apple failed with state {}: {}", answer->credentialState, answer->error);
    }
    if (!IsLoggedIn()) {
        Log::Info("Apple login failed");
        co_return connection->GiveUp(Prompts::Message::AppleSignInError, Result::Error);
    }
    connection->user = answer->userInfo;
    co_yield CoConnect(connection);
}

Steps AppleSignInManager::CoConnect(std::shared_ptr<Connection> connection) {
    Log::Info("### Apple login succeeded");
    if (!VantorLoginSystem::HasFinished()) {
        Log::Error("Trying to sign in with Apple but session is not initialized yet");
        co_return connection->callback(Result::Error);
    }

    const Ref<SessionManager> session = SessionManager::Instance();
    // Has to be read before LoginWithApple, which can switch the session to another player.
    // CoRestorePreviousPlayer needs this token to get back.
    connection->previousRefreshToken = session->GetRefreshToken();
    session->StartAccountConnect();
    connection->spinner = ShowCriticalSpinner("Logging in to Vantor with Apple account...");
    const Answer<SessionManager::Result> login;
    session->LoginWithApple(connection->user, login.Receiver());
    co_yield login.Wait();

    const bool succeeded = *login == SessionManager::Result::Success;
    Log::Info("### Vantor Apple login {}", succeeded ? "succeeded" : "failed");
    Log::Info("### Vantor login status: {}", session->LoginStatus());
    if (!succeeded) {
        co_yield CoRestorePreviousPlayer(connection);
        co_return connection->Fail();
    }
    // Only a switch to another player raises a conflict between two games; with any other status
    // the login is complete.
    if (session->LoginStatus() != SessionManager::UserLoginStatus::SwitchedUser) co_return CompleteLogin(*connection);

    // The spinner is out of the way while the player chooses. CoKeepCurrentProgress shows it again
    // if the current game is to stay.
    connection->spinner->SetActive(false);
    const Answer<bool> keepsProgress;
    // Two callbacks feed one answer: the first means keep the game on this device, the second load
    // the account's.
    session->HandleAccountConflict(keepsProgress.Giving(true), keepsProgress.Giving(false));
    co_yield keepsProgress.Wait();
    if (!*keepsProgress) co_return CompleteLogin(*connection);
    co_yield CoKeepCurrentProgress(connection);
}

// Moves the account from the player who had it to the one who was playing.
Steps AppleSignInManager::CoKeepCurrentProgress(std::shared_ptr<Connection> connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    if (connection->spinner) connection->spinner->SetActive(true);
    const Answer<bool> removed;
    // The order matters: the link is removed while the session still belongs to the player who has
    // it, then the previous player is restored, and then the link is added to that one.
    session->RemoveNetwork(PROVIDER, removed.Receiver());
    co_yield removed.Wait();
    co_yield CoRestorePreviousPlayer(connection);
    // Checked after the restore, so that a failed removal also leaves the previous player signed
    // in.
    if (!*removed) co_return connection->Fail();

    const AppleUserInfo& user = connection->user;
    const Answer<bool> added;
    // Uses the tokens from the sign-in at the start, so the player does not see Apple's screen a
    // second time.
    session->AddNetwork(Vantor::SignInWithAppleNetworkCredentialsBuilder::Create(user.idToken, user.authCode),
                        added.Receiver());
    co_yield added.Wait();
    if (!*added) co_return connection->Fail();
    CompleteLogin(*connection);
}

// Turns the session manager's callback into a step that a coroutine can wait for.
Steps AppleSignInManager::CoRestorePreviousPlayer(std::shared_ptr<Connection> connection) {
    const Answer<> restored;
    SessionManager::Instance()->RestoreSessionAfterFailedLogin(connection->previousRefreshToken, connection->spinner,
                                                               restored.Giving());
    co_yield restored.Wait();
}

void AppleSignInManager::CompleteLogin(const Connection& connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    const Ref<Player> player = Player::Instance();
    session->FinishAccountConnect();
    // A list of players that the disk refuses must not leave the link half made.
    Guarded([&] { player->Login(session->GetAccountID(), true); });
    player->LoadPendingPlayer();
    // Set after LoadPendingPlayer, so that the token goes into the data of the player who is
    // current from then on.
    player->Data().appleIdentityToken = connection.user.idToken;
    connection.Report(Result::Success);
    Close(connection.spinner);

    using enum SessionManager::UserLoginStatus;
    // If the player stayed the same or was upgraded and the meta game exists, the game carries on
    // and the callback runs when the popup closes. Otherwise the session restarts and the callback
    // is not called; the restart is given ConnectApple as the splash scene's task.
    if (player->MetaGame() && (session->LoginStatus() == SameUser || session->LoginStatus() == UpgradedUser)) {
        ShowLoggedInPopup([callback = connection.callback] { callback(Result::Success); });
    } else {
        player->RestartSession(AccountAction::ConnectApple);
    }
}

void AppleSignInManager::ShowLoggedInPopup(Callback<> onClose) {
    PopupHost::Show<AccountLoginPopup>()->onClose.push_back(std::move(onClose));
}

void AppleSignInManager::Disconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    // With no Apple link the answer is false at once, without a spinner or a request.
    if (!SessionManager::Instance()->IsLinkedWithAppleId()) return callback(false);
    RunRoutine(this, CoDisconnect(showSpinner, shouldRestartSession, std::move(callback)));
}

Steps AppleSignInManager::CoDisconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    const Ref<Popup> spinner = showSpinner ? ShowCriticalSpinner("Unlinking Apple from Vantor...") : nullptr;
    const Answer<bool> removed;
    SessionManager::Instance()->RemoveNetwork(PROVIDER, removed.Receiver());
    co_yield removed.Wait();

    if (*removed) {
        Prompts::SetSpinnerCaption(spinner, "Logging out of Apple and restarting session...");
        // Guarded, so that an exception here stops neither the restart nor the callback below.
        Guarded(Player::DisconnectApple);
        if (shouldRestartSession) Player::Instance()->RestartSession(AccountAction::Disconnect);
    }
    Close(spinner);
    // Runs for both outcomes, after the spinner has closed and after any restart has been
    // requested.
    callback(*removed);
}

}  // namespace quillby::game
