/*
 * Starts the device's social network, then passes logins, names, consents and app events between
 * it and the player's session. Calls reach the network through ReadyNetwork, which is asked again
 * each time, because answers come later and the device may have no network at all. Two flags put
 * logins in order: one is up while the network starts, the other while a login runs, and CoLogIn
 * waits for both to clear. Names are stored in the player's data, so that the network is asked
 * only when they are missing or a refresh is called for.
 */
#include "game/backend/social/facebook_manager.h"

#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/answer.h"
#include "game/common/developer_hooks.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// Null until it has been initialised, and on a device without one.
ISocialNetwork* ReadyNetwork() {
    ISocialNetwork* network = DeviceServices::Get().socialNetwork;
    return network && network->IsInitialized() ? network : nullptr;
}

std::optional<ISocialNetwork::Token> CurrentToken() {
    return ReadyNetwork() ? ReadyNetwork()->CurrentAccessToken() : std::nullopt;
}

Ref<Popup> ShowSpinner(std::string_view message) {
    return Prompts::ShowSpinner(message, Prompts::SpinnerLayer::Critical);
}

}  // namespace

COMPONENT(FacebookManager);

Ref<FacebookManager> FacebookManager::Instance() {
    return SingletonBehaviour::Instance();
}

FacebookManager::FacebookManager() = default;
FacebookManager::~FacebookManager() = default;

void FacebookManager::OnAwake() {
    EventManager::Register<GameEvents::SingularEventSent>(this, &FacebookManager::OnSingularEventSent);
    EventManager::Register<GameEvents::VantorSessionInitialized>(this, &FacebookManager::OnSessionInitialized);
    ISocialNetwork* network = DeviceServices::Get().socialNetwork;
    if (!network) return;

    if (network->IsInitialized()) {
        network->ActivateApp();
    } else {
        // Set before the call, so that a completion that comes at once is not overwritten, which
        // would leave CoLogIn waiting for ever.
        m_isInitInProgress = true;
        // Game time stands still while the network reports the game as hidden.
        network->Initialize({this, &FacebookManager::OnInitComplete},
                            [](bool isGameShown) { FrameTime::SetScale(isGameShown ? 1 : 0); });
    }
    Log::Info("Facebook graph API version: {}", network->GraphApiVersion());

    // The first login is what wakes this manager, so its event has been and gone.
    const Ref<SessionManager> session = SessionManager::ExistingInstance();
    if (session && session->IsSessionInitialized()) OnSessionInitialized();
}

void FacebookManager::OnInitComplete() {
    m_isInitInProgress = false;
    ISocialNetwork* network = ReadyNetwork();
    Log::Info("Facebook init: {}", network ? "True" : "False");
    if (!network) return;
    Log::Info("Enable LDU");
    // Comes before ActivateApp, so that the activation is already under the limited option.
    network->SetDataProcessingOptions({"LDU"}, 0, 0);
    network->ActivateApp();
}

// Runs for each session that starts, since consent belongs to the player and not to the device.
// The limit is lifted only from the answer to the refresh, and only if that consent is given and
// the network is ready by then.
void FacebookManager::OnSessionInitialized() {
    const auto fetched = [](const Vantor::Consents::List&) {
        if (!SessionManager::Instance()->CanSellPersonalInfo() || !ReadyNetwork()) {
            // The player before this one may have allowed more.
            if (ReadyNetwork()) ReadyNetwork()->SetDataProcessingOptions({"LDU"}, 0, 0);
            return Log::Info("No consent, keep LDU enabled.");
        }
        Log::Info("Disable LDU");
        ReadyNetwork()->SetDataProcessingOptions({}, 0, 0);
    };
    SessionManager::Instance()->RefreshConsents("", fetched, [](Vantor::Consents::ErrorCode, const std::string&) {
        Log::Warning("Error while refreshing consents for LDU.");
    });
}

// An event sent before the network is ready is dropped, not queued.
void FacebookManager::OnSingularEventSent(const std::string& eventName) {
    if (ISocialNetwork* network = ReadyNetwork()) network->LogAppEvent(eventName);
}

bool FacebookManager::IsLoggedIn() const {
    return CurrentToken().has_value();
}

std::string FacebookManager::GetUserId() const {
    return CurrentToken().value_or(ISocialNetwork::Token()).userId;
}

std::string FacebookManager::GetAccessToken() const {
    return CurrentToken().value_or(ISocialNetwork::Token()).text;
}

void FacebookManager::LogIn(bool showSpinner, Callback<LoginResult> callback) {
    RunRoutine(this, CoLogIn(showSpinner, std::move(callback)));
}

