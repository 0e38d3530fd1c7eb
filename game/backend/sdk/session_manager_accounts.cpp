/*
 * Links Facebook and Apple accounts to the current player, or changes to the player who already
 * holds the account. Both sign-ins turn their tokens into credentials and meet in `LinkOrSwitch`,
 * which adds the network and falls back to `DoLogIn` when the account belongs to someone else.
 * `AddNetwork` and `RemoveNetwork` change a link as routines, and after a network failure the
 * player decides whether to send again. `StartAccountConnect` records the player's id and refresh
 * token in the local save and `FinishAccountConnect` clears them, so the first has to run while
 * the old player is still current.
 */
#include "game/backend/accounts/account_popups.h"
#include "game/backend/accounts/apple_sign_in_manager.h"
#include "game/backend/accounts/apple_user_info.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/session_manager_steps.h"
#include "game/backend/server/game_server.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/backend/social/facebook_manager.h"
#include "game/common/answer.h"

namespace quillby::game {
namespace {

using Vantor::NetworkProvider;
using PlayerError = Vantor::Player::ErrorCode;
using NetworkOutcome = std::optional<PlayerError>;  // None for success.

// How long `CoAddNetwork` waits for an answer before it sends the same request again, without
// asking the player. Removing a network has no such limit.
constexpr float ADD_NETWORK_PATIENCE_SECONDS = 30;

// How the log and the diagnostics speak of one kind of account.
struct AccountWording {
    VantorState state;
    std::string_view name;
    std::string_view shortName;
    std::string_view linkName;
    // Names who supplied the user id that is compared with the linked one, for the mismatch log.
    std::string_view idSource;
    std::string_view loginFailure;
};

// Every provider other than Facebook gets Apple's wording, so a third provider needs a case of its
// own here. The references stay valid because both wordings are static.
const AccountWording& WordingOf(NetworkProvider provider) {
    static constexpr AccountWording FACEBOOK{
        VantorState::ConnectFacebook, "Facebook", "FB", "Facebook", "FB SDK", "Vantor session login failed with: "};
    static constexpr AccountWording APPLE{VantorState::ConnectApple,
                                          "Apple",
                                          "Apple",
                                          "Apple ID",
                                          "Apple",
                                          "Vantor session login with Apple failed with: "};
    return provider == NetworkProvider::ProviderFacebook ? FACEBOOK : APPLE;
}

// Turns a receiver of outcomes into the failure callback the SDK expects: the code arrives as a
// filled optional, which is how a failure is told from the empty one that means success.
Callback<PlayerError> FailureOf(const Answer<NetworkOutcome>& outcome) {
    return [receive = outcome.Receiver()](PlayerError code) { receive(code); };
}

// A reference into the player's local data, so an assignment or reset through it changes the
// record in memory at once. It reaches the disk only with a save, which is why both callers that
// change it go on to `TrySave`.
std::optional<SessionRollbackData>& StoredRollbackData() {
    return Player::Instance()->Data().localData.sessionRollbackData;
}

// Whether to send a change of the player's networks again: after a network failure the player is asked; any other
// outcome is a no at once.
Steps CoAskToRetry(Answer<NetworkOutcome> outcome, Answer<bool> retry) {
    // An empty optional differs from any code, so success takes this branch too and ends the
    // caller's loop.
    if (*outcome != PlayerError::ErrorNetworkFailure) {
        retry.Receiver()(false);
        co_return;
    }
    GameServerRequestPolicy::ShowNetworkErrorPopup(retry.Receiver());
    co_yield retry.Wait();
}

}  // namespace

void SessionManager::RetryAfterNetworkError(Callback<> retry) {
    // The retry hangs on the popup's closing, so nothing is sent again while the error is still on
    // screen.
    GameServerRequestPolicy::ShowNetworkErrorPopup()->onClose.push_back({this, [retry] { retry(); }});
}

void SessionManager::LogInWithFacebook(std::string userId, std::string accessToken, Callback<Result> callback) {
    LinkOrSwitch(std::move(userId), Vantor::FacebookNetworkCredentialsBuilder::Create(std::move(accessToken)),
                 std::move(callback));
}

void SessionManager::LoginWithApple(const AppleUserInfo& user, Callback<Result> callback) {
    LinkOrSwitch(user.userId, Vantor::SignInWithAppleNetworkCredentialsBuilder::Create(user.idToken, user.authCode),
                 std::move(callback));
}

void SessionManager::DoLogInWithFacebook(std::string accessToken, Callback<Result> callback) {
    DoLogIn(Vantor::FacebookNetworkCredentialsBuilder::Create(std::move(accessToken)), std::move(callback));
}

void SessionManager::DoLogInWithApple(std::string identityToken, std::string authorizationCode,
                                      Callback<Result> callback) {
    DoLogIn(Vantor::SignInWithAppleNetworkCredentialsBuilder::Create(identityToken, authorizationCode),
            std::move(callback));
}

// Needs a current session, as its player is read at once. There are three ways through: the same
// account is already linked, another account of this provider is linked, or none is.
void SessionManager::LinkOrSwitch(std::string userId, Vantor::NetworkCredentials credentials,
                                  Callback<Result> callback) {
    const AccountWording& wording = WordingOf(credentials.provider);
    Vantor::Player& player = CurrentSession()->GetCurrentPlayer();
    if (const std::string* linkedId = FindValue(player.GetNetworks(), credentials.provider)) {
        // Nothing is sent to the SDK here, and `m_loginStatus` keeps its earlier value.
        if (*linkedId == userId) return callback(Result::Success);
        Log::Error("### {} user mismatch: {} (Vantor) vs. {} ({})", wording.shortName, *linkedId, userId,
                   wording.idSource);
        // The link to the other account is left alone. With A linked and B signing in, the game
        // moves to B's player instead of replacing A on this one.
        return SwitchOrRegister(std::move(userId), std::move(credentials), std::move(callback));
    }

    Log::Info("Adding {} network", wording.name);
    // The answer comes after this method has returned, so both handlers hold copies of the
    // credentials, the wording and the callback.
    const auto added = [=, this] {
        m_loginStatus = UserLoginStatus::UpgradedUser;
        Log::Info("### Successfully added {}", wording.linkName);
        callback(Result::Success);
    };
    const auto failed = [=, this](PlayerError code) {
        Log::Info("### Failed to add {}: {}", wording.linkName, code);
        // Only a conflict means that another player holds the account. Any other failure goes back
        // to the caller with the current player unchanged.
        if (code != PlayerError::ErrorConflict) return callback(GetResultFromErrorCode(code));
        Log::Info("### Given {} credentials appear to be attached to another user, performing a reinit + login",
                  wording.name);
        DoLogIn(credentials, callback);
    };
    player.AddNetwork(credentials, {this, added}, {this, failed});
}

void SessionManager::SwitchOrRegister(std::string userId, Vantor::NetworkCredentials credentials,
                                      Callback<Result> callback) {
    // For an account that has no player yet: B's login answers `PlayerNotFoundError`, a new player
    // is registered, and `LinkOrSwitch` runs again to add B to them. If that add succeeds, the
    // status ends as `UpgradedUser`. A failed registration goes straight to the caller.
    const auto registered = [=, this](Result result) {
        result == Result::Success ? LinkOrSwitch(userId, credentials, callback) : callback(result);
    };
    DoLogIn(credentials, [=, this](Result result) {
        result == Result::PlayerNotFoundError ? RegisterPlayer(registered) : callback(result);
    });
}

void SessionManager::DoLogIn(Vantor::NetworkCredentials credentials, Callback<Result> callback) {
    const AccountWording& wording = WordingOf(credentials.provider);
    Log::Info("Logging in with {} credentials", wording.name);
    RunIdentityStep(
        {wording.state, UserLoginStatus::SwitchedUser, wording.loginFailure},
        [&](Vantor::Session& session, auto success, auto failure) { session.Login(credentials, success, failure); },
        [=, this](Result result) {
            if (result == Result::Success) {
                Log::Info("Successfully logged in with {}, id = {}", wording.shortName, GetCustomerID());
            }
            callback(result);
        });
}

// Without a session the answer is false as well, so false alone does not prove that the account is
// unlinked; the log tells the two apart.
bool SessionManager::IsLinkedWith(NetworkProvider provider) const {
    if (Vantor::Session* session = CurrentSession()) return session->GetCurrentPlayer().HasNetwork(provider);
    Log::Error("Trying to check {} link before Session has been initialized", WordingOf(provider).linkName);
    return false;
}

bool SessionManager::IsLinkedWithFacebook() const {
    return IsLinkedWith(NetworkProvider::ProviderFacebook);
}

bool SessionManager::IsLinkedWithAppleId() const {
    return IsLinkedWith(NetworkProvider::ProviderSignInWithApple);
}

// With both accounts linked this answers Facebook, and `DisconnectAccount` follows that choice.
AccountType SessionManager::AccountType() const {
    if (IsLinkedWithFacebook()) return AccountType::Facebook;
    return IsLinkedWithAppleId() ? AccountType::Apple : AccountType::None;
}

void SessionManager::StartAccountConnect() {
    // An existing record is kept, not overwritten: it names the player from before the unfinished
    // connect, who may no longer be the current one.
    if (StoredRollbackData()) return Log::Error("Session rollback data is not null when starting account connect");
    StoredRollbackData() = RollbackData{GetPlayerId(), GetRefreshToken()};
    // On a full disk the connect goes on all the same: the record is in memory, and only a crash meanwhile loses it.
    Player::Instance()->TrySave();
}

void SessionManager::FinishAccountConnect() {
    if (!StoredRollbackData()) return Log::Error("Finishing non-existing account connect");
    // Logged before the reset, which destroys the id.
    Log::Info("Finished account connect: {}", StoredRollbackData()->playerId);
    StoredRollbackData().reset();
    Player::Instance()->TrySave();
}

bool SessionManager::IsAccountConnectInProgress() const {
    return StoredRollbackData().has_value();
}

Routine SessionManager::AddNetwork(Vantor::NetworkCredentials credentials, Callback<bool> callback) {
    return RunRoutine(this, CoAddNetwork(std::move(credentials), std::move(callback)));
}

// Takes its parameters by value because the coroutine goes on after `AddNetwork` has returned, and
// must own what it uses.
Steps SessionManager::CoAddNetwork(Vantor::NetworkCredentials credentials, Callback<bool> callback) {
    Log::Info("Adding network: {}", credentials.provider);
    Answer<NetworkOutcome> outcome;
    while (true) {
        // An attempt that is given up on may still be the first to answer.
        CurrentSession()->GetCurrentPlayer().AddNetwork(credentials, outcome.Giving(), FailureOf(outcome));
        // If the first attempt goes out at 0 s and stays silent, a second goes out at 30 s. Both
        // report to the same `outcome`, so a success of the first at 35 s ends the second wait.
        co_yield Co::WaitUntil([&] { return outcome.HasCome(); }, ADD_NETWORK_PATIENCE_SECONDS);
        if (!outcome.HasCome()) continue;
        const Answer<bool> retry;
        co_yield CoAskToRetry(outcome, retry);
        if (!*retry) break;
        // The next attempt needs an outcome that has not come yet; with the old one, the wait
        // would end at once on the old failure.
        outcome = {};
    }
    *outcome ? Log::Error("Failed to add network {}", **outcome) : Log::Info("Added network");
    // The answer is read from the player's networks and not from `outcome`, so a reported failure
    // still counts as linked if the network is there.
    callback(IsLinkedWith(credentials.provider));
}

Routine SessionManager::RemoveNetwork(NetworkProvider provider, Callback<bool> callback) {
    return RunRoutine(this, CoRemoveNetwork(provider, std::move(callback)));
}

Steps SessionManager::CoRemoveNetwork(NetworkProvider provider, Callback<bool> callback) {
    Log::Info("Removing network: {}", provider);
    Answer<NetworkOutcome> outcome;
    while (true) {
        CurrentSession()->GetCurrentPlayer().RemoveNetwork(provider, outcome.Giving(), FailureOf(outcome));
        // Waits for as long as the SDK takes, so the request is repeated only after a network
        // failure and the player's consent.
        co_yield outcome.Wait();
        const Answer<bool> retry;
        co_yield CoAskToRetry(outcome, retry);
        if (!*retry) break;
        outcome = {};
    }
    *outcome ? Log::Error("Failed to remove network {}", **outcome) : Log::Info("Removed network");
    // A session without a player holds no account either, but nothing has been removed then.
    callback(m_hasPlayer && !IsLinkedWith(provider));
}

// On failure it calls itself with the same token, spinner and callback once the error popup is
// closed. The callback therefore runs only after a success, and nothing here gives up.
void SessionManager::RestoreSessionAfterFailedLogin(std::string refreshToken, Ref<Popup> spinner, Callback<> callback) {
    Prompts::SetSpinnerCaption(spinner, "Restoring previous Vantor account...");
    RestorePlayer(refreshToken, [=, this](Result result) {
        if (result != Result::Success) {
            return RetryAfterNetworkError(
                [=, this] { RestoreSessionAfterFailedLogin(refreshToken, spinner, callback); });
        }
        Log::Info("Restored Vantor session after failed login");
        // The spinner has stayed open through every retry, and is closed before the caller goes
        // on.
        if (spinner) spinner->Close();
        callback();
    });
}

void SessionManager::HandleAccountConflict(Callback<> onKeepCurrentProgress, Callback<> onLoadGame) {
    const auto answered = [=, this](ServerRequestStatus status, std::shared_ptr<meta::PlayerProfile> profile) {
        // A 404 is taken as a player without a profile, not as a failure: the popup then shows a
        // new profile's default values. Otherwise the missing profile would lead to the retry
        // below each time.
        if (status == ServerRequestStatus::ServerError404) profile = std::make_shared<meta::PlayerProfile>();
        if (!profile) {
            return RetryAfterNetworkError([=, this] { HandleAccountConflict(onKeepCurrentProgress, onLoadGame); });
        }
        PopupHost::Show<AccountConflictPopup>({{"existingProgress", profile->sagaProgress},
                                               {"existingCoins", profile->coins},
                                               {"OnKeepCurrentProgress", onKeepCurrentProgress},
                                               {"OnLoadGame", onLoadGame}});
    };
    // Neither choice is acted on here; the popup receives both callbacks, and a retry passes the
    // same two on.
    GameServer::Instance()->GetProfile({this, answered}, false);
}

// Disconnects one account per call. The manager of that account takes over the callback, while
// without an account the answer is false at once.
void SessionManager::DisconnectAccount(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    switch (AccountType()) {
        case AccountType::Apple:
            return AppleSignInManager::Instance()->Disconnect(showSpinner, shouldRestartSession, std::move(callback));
        case AccountType::Facebook:
            return FacebookManager::Instance()->Disconnect(showSpinner, shouldRestartSession, std::move(callback));
        case AccountType::None: Log::Error("Trying to disconnect non-existing account"); return callback(false);
    }
}

}  // namespace quillby::game
