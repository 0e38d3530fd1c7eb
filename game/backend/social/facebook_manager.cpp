#include "game/backend/social/facebook_manager.h"

#include "game/backend/accounts/account_popups.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/answer.h"
#include "game/common/developer_hooks.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

constexpr auto FACEBOOK_PROVIDER = Vantor::NetworkProvider::ProviderFacebook;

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

// One attempt to link the account.
struct FacebookManager::Connection {
    void Report(LoginResult result) const { Analytics::Instance()->FacebookLogin(entryPoint, result); }

    LoginEntryPoint entryPoint;
    Callback<> onSuccess;
    Callback<> onFailure;
    std::string userId;
    std::string token;
    std::string previousRefreshToken;
    Ref<Popup> spinner;
};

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
        m_isInitInProgress = true;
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
    network->SetDataProcessingOptions({"LDU"}, 0, 0);
    network->ActivateApp();
}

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

Steps FacebookManager::CoLogIn(bool showSpinner, Callback<LoginResult> callback) {
    co_yield Co::WaitUntil([this] { return !m_isInitInProgress && !m_isLoginInProgress; });
    if (!ReadyNetwork() || IsLoggedIn()) {
        callback(IsLoggedIn() ? LoginResult::Success : LoginResult::Error);
        co_return;
    }

    m_isLoginInProgress = true;
    SessionManager::Instance()->SetVantorState(VantorState::LoginFacebook, VantorErrorStatus::Running, 0);
    const Ref<Popup> spinner = showSpinner ? ShowSpinner("Logging in to Facebook...") : nullptr;
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(true, Name());

    const Answer<SocialResult> answer;
    ReadyNetwork()->LogIn({"public_profile"},
                          [receive = answer.Receiver()](const SocialResult& result) { receive(result); });
    co_yield answer.Wait();

    const bool hasFailed = !answer->error.empty();
    if (hasFailed) Log::Info("Facebook login errored out: {}", answer->error);
    if (!answer->Succeeded()) LogOut();
    SessionManager::Instance()->SetVantorState(VantorState::LoginFacebook,
                                               hasFailed ? VantorErrorStatus::Error : VantorErrorStatus::Success, 0);
    const LoginResult result = hasFailed           ? LoginResult::Error
                               : answer->cancelled ? LoginResult::Canceled
                                                   : LoginResult::Success;
    Guarded([&] { callback(result); });

    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(false, Name());
    if (spinner) spinner->Close();
    m_isLoginInProgress = false;
}

void FacebookManager::LogOut() {
    if (ISocialNetwork* network = ReadyNetwork()) network->LogOut();
    DeleteCachedAvatar();
}

void FacebookManager::RestoreSession(std::string refreshToken, Ref<Popup> spinner, Callback<> callback) {
    SessionManager::Instance()->RestoreSessionAfterFailedLogin(std::move(refreshToken), spinner, std::move(callback));
    DeleteCachedAvatar();
}

void FacebookManager::ConnectToFacebook(LoginEntryPoint entryPoint, Callback<> success, Callback<> failure) {
    if (!VantorLoginSystem::HasFinished()) {
        Log::Error("Trying to sign in with Facebook but session is not initialized yet");
        return failure();
    }

    LogIn(true, [this, connection = Connection{entryPoint, success, failure}](LoginResult result) {
        if (result == LoginResult::Success) return LogInToVantor(connection);
        const bool wasCanceled = result == LoginResult::Canceled;
        Prompts::ShowMessage(wasCanceled ? Prompts::Message::FacebookSignInCancel
                                         : Prompts::Message::FacebookSignInError)
            ->onClose.push_back(connection.onFailure);
        Log::Info("{}", wasCanceled ? "### Facebook login canceled" : "### Facebook login failed");
        connection.Report(result);
    });
}

void FacebookManager::LogInToVantor(Connection connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    connection.userId = GetUserId();
    connection.token = GetAccessToken();
    connection.spinner = ShowSpinner("Logging in to Vantor with Facebook account...");
    Log::Info("### Facebook login succeeded: uid={}", connection.userId);
    connection.previousRefreshToken = session->GetRefreshToken();
    session->StartAccountConnect();

    session->LogInWithFacebook(connection.userId, connection.token, [=, this](SessionManager::Result result) {
        const bool succeeded = result == SessionManager::Result::Success;
        Log::Info("### Vantor FB login {}", succeeded ? "succeeded" : "failed");
        Log::Info("### Vantor login status: {}", session->LoginStatus());
        if (!succeeded) return RollBack(connection);
        if (session->LoginStatus() != SessionManager::UserLoginStatus::SwitchedUser) return CompleteLogin(connection);

        connection.spinner->SetActive(false);
        session->HandleAccountConflict([=, this] { TransferNetworkAndCompleteLogin(connection); },
                                       [=, this] { CompleteLogin(connection); });
    });
}

