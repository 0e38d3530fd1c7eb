// Linking the social network's account to the player of the services SDK, taking over the player that it already
// belongs to, and unlinking it.

#include "game/backend/social/facebook_manager.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/backend/accounts/account_popups.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/answer.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// The popup goes back to the caller, which has to close it or pass it on; nothing here closes it
// when the work ends.
Ref<Popup> ShowLinkSpinner(std::string_view message) {
    return Prompts::ShowSpinner(message, Prompts::SpinnerLayer::Critical);
}

}  // namespace

// One attempt to link the account.
struct FacebookManager::Connection {
    void Report(LoginResult result) const { Analytics::Instance()->FacebookLogin(entryPoint, result); }

    LoginEntryPoint entryPoint;
    Callback<> onSuccess;
    Callback<> onFailure;
    // ConnectToFacebook sets the entry point and the two callbacks. The fields from here on stay
    // empty until LogInToVantor fills them, once the Facebook sign-in has succeeded.
    std::string userId;
    std::string token;
    std::string previousRefreshToken;
    Ref<Popup> spinner;
};

// The link runs as a chain of callbacks that hand a Connection along: the Facebook sign-in here,
// then LogInToVantor, and from there CompleteLogin, TransferNetworkAndCompleteLogin or RollBack.
// Before the login system has finished, failure is called at once and nothing is reported to
// analytics.
void FacebookManager::ConnectToFacebook(LoginEntryPoint entryPoint, Callback<> success, Callback<> failure) {
    if (!VantorLoginSystem::HasFinished()) {
        Log::Error("Trying to sign in with Facebook but session is not initialized yet");
        return failure();
    }

    LogIn(true, [this, connection = Connection{entryPoint, success, failure}](LoginResult result) {
        if (result == LoginResult::Success) return LogInToVantor(connection);
        const bool wasCanceled = result == LoginResult::Canceled;
        // The failure callback waits until the player closes the message, while the result is
        // reported straight away.
        Prompts::ShowMessage(wasCanceled ? Prompts::Message::FacebookSignInCancel
                                         : Prompts::Message::FacebookSignInError)
            ->onClose.push_back(connection.onFailure);
        Log::Info("{}", wasCanceled ? "### Facebook login canceled" : "### Facebook login failed");
        connection.Report(result);
    });
}

// The connection is taken by value because it is filled in here and then copied into the
// callbacks, which run after this call has returned.
void FacebookManager::LogInToVantor(Connection connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    connection.userId = GetUserId();
    connection.token = GetAccessToken();
    connection.spinner = ShowLinkSpinner("Logging in to Vantor with Facebook account...");
    Log::Info("### Facebook login succeeded: uid={}", connection.userId);
    // Read before the login below, which may put another player's session in place. RollBack and
    // TransferNetworkAndCompleteLogin need this token to get back to the earlier one.
    connection.previousRefreshToken = session->GetRefreshToken();
    // The ways out of the attempt pair this with FinishAccountConnect: CompleteLogin, RollBack
    // once the session is restored, and a failed transfer.
    session->StartAccountConnect();

    session->LogInWithFacebook(connection.userId, connection.token, [=, this](SessionManager::Result result) {
        const bool succeeded = result == SessionManager::Result::Success;
        Log::Info("### Vantor FB login {}", succeeded ? "succeeded" : "failed");
        Log::Info("### Vantor login status: {}", session->LoginStatus());
        if (!succeeded) return RollBack(connection);
        // SwitchedUser means that the login ended at another player than before, so the conflict
        // must be settled before anything is written to the player.
        if (session->LoginStatus() != SessionManager::UserLoginStatus::SwitchedUser) return CompleteLogin(connection);

        // Hidden, not closed, while the conflict is being settled, since
        // TransferNetworkAndCompleteLogin shows the same spinner again.
        connection.spinner->SetActive(false);
        session->HandleAccountConflict([=, this] { TransferNetworkAndCompleteLogin(connection); },
                                       [=, this] { CompleteLogin(connection); });
    });
}

