/*
 * Owns the running of the services SDK: it drives its updates, signs the player in and hands out
 * tokens and ids. Registering and both kinds of restoring go through `RunIdentityStep`, which
 * records the state, runs the SDK call and turns its outcome into a `Result`. A success then
 * starts payment and analytics, each once the login system it waits for is ready. The session
 * object lives in `m_sdk` and can be absent, which the getters allow for.
 */
#include "game/backend/sdk/session_manager.h"

#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/firebase_manager.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/session_manager_sdk.h"
#include "game/backend/sdk/session_manager_steps.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

using SessionError = Vantor::Session::ErrorCode;

// Used as both the first delay and the interval: after the reading in `OnAwake`, the next come at
// about 3, 6 and 9 seconds.
constexpr float REACHABILITY_INTERVAL_SECONDS = 3;

// Looked up afresh at each call, so the id and the secret follow the player's present environment.
const ServiceSettings::Client& CurrentClient() {
    return ServiceSettings::Get().ClientFor(Player::Instance()->Environment());
}

}  // namespace

COMPONENT(SessionManager);

Ref<SessionManager> SessionManager::Instance() {
    return SingletonBehaviour::Instance();
}

void SessionManager::OnAwake() {
    RegisterUpdate();
    ReadReachability();
    NimbexSDK::Initialize("Korvel", "Quillby");
    Log::Info("Vantor SDK version: {}", NimbexSDK::VERSION);
    if (BuildInfo::Get()->cheats) Vantor::Application::EnableInternalLogger(false);
    InstantiateServices();
    game::Analytics::Instance()->Initialize();
    InvokeRepeating(this, {this, &SessionManager::ReadReachability}, REACHABILITY_INTERVAL_SECONDS,
                    REACHABILITY_INTERVAL_SECONDS);
}

void SessionManager::OnUpdate() {
    Vantor::Application::Update();
}

// Connectivity may have changed while the player was elsewhere, so it is read at once instead of
// at the next repeat.
void SessionManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) ReadReachability();
}

void SessionManager::OnApplicationPause(bool isPaused) {
    if (isPaused) return Vantor::Application::Suspend();
    // The SDK is woken before connectivity is read; on the way into a pause it is suspended and
    // nothing is read.
    Vantor::Application::Activate();
    ReadReachability();
}

void SessionManager::OnDestroyed() {
    Log::Info("SessionManager Dispose");
    // The services are released before the base class does its own teardown.
    DisposeServices();
    SingletonBehaviour::OnDestroyed();
}

Vantor::Session* SessionManager::CurrentSession() const {
    return m_sdk->session.get();
}

Vantor::IdentitySessionParameters SessionManager::GetSessionParams() {
    Log::Info("Server Environment: {}", Player::Instance()->Environment());
    return {.ServerUrl = ServiceSettings::Get().cloudUrl,
            .ClientId = CurrentClient().id,
            .ClientVersion = BuildInfo::Get()->VersionWithoutEnv(),
            .ClientSecret = CurrentClient().secret,
            .DistributionChannel = BuildInfo::Get()->distributionChannel};
}

std::string SessionManager::AppId() const {
    return CurrentClient().id;
}

void SessionManager::RegisterPlayer(Callback<Result> callback) {
    RunIdentityStep({VantorState::Register, UserLoginStatus::NewUser, "Vantor register player failed with: "},
                    &Vantor::Session::RegisterPlayer, std::move(callback));
}

// The token is captured by reference, which holds because `RunIdentityStep` makes the SDK call
// before it returns.
void SessionManager::RestorePlayer(std::string refreshToken, Callback<Result> callback) {
    RunIdentityStep(
        {VantorState::RestorePlayer, UserLoginStatus::SameUser, "Failed to restore Vantor Session: "},
        [&](Vantor::Session& session, auto success, auto failure) { session.Restore(refreshToken, success, failure); },
        std::move(callback));
}

// Unlike `RestorePlayer`, this passes no token and leaves it to the SDK to find the session;
// `HasRestorableSession` tells whether there is one.
void SessionManager::RestoreLastSession(Callback<Result> callback) {
    RunIdentityStep(
        {VantorState::RestoreSession, UserLoginStatus::SameUser, "Vantor session restore failed with: "},
        [](Vantor::Session& session, auto success, auto failure) { session.Restore(success, failure); },
        std::move(callback));
}

bool SessionManager::HasRestorableSession() const {
    return Vantor::Session::HasRestorableSession();
}

// The shared path of every sign-in. The state reads Running until the SDK answers, then Success or
// Error; the error code is 0 except after a failure, when it holds the SDK's own number.
void SessionManager::RunIdentityStep(IdentityStep step, const SdkStep& sdkStep, Callback<Result> callback) {
    // Once a player has been signed in, the next step begins with newly instantiated services.
    if (m_hasPlayer) InstantiateServices();
    SetVantorState(step.state, VantorErrorStatus::Running, 0);

    // Both handlers copy the step and the callback, since the answer may come after this method
    // has returned.
    const auto succeeded = [=, this] {
        m_hasPlayer = true;
        m_loginStatus = step.status;
        SetVantorState(step.state, VantorErrorStatus::Success, 0);
        // The flags and the state are set first, so the callback sees a signed-in manager; the
        // session event and the services follow only after it.
        callback(Result::Success);
        OnSessionInitialized();
    };
    const auto failed = [=, this](SessionError code) {
        Log::Info("{}{}", step.failureText, code);
        m_hasPlayer = m_sdk->session->IsInitialized();  // Only if a step that overlapped this one has succeeded.
        SetVantorState(step.state, VantorErrorStatus::Error, static_cast<int>(code));
        callback(GetResultFromErrorCode(code));
    };
    sdkStep(*m_sdk->session, {this, succeeded}, {this, failed});
}