void FacebookManager::TransferNetworkAndCompleteLogin(const Connection& connection) {
    const Ref<SessionManager> session = SessionManager::Instance();
    const auto added = [=, this](bool isAdded) {
        if (isAdded) return CompleteLogin(connection);
        Log::Info("Adding Facebook network failed");
        session->FinishAccountConnect();
        connection.Report(LoginResult::Error);
        LogOut();
        connection.onFailure();
    };
    const auto restored = [=] {
        session->AddNetwork(Vantor::FacebookNetworkCredentialsBuilder::Create(connection.token), added);
    };

    if (connection.spinner) connection.spinner->SetActive(true);
    session->RemoveNetwork(FACEBOOK_PROVIDER, [=, this](bool isRemoved) {
        if (!isRemoved) return RollBack(connection);
        session->RestoreSessionAfterFailedLogin(connection.previousRefreshToken, connection.spinner, restored);
    });
}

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
    player->Login(session->GetAccountID(), true);
    player->LoadPendingPlayer();
    player->Data().facebookUserId = connection.userId;
    player->Data().facebookAccessToken = connection.token;
    connection.Report(LoginResult::Success);
    EventManager::Fire<GameEvents::FacebookLoggedIn>();
    if (connection.spinner) connection.spinner->Close();

    using enum SessionManager::UserLoginStatus;
    if (session->LoginStatus() == SameUser || session->LoginStatus() == UpgradedUser) {
        PopupHost::Show<AccountLoginPopup>()->onClose.push_back(connection.onSuccess);
    } else {
        player->RestartSession(AccountAction::ConnectFacebook);
    }
}

void FacebookManager::Disconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    if (!Player::Instance()->IsLoggedInToFacebook()) return callback(false);
    RunRoutine(this, CoDisconnect(showSpinner, shouldRestartSession, std::move(callback)));
}

Steps FacebookManager::CoDisconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback) {
    const Ref<Popup> spinner = showSpinner ? ShowSpinner("Unlinking Facebook from Vantor...") : nullptr;
    const Answer<bool> isRemoved;
    SessionManager::Instance()->RemoveNetwork(FACEBOOK_PROVIDER, isRemoved.Receiver());
    co_yield isRemoved.Wait();

    if (*isRemoved) {
        Prompts::SetSpinnerCaption(spinner, "Logging out of Facebook and restarting session...");
        LogOut();
        co_yield Co::WaitUntil([this] { return !IsLoggedIn(); });
        Player::DisconnectFacebook();
    }
    if (*isRemoved && shouldRestartSession) {
        Player::Instance()->RestartSession(AccountAction::Disconnect);
    } else if (spinner) {
        spinner->Close();
    }
    callback(*isRemoved);
}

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
        if (!result.Succeeded() || !name || !firstName) return callback(std::nullopt, std::nullopt);
        PlayerData& data = Player::Instance()->Data();
        data.facebookName = name->AsString();
        data.facebookFirstName = firstName->AsString();
        callback(data.facebookName, data.facebookFirstName);
    };
    ReadyNetwork()->Graph("GET", "/me?fields=first_name,name", {this, answered});
}

void FacebookManager::ForceExpireAccessToken(Callback<> callback) {
    const auto finish = [callback](const std::string& title, const std::string& message) {
        DeveloperHooks::Get().showDebugPopup(title, message);
        callback();
    };
    if (!IsLoggedIn()) return finish("Failed", "Not logged in to Facebook or access token has already expired");

    ReadyNetwork()->Graph("DELETE", "/me/permissions", [finish](const SocialResult& result) {
        const Json* success = result.data.Find("success");
        if (!result.error.empty() || !success || *success != Json(true)) return finish("Failed", result.error);
        ReadyNetwork()->LogOut();
        finish("Success", "Facebook access token has been forcibly expired");
    });
}

}  // namespace quillby::game
