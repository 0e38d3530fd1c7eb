/*
 * Gives the game a logged-in account at start-up and keeps trying in the background if play has
 * begun without one. `CoInitialize` repeats a round of account login, erasure and terms dialogs
 * and Facebook until a round ends with `m_isVantorInitialized` still set. The login steps hand
 * their answers to `CoAwait`, which alone turns a result into `m_vantorLoginResult` and that flag,
 * and the steps then branch on both. `m_isBlocking` tells whether the start-up still waits:
 * `TryReleaseBlocking` clears it once, and failures from then on are retried without a popup in
 * `CoInitializeVantor`.
 */
#include "game/backend/login/vantor_login_system.h"

#include <algorithm>
#include <utility>

#include "game/backend/accounts/account_popups.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/save_files.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/backend/sdk/vantor/session.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/backend/session_screens.h"
#include "game/backend/social/facebook_manager.h"
#include "game/services/analytics/analytics.h"

namespace quillby::game {
namespace {

SessionManager& Session() {
    return *SessionManager::Instance();
}

bool IsDeviceOnline() {
    return Session().InternetReachability() != NetworkReachability::NotReachable;
}

void ForgetFacebookCredentials() {
    Player::Instance()->Data().facebookUserId.clear();
    Player::Instance()->Data().facebookAccessToken.clear();
}

// A full disk must not end the login.
void SavePlayers(const std::vector<PlayerListItem>& players) {
    Guarded([&] { Player::SavePlayers(players); });
}

// The game stopped between this account's registration and its first save, so the guest's progress is its own.
bool IsUnfinishedGuestUpgrade() {
    const Player& player = *Player::Instance();
    return player.UserId() == Player::GUEST_ID && player.Data().player &&
           !SaveFiles::HasPlayer(Session().GetAccountID());
}

}  // namespace

COMPONENT(VantorLoginSystem);

Ref<VantorLoginSystem> VantorLoginSystem::Instance() {
    return SingletonBehaviour::Instance();
}

VantorLoginSystem::VantorLoginSystem() = default;
VantorLoginSystem::~VantorLoginSystem() = default;

void VantorLoginSystem::Initialize(SystemDependencyManager&) {
    RunRoutine(this, CoInitialize());
}

// Clearing `m_isVantorInitialized` also ends dialogs that are still waiting for an answer.
// `ReInitialize` comes last, so that the new run finds the flags already cleared. The flags for
// things told or logged once are kept, so a reset does not repeat those messages.
void VantorLoginSystem::ResetSystem() {
    m_isVantorInitialized = m_isFacebookInitialized = m_forceRegisterNewPlayer = false;
    m_isBlocking = true;
    m_isWaitingForRetry = false;
    m_totalRetryCount = 0;
    m_shouldCheckResumeTosAndErasure = false;
    m_dependencyManager.ReInitialize();
}

Steps VantorLoginSystem::CoInitialize() {
    m_timeSpentInTosOrErasure = 0;
    const Player& player = *Player::Instance();
    // Two cases rule out an offline start: a scheduled erasure, and a load that had to reset the
    // player although a session can still be restored. `TryReleaseBlocking` refuses while this is
    // set.
    m_requireLogin = player.Data().localData.isScheduledForErasure ||
                     (Session().HasRestorableSession() && player.PlayerLoadCausedReset());
    Log::Info("Starting Vantor login, require login: {}", m_requireLogin);

    // The Facebook steps can clear `m_isVantorInitialized` again, when the linked login fails or
    // gives no credentials. The loop then logs in another player, who gets the dialogs as well.
    while (!m_isVantorInitialized) {
        co_yield CoInitializeVantor();
        co_yield Co::WaitOrContinue(TryShowDialog(Dialog::Erasure, m_requireLogin, true));
        co_yield Co::WaitOrContinue(TryShowDialog(Dialog::TermsOfService, m_requireLogin, true));
        if (m_isVantorInitialized && !m_isFacebookInitialized) co_yield CoInitializeFacebook();
    }
    // Set this late so that a return to the game during the login does not start the same dialogs
    // a second time.
    m_shouldCheckResumeTosAndErasure = true;
    m_dependencyManager.InitializeFinished();
}

Steps VantorLoginSystem::CoInitializeVantor() {
    OnLoginProgress("Initializing Vantor", 0.25f);
    // The short timeout applies to the first attempt alone, so that a start without a usable
    // network is noticed after 15 seconds; it is set to 0 as soon as that attempt is over.
    Vantor::Application::SetRequestTimeout(SHORT_VANTOR_TIMEOUT_MS);
    for (int attempt = 1;; ++attempt) {
        co_yield m_forceRegisterNewPlayer ? CoRegisterPlayer() : CoRestorePlayer();
        Vantor::Application::SetRequestTimeout(0);
        if (m_isVantorInitialized) break;

        // `m_isBlocking` is read after the attempt, which may itself have released it. A blocked
        // start-up shows the network popup; otherwise the wait runs unseen until its delay is over
        // or `Retry` clears the flag.
        if (m_isBlocking) {
            co_yield CoShowNetworkError();
        } else {
            m_isWaitingForRetry = true;
            co_yield WaitBeforeRetry([this] { return !m_isWaitingForRetry; });
            m_isWaitingForRetry = false;
        }
        OnLoginProgress(fmt::format("Initializing Vantor\nRetry: {}", attempt), 0.25f);
    }
    // A new login calls for a new look at Facebook, and a forced registration is used up by the
    // attempt that succeeded.
    m_isFacebookInitialized = m_forceRegisterNewPlayer = false;
}

// Tries the sources in order: an interrupted account connection is rolled back, a session without
// a stored player list is restored, then the stored players are tried from the front. Registration
// is the last resort.
Steps VantorLoginSystem::CoRestorePlayer() {
    std::vector<PlayerListItem> players = Player::LoadPlayers();
    if (Session().IsAccountConnectInProgress()) {
        co_yield CoRollBackSession();
        co_return;
    }
    if (players.empty() && Session().HasRestorableSession()) {
        co_yield CoRestoreSession();
        co_return;
    }

    while (!players.empty()) {
        co_yield CoRestoreStoredPlayer(players.front());
        // These outcomes leave the list untouched: success, no network, a refusal to take the
        // player back, and a logic error. The caller may try the same player again later.
        if (m_isVantorInitialized || IsNetworkFailure() || IsRefusedTakeBack() ||
            m_vantorLoginResult == Result::ClientLogicError) {
            co_return;
        }

        // With players A and B, an ordinary error on A removes A, saves the list as B alone and
        // goes on with B. A missing player that does not count as a refused take-back empties the
        // list instead, so the loop ends and a new player is registered.
        if (m_vantorLoginResult == Result::PlayerNotFoundError) {
            players.clear();
            FallBackOnGuest();
        } else {
            Log::Error("Player restore failed: {}", m_vantorLoginResult);
            players.erase(players.begin());
        }
        SavePlayers(players);
    }
    co_yield CoRegisterPlayer();
}

// The player is taken by value because the routine goes on after its waits and must not depend on
// the caller's list.
Steps VantorLoginSystem::CoRestoreStoredPlayer(PlayerListItem player) {
    const Answer<Result> answer;
    Session().RestorePlayer(player.refreshToken, answer.Receiver());
    co_yield CoAwait(answer, "restore");

    if (m_isVantorInitialized) {
        // If play began offline, its progress is saved before `TakeOverAccount` can bring in other
        // data.
        if (!m_isBlocking) Player::Instance()->TrySave();
        TakeOverAccount(true);
    } else if (IsRefusedTakeBack() && IsLostWithItsSave()) {
        co_yield CoStartAfresh();
    } else if (IsRefusedTakeBack()) {
        // This comes before `TryReleaseBlocking`, because it may clear the `m_requireLogin` that
        // would make the release fail.
        KeepPlayerOffline();
        if (TryReleaseBlocking()) Player::Instance()->Load(player.id);
    } else if (IsNetworkFailure() && TryReleaseBlocking()) {
        // The local save is loaded by the attempt that releases the blocking. Later failed
        // attempts get false from `TryReleaseBlocking`, so they do not load over a game in
        // progress.
        Player::Instance()->Load(player.id);
    }
}

// No stored player belongs to this session, so the offline fallback is the guest rather than a
// save chosen by id. A guest whose upgrade was cut short logs in as a new account, not as a
// restore.
Steps VantorLoginSystem::CoRestoreSession() {
    const Answer<Result> answer;
    Session().RestoreLastSession(answer.Receiver());
    co_yield CoAwait(answer, "restore");

    if (m_isVantorInitialized) {
        TakeOverAccount(!IsUnfinishedGuestUpgrade());
    } else if (IsNetworkFailure() || IsRefusedTakeBack()) {
        if (IsRefusedTakeBack()) KeepPlayerOffline();
        if (TryReleaseBlocking()) Player::Instance()->LoadGuest();
    } else if (!IsBeyondRemedy()) {
        co_yield CoRegisterAfterFailedRestore();
    }
}

// The roll-back data must be present here, as `value()` throws without it. The token is copied
// because the loop waits between its uses. A lost network keeps the loop going and never releases
// the blocking, since the account connection is still undecided.
Steps VantorLoginSystem::CoRollBackSession() {
    const std::string refreshToken = Player::Instance()->Data().localData.sessionRollbackData.value().refreshToken;
    while (true) {
        const Answer<Result> answer;
        Session().RestorePlayer(refreshToken, answer.Receiver());
        co_yield CoAwait(answer, "session roll back");
        if (!IsNetworkFailure()) break;
        co_yield Co::Wait(GameServerRequestPolicy::ShowNetworkErrorPopup());
    }
    // Leaving before `FinishAccountConnect` keeps the connection marked as in progress, so the
    // next attempt comes back to the roll-back.
    if (IsBeyondRemedy()) co_return;

    Guarded([] { Session().FinishAccountConnect(); });
    if (m_isVantorInitialized) {
        TakeOverAccount(true);
    } else {
        co_yield CoRegisterAfterFailedRestore();
    }
}

// The failed session's refresh token is removed before the new player is registered, and a failure
// to remove it does not stop the registration.
Steps VantorLoginSystem::CoRegisterAfterFailedRestore() {
    Log::Error("Session restore failed, registering new player: {}", m_vantorLoginResult);
    Guarded(NimbexSDK::RemoveSessionRefreshToken);
    co_yield CoRegisterPlayer();
}

Steps VantorLoginSystem::CoRegisterPlayer() {
    const Answer<Result> answer;
    Session().RegisterPlayer(answer.Receiver());
    co_yield CoAwait(answer, "registration");

    if (m_isVantorInitialized) {
        TakeOverAccount(false);
        // The credentials are cleared after the takeover, in the data of the player who is then
        // current: a new account has no Facebook login to go with it.
        ForgetFacebookCredentials();
    } else if (IsNetworkFailure() && TryReleaseBlocking()) {
        Player::Instance()->LoadGuest();
    }
}

// Waits for the answer and records it. Success alone is not enough: without an access token the
// login counts as failed, although the stored result still says `Success`.
Steps VantorLoginSystem::CoAwait(Answer<Result> answer, std::string stepName) {
    co_yield answer.Wait();
    m_vantorLoginResult = *answer;
    m_isVantorInitialized = *answer == Result::Success && Session().GetAccessToken().has_value();
    // The account id becomes part of a save file's name, so an unusable one is turned into a logic
    // error. That result makes `CoRestorePlayer` stop instead of dropping stored players one after
    // another.
    if (m_isVantorInitialized && !SaveFiles::IsUsableId(Session().GetAccountID())) {
        Log::Error("The account id cannot be part of a file name");
        m_isVantorInitialized = false;
        m_vantorLoginResult = Result::ClientLogicError;
    }
    // Any answer other than the two network results counts as a request that got through, even a
    // refusal or a ban.
    Player::Instance()->CountNetworkRequest(!IsNetworkFailure());

    Log::Info("### Vantor {} {}", stepName, m_isVantorInitialized ? "succeeded" : "failed");
    if (m_isVantorInitialized) Log::Info("Account ID: {}", Session().GetAccountID());
    if (IsNetworkFailure()) Log::Info("Network failure");
}

bool VantorLoginSystem::IsNetworkFailure() const {
    return m_vantorLoginResult == Result::NetworkUnavailable || m_vantorLoginResult == Result::NetworkError;
}

// Registering another player would not help.
bool VantorLoginSystem::IsBeyondRemedy() const {
    return m_vantorLoginResult == Result::Banned || m_vantorLoginResult == Result::ClientLogicError;
}

// The cloud knows the player no more, or not on this device, and cannot take them back. A new player would leave the
// device's progress behind for good: the player goes on with it, offline, and is asked for again later, as after a lost
// connection. Only an erased player makes way for a new one.
bool VantorLoginSystem::IsRefusedTakeBack() const {
    // The result alone is too broad: `CoRestorePlayer` empties the player list for the same result
    // with another error code, so the code decides between keeping and replacing the player.
    return m_vantorLoginResult == Result::PlayerNotFoundError &&
           Session().VantorErrorCode() == static_cast<int>(Vantor::Session::ErrorCode::ErrorPlayerNotFound);
}

// A login that play waits for, as one to confirm or withdraw a scheduled erasure with the cloud, cannot come from a
// cloud that does not take the player back: waiting for it would ask for a connection for ever. A link under way keeps
// waiting, for what follows it would tell the player of a link made.
void VantorLoginSystem::KeepPlayerOffline() {
    Log::Warning("The cloud cannot take the player back, who plays on with the progress on this device");
    // `exchange` sets the flag and returns its old value, so the message appears once however many
    // background attempts are refused.
    if (!std::exchange(m_hasToldOfPlayerKeptOffline, true)) Prompts::ShowMessage(Prompts::Message::AccountKeptOffline);
    if (!PlayerLoginSystem::Instance()->IsConnectingAccount()) m_requireLogin = false;
}

// Neither the cloud nor the device holds the player any more: their save could not be read, and the game server's copy
// is theirs only through the cloud. Waiting would not help, and there is nothing to play offline, erasure scheduled or
// not.
bool VantorLoginSystem::IsLostWithItsSave() const {
    // `m_isBlocking` limits this to the time before play begins; once a session runs, there is
    // progress on the device to keep.
    return m_isBlocking && m_requireLogin && Player::Instance()->PlayerLoadCausedReset() &&
           !PlayerLoginSystem::Instance()->IsConnectingAccount();
}

// The player is told so, and goes on as a new player. The old player stays in the list of players, after the new one,
// and their files stay where they are, those that could not be read set aside beside them.
Steps VantorLoginSystem::CoStartAfresh() {
    Log::Warning("The cloud cannot take the player back, and their save could not be read: a new player begins");
    Player::Instance()->WithdrawRestoredSaveMessage();
    co_yield Co::Wait(Prompts::ShowMessage(Prompts::Message::AccountLost));
    // Cleared before registering, so that a network failure there can release the blocking and
    // start the guest instead of waiting for a login.
    m_requireLogin = false;
    co_yield CoRegisterPlayer();
}

// Returns true for the one call that ends the blocking, and callers load a local player on that
// answer. A required login or an account being connected keeps the start-up waiting.
bool VantorLoginSystem::TryReleaseBlocking() {
    if (!m_isBlocking || m_requireLogin || PlayerLoginSystem::Instance()->IsConnectingAccount()) return false;
    Log::Info("Releasing VantorLoginSystem blocking");
    m_isBlocking = false;
    return true;
}

// A login may leave another player's data waiting to be loaded. Once that is loaded, a session
// begun offline may have to start again.
void VantorLoginSystem::TakeOverAccount(bool isRestore) {
    Guarded([&] { Player::Instance()->Login(Session().GetAccountID(), isRestore); });
    if (Player::Instance()->LoadPendingPlayer()) RestartIfPlayerWasReplaced();
}

// The guest is loaded before the credentials are cleared, so that they are cleared in the guest's
// data and not in the previous player's.
void VantorLoginSystem::FallBackOnGuest() {
    Player::Instance()->LoadGuest();
    ForgetFacebookCredentials();
    RestartIfPlayerWasReplaced();
}

// A session that began offline cannot go on with another player's data.
void VantorLoginSystem::RestartIfPlayerWasReplaced() {
    if (!m_isBlocking && !Player::Instance()->MetaGame()) Player::Instance()->RestartSession();
}

Steps VantorLoginSystem::CoShowNetworkError() {
    const bool isUnavailable = m_vantorLoginResult == Result::NetworkUnavailable || !IsDeviceOnline();
    // The flag is touched just when the network is unavailable, so an earlier failure of another
    // kind does not use up the single analytics event.
    if (isUnavailable && !std::exchange(m_hasLoggedNetworkUnavailable, true)) {
        Analytics::Instance()->Error(Analytics::ErrorType::SessionStartNetworkDisconnected);
    }
    co_yield Co::Wait(GameServerRequestPolicy::ShowNetworkErrorPopup());
}

// Has no effect while the start-up blocks, because the popup governs the retries then.
void VantorLoginSystem::Retry() {
    if (!m_isBlocking) m_isWaitingForRetry = false;
}

Yield VantorLoginSystem::WaitBeforeRetry(std::function<bool()> isOver) {
    // While the device is offline the wait ends as soon as a connection appears, or after 10
    // seconds, and does not count towards the growing delay.
    if (!IsDeviceOnline()) return Co::WaitUntil(IsDeviceOnline, TIME_BETWEEN_RETRIES);

    ++m_totalRetryCount;
    const bool grows = Player::Instance()->MasterConfiguration()->clientConfig.incrementVantorRetryDelays;
    // With growing delays the third counted retry waits 3 * 10 = 30 seconds, and from the 60th on
    // the wait stays at 600. Without them it is 10 each time. The count is shared by all callers
    // and starts again at a reset.
    const float grown =
        std::min(static_cast<float>(m_totalRetryCount) * TIME_BETWEEN_RETRIES, MAX_TIME_BETWEEN_RETRIES);
    const float delay = grows ? grown : TIME_BETWEEN_RETRIES;
    return isOver ? Co::WaitUntil(std::move(isOver), delay) : Co::Wait(delay);
}

Steps VantorLoginSystem::CoInitializeFacebook() {
    OnLoginProgress("Initializing Facebook", 0.35f);
    const Ref<FacebookManager> facebook = FacebookManager::Instance();
    facebook->Init();
    if (Session().IsLinkedWithFacebook()) {
        co_yield CoLogInToFacebook();
    } else {
        // A Facebook login left over from another account is ended, as this account is not linked
        // to it.
        if (facebook->IsLoggedIn()) facebook->LogOut();
        m_isFacebookInitialized = true;
    }
}

// Repeats until Facebook logs in, the player disconnects the account or a reset clears
// `m_isVantorInitialized`. Closing the disconnect popup therefore leads back to the Facebook
// login.
Steps VantorLoginSystem::CoLogInToFacebook() {
    const Ref<FacebookManager> facebook = FacebookManager::Instance();
    while (true) {
        const Answer<FacebookManager::LoginResult> answer;
        facebook->LogIn(false, answer.Receiver());
        co_yield answer.Wait();
        if (*answer == FacebookManager::LoginResult::Success) break;

        Log::Info("### Facebook login {}", *answer == FacebookManager::LoginResult::Error ? "failed" : "canceled");
        co_yield CoOfferDisconnect();
        if (m_isFacebookInitialized || !m_isVantorInitialized) co_return;
    }

    m_isFacebookInitialized = !facebook->GetUserId().empty() && !facebook->GetAccessToken().empty();
    if (m_isFacebookInitialized) {
        co_yield CoLogInWithFacebook();
    } else {
        // A login that gives no user id or token cannot be used. The current player is removed and
        // the last stored one loaded; if there is none, the next round in `CoInitialize` registers
        // a new player.
        m_isVantorInitialized = false;
        Guarded([] { Player::Instance()->RemoveCurrentPlayer(); });
        m_forceRegisterNewPlayer = !Player::Instance()->LoadLastPlayer();
        RestartIfPlayerWasReplaced();
    }
}

Steps VantorLoginSystem::CoOfferDisconnect() {
    const Answer<bool> disconnected;
    PopupHost::Show<AccountDisconnectPopup>({{"showSpinner", false},
                                             {"shouldRestartSession", false},
                                             {"OnDisconnected", disconnected.Giving(true)},
                                             {"OnFailed", disconnected.Giving(false)},
                                             {"OnCanceled", disconnected.Giving(false)}});
    // A restart takes the popup away unanswered.
    co_yield Co::WaitUntil([&] { return disconnected.HasCome() || !m_isVantorInitialized; });
    // Failure, cancelling and a reset all leave this false; the caller tells the reset apart by
    // `m_isVantorInitialized`.
    m_isFacebookInitialized = disconnected.HasCome() && *disconnected;
    if (m_isFacebookInitialized) SessionScreens::TellSplashOfDisconnect();
}

// Swaps the session for the one of the linked Facebook account. The flag is cleared first and set
// again by `CoAwait` on success, so a failure sends `CoInitialize` into another round.
Steps VantorLoginSystem::CoLogInWithFacebook() {
    const std::string userId = FacebookManager::Instance()->GetUserId();
    const std::string accessToken = FacebookManager::Instance()->GetAccessToken();
    OnLoginProgress("Logging in with Facebook", 0.4f);
    m_isVantorInitialized = false;

    for (int attempt = 1;; ++attempt) {
        const Answer<Result> answer;
        Session().LogInWithFacebook(userId, accessToken, answer.Receiver());
        co_yield CoAwait(answer, "FB login");
        if (!IsNetworkFailure()) break;

        // A blocked start-up pauses one second before the popup; in the background the longer,
        // possibly growing delay applies.
        co_yield m_isBlocking ? Co::Wait(TIME_BETWEEN_RETRIES_BLOCKING) : WaitBeforeRetry();
        co_yield CoShowNetworkError();
        OnLoginProgress(fmt::format("Logging in with Facebook\nRetry: {}", attempt), 0.4f);
    }

    if (m_isVantorInitialized) {
        TakeOverAccount(true);
        // Stored after the takeover, which may load another player, so that the credentials land
        // in the data of the account just logged in.
        Player::Instance()->Data().facebookUserId = userId;
        Player::Instance()->Data().facebookAccessToken = accessToken;
    } else {
        // Any failure but a lost network gives up on the linked account: the guest is loaded now,
        // and the next round registers a new player without trying the stored ones.
        m_forceRegisterNewPlayer = true;
        FallBackOnGuest();
    }
}

}  // namespace quillby::game