// Calls that overlap take turns. The second waits for the first to end, then answers Success
// without a dialog if that one logged in, or opens its own if it was cancelled.
Steps FacebookManager::CoLogIn(bool showSpinner, Callback<LoginResult> callback) {
    co_yield Co::WaitUntil([this] { return !m_isInitInProgress && !m_isLoginInProgress; });
    if (!ReadyNetwork() || IsLoggedIn()) {
        callback(IsLoggedIn() ? LoginResult::Success : LoginResult::Error);
        co_return;
    }

    m_isLoginInProgress = true;
    SessionManager::Instance()->SetVantorState(VantorState::LoginFacebook, VantorErrorStatus::Running, 0);
    const Ref<Popup> spinner = showSpinner ? ShowSpinner("Logging in to Facebook...") : nullptr;
    // Paired with the call that passes false at the end, under the same name. Nothing between the
    // two may leave the coroutine early, or the checks would stay skipped.
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(true, Name());

    const Answer<SocialResult> answer;
    ReadyNetwork()->LogIn({"public_profile"},
                          [receive = answer.Receiver()](const SocialResult& result) { receive(result); });
    co_yield answer.Wait();

    const bool hasFailed = !answer->error.empty();
    if (hasFailed) Log::Info("Facebook login errored out: {}", answer->error);
    // A cancelled or failed login must leave no token and no kept picture behind.
    if (!answer->Succeeded()) LogOut();
    SessionManager::Instance()->SetVantorState(VantorState::LoginFacebook,
                                               hasFailed ? VantorErrorStatus::Error : VantorErrorStatus::Success, 0);
    // An error text outranks the cancelled flag: with both set the result is Error. The session
    // state above knows no third case, so a cancelled login is recorded there as Success.
    const LoginResult result = hasFailed           ? LoginResult::Error
                               : answer->cancelled ? LoginResult::Canceled
                                                   : LoginResult::Success;
    // The login still counts as running here, so a LogIn made from the callback waits for the
    // lines below. They must run whatever the callback does: a flag left set would hold up every
    // later login.
    Guarded([&] { callback(result); });

    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(false, Name());
    if (spinner) spinner->Close();
    m_isLoginInProgress = false;
}

// The kept picture goes even when no network is ready, so that it cannot turn up under the next
// account.
void FacebookManager::LogOut() {
    if (ISocialNetwork* network = ReadyNetwork()) network->LogOut();
    DeleteCachedAvatar();
}

// The picture belongs to the login being given up, so it is deleted without waiting for the
// restore to call back.
void FacebookManager::RestoreSession(std::string refreshToken, Ref<Popup> spinner, Callback<> callback) {
    SessionManager::Instance()->RestoreSessionAfterFailedLogin(std::move(refreshToken), spinner, std::move(callback));
    DeleteCachedAvatar();
}

// Without a token the answer is empty even if a name is stored. A stored name is answered before
// the call returns; otherwise one request fetches both names, which also serves a later
// GetFirstName.
void FacebookManager::GetName(Callback<OptionalName> callback) {
    if (GetAccessToken().empty()) return callback(std::nullopt);
    if (const std::string& name = Player::Instance()->Data().facebookName; !name.empty()) return callback(name);
    RefreshName([callback](OptionalName name, OptionalName) { callback(std::move(name)); });
}

void FacebookManager::GetFirstName(Callback<OptionalName> callback) {
    if (GetAccessToken().empty()) return callback(std::nullopt);
    if (const std::string& name = Player::Instance()->Data().facebookFirstName; !name.empty()) return callback(name);
    RefreshName([callback](OptionalName, OptionalName firstName) { callback(std::move(firstName)); });
}

void FacebookManager::RefreshName(Callback<OptionalName, OptionalName> callback) {
    if (!ReadyNetwork()) return callback(std::nullopt, std::nullopt);

    const auto answered = [callback](const SocialResult& result) {
        const Json* name = result.data.Find("name");
        const Json* firstName = result.data.Find("first_name");
        // Both names are needed: if either is missing, the stored ones stay as they were and the
        // callback gets two empty values.
        if (!result.Succeeded() || !name || !firstName) return callback(std::nullopt, std::nullopt);
        PlayerData& data = Player::Instance()->Data();
        data.facebookName = name->AsString();
        data.facebookFirstName = firstName->AsString();
        callback(data.facebookName, data.facebookFirstName);
    };
    ReadyNetwork()->Graph("GET", "/me?fields=first_name,name", {this, answered});
}

void FacebookManager::ForceExpireAccessToken(Callback<> callback) {
    // Every path ends here, so the callback runs after failure as well and learns nothing of the
    // outcome, which only the popup shows.
    const auto finish = [callback](const std::string& title, const std::string& message) {
        DeveloperHooks::Get().showDebugPopup(title, message);
        callback();
    };
    // A token exists only while the network is ready, so the request below needs no null check of
    // its own.
    if (!IsLoggedIn()) return finish("Failed", "Not logged in to Facebook or access token has already expired");

    ReadyNetwork()->Graph("DELETE", "/me/permissions", [finish](const SocialResult& result) {
        const Json* success = result.data.Find("success");
        // Only a literal true counts. If the field is absent and there is no error text, the popup
        // says Failed with an empty message.
        if (!result.error.empty() || !success || *success != Json(true)) return finish("Failed", result.error);
        ReadyNetwork()->LogOut();
        finish("Success", "Facebook access token has been forcibly expired");
    });
}

}  // namespace quillby::game