// Moves the Facebook network from the player now signed in to the earlier one. The steps run in
// the order remove, restore the earlier session, add, complete, so the callbacks stand in reverse.
// Although the parameter is a reference, capturing it by value copies the whole connection, which
// keeps it alive for them.
void FacebookManager::TransferNetworkAndCompleteLogin(const Connection& connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    const auto added = [=, this](bool isAdded) {
        if (isAdded) return CompleteLogin(connection);
        Log::Info("Adding Facebook network failed");
        // The earlier session is already back at this point, so RollBack, which would restore it
        // once more, is not used.
        session->FinishAccountConnect();
        connection.Report(LoginResult::Error);
        LogOut();
        connection.onFailure();
    };
    const auto restored = [=] {
        session->AddNetwork(Vantor::FacebookNetworkCredentialsBuilder::Create(connection.token), added);
    };

    if (connection.spinner) connection.spinner->SetActive(true);
    session->RemoveNetwork(Vantor::NetworkProvider::ProviderFacebook, [=, this](bool isRemoved) {
        if (!isRemoved) return RollBack(connection);
        session->RestoreSessionAfterFailedLogin(connection.previousRefreshToken, connection.spinner, restored);
    });
}

// Returns to the session from before the attempt. The connect is finished and the caller told only
// after the restore calls back, so the failure callback does not run in the middle of it.
void FacebookManager::RollBack(const Connection& connection) {
    connection.Report(LoginResult::Error);
    LogOut();
    RestoreSession(connection.previousRefreshToken, connection.spinner, [onFailure = connection.onFailure] {
        SessionManager::Instance()->FinishAccountConnect();
        onFailure();
    });
}

void FacebookManager::CompleteLogin(const Connection& connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    const Ref<Player> player = Player::Instance();
    session->FinishAccountConnect();
    // A list of players that the disk refuses must not leave the link half made.
    Guarded([&] { player->Login(session->GetAccountID(), true); });
    player->LoadPendingPlayer();
    // Written after LoadPendingPlayer, so that the id and token go into the data that is in place
    // once that load is done.
    player->Data().facebookUserId = connection.userId;
    player->Data().facebookAccessToken = connection.token;
    connection.Report(LoginResult::Success);
    EventManager::Fire<GameEvents::FacebookLoggedIn>();
    if (connection.spinner) connection.spinner->Close();

    using enum SessionManager::UserLoginStatus;
    // With the same or an upgraded user the success callback runs when the popup closes. Any other
    // status restarts the session instead, and the callback is not called from here.
    if (session->LoginStatus() == SameUser || session->LoginStatus() == UpgradedUser) {
        PopupHost::Show<AccountLoginPopup>()->onClose.push_back(connection.onSuccess);
    } else {
        player->RestartSession(AccountAction::ConnectFacebook);
    }
}

// A player without a Facebook link gets false at once, and no routine is started.
void FacebookManager::Disconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    if (!Player::Instance()->IsLoggedInToFacebook()) return callback(false);
    RunRoutine(this, CoDisconnect(showSpinner, shouldRestartSession, std::move(callback)));
}

// The network is removed from the Vantor account first. If that fails, the Facebook login and the
// player's data stay as they are, the spinner closes and the callback gets false.
Steps FacebookManager::CoDisconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    const Ref<Popup> spinner = showSpinner ? ShowLinkSpinner("Unlinking Facebook from Vantor...") : nullptr;
    const Answer<bool> isRemoved;
    SessionManager::Instance()->RemoveNetwork(Vantor::NetworkProvider::ProviderFacebook, isRemoved.Receiver());
    co_yield isRemoved.Wait();

    if (*isRemoved) {
        Prompts::SetSpinnerCaption(spinner, "Logging out of Facebook and restarting session...");
        LogOut();
        // LogOut may take effect later, so the player's link is cleared only when the login is
        // really gone.
        co_yield Co::WaitUntil([this] { return !IsLoggedIn(); });
        Guarded(Player::DisconnectFacebook);
    }
    if (*isRemoved && shouldRestartSession) {
        // On a restart the spinner is left open here, and the callback below still runs.
        Player::Instance()->RestartSession(AccountAction::Disconnect);
    } else if (spinner) {
        spinner->Close();
    }
    callback(*isRemoved);
}

}  // namespace quillby::game