void SessionManager::SetVantorState(game::VantorState state, game::VantorErrorStatus status, int errorCode) {
    m_vantorState = state;
    m_vantorErrorStatus = status;
    m_vantorErrorCode = errorCode;
}

// Folds the SDK's codes into the few outcomes that the game tells apart. A deleted player counts
// as not found, and an unspecified reason counts as a network error.
SessionManager::Result GetResultFromErrorCode(SessionError code) {
    using Result = SessionManager::Result;
    switch (code) {
        case SessionError::ErrorInvalidParameters:
        case SessionError::ErrorSessionAlreadyInitialized: return Result::ClientLogicError;
        case SessionError::ErrorPlayerNotFound:
        case SessionError::ErrorPlayerDeleted: return Result::PlayerNotFoundError;
        case SessionError::ErrorNotAvailable: return Result::NetworkUnavailable;
        case SessionError::ErrorNetworkFailure:
        case SessionError::ErrorOtherReason: return Result::NetworkError;
        case SessionError::ErrorBanned: return Result::Banned;
    }
    // Reached by any code without a case above.
    return Result::Error;
}

SessionManager::Result GetResultFromErrorCode(Vantor::Player::ErrorCode code) {
    using Result = SessionManager::Result;
    return code == Vantor::Player::ErrorCode::ErrorNetworkFailure ? Result::NetworkError : Result::Error;
}

// Listeners hear of the session at once, while the services wait. Payment starts after the Vantor
// login system is ready, and analytics also needs the player login system, because it reads the
// player's data and consent.
void SessionManager::OnSessionInitialized() {
    EventManager::Fire<GameEvents::VantorSessionInitialized>();
    const auto startServices = [this] {
        InitializePayment();
        PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(&FirebaseManager::InitialiseFirebase);
    };
    VantorLoginSystem::Instance()->DependencyManager().WaitInitialization({this, startServices});
}

// Gives the token as it stands, expired or not; the overload with a callback checks that and
// refreshes it.
std::optional<Vantor::AccessToken> SessionManager::GetAccessToken() const {
    if (!m_sdk->session || !m_sdk->session->IsInitialized()) return std::nullopt;
    return m_sdk->session->GetAccessToken();
}

void SessionManager::GetAccessToken(Callback<std::optional<std::string>> callback, bool forceRefresh) {
    const std::optional<Vantor::AccessToken> current = GetAccessToken();
    // A token that is still good is answered within this call, so the callback may run before the
    // method returns.
    if (!forceRefresh && current && !current->IsExpired()) return callback(current->m_accesstoken);

    Log::Info("{}",
              forceRefresh ? "Forcing Vantor access token refresh" : "Vantor access token has expired, refreshing");
    // Without a login there is nothing to refresh; leaving here also keeps the code below from
    // using a session that may not exist.
    if (m_loginStatus == UserLoginStatus::Unknown) {
        Log::Info("Not logged in to Vantor, can't refresh access token");
        return callback(std::nullopt);
    }
    const auto refreshed = [callback](const Vantor::AccessToken& token) {
        Log::Info("Vantor access token refreshed");
        callback(token.m_accesstoken);
    };
    m_sdk->session->UpdateAccessToken(refreshed, [callback](SessionError code) {
        // A deleted player cannot be given a new token, so the whole session restarts and the
        // callback is not called; other failures answer it with no token.
        if (code == SessionError::ErrorPlayerDeleted) {
            Log::Info("Failed to refresh Vantor access token because the player has been deleted");
            return Player::Instance()->RestartSession();
        }
        Log::Info("Failed to refresh Vantor access token: {}", code);
        callback(std::nullopt);
    });
}

// This getter and those below give an empty string, or 0 for the session id, while there is no
// session. They do not check that a sign-in has finished.
std::string SessionManager::GetEncodedAppEnvironment() const {
    return m_sdk->session ? m_sdk->session->GetEncodedAppEnvironment() : "";
}

std::string SessionManager::GetAccountID() const {
    return m_sdk->session ? m_sdk->session->GetAccountId() : "";
}

std::string SessionManager::GetPlayerId() const {
    return m_sdk->session ? m_sdk->session->GetCurrentPlayer().GetPlayerId() : "";
}

std::string SessionManager::GetCustomerID() const {
    return m_sdk->session ? m_sdk->session->GetCurrentPlayer().GetCustomerId() : "";
}

uint64_t SessionManager::GetSessionID() const {
    return m_sdk->session ? m_sdk->session->SessionId() : 0;
}

std::string SessionManager::GetRefreshToken() const {
    return m_sdk->session ? m_sdk->session->GetRefreshToken() : "";
}

}  // namespace quillby::game
