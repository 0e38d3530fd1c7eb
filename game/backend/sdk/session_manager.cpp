#include "game/backend/sdk/session_manager.h"

#include "base/text.h"
#include "game/backend/inventory.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/firebase_manager.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/session_manager_sdk.h"
#include "game/backend/sdk/vantor/ads.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/app_configuration.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/backend/sdk/vantor/game_logs.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

using SessionError = Vantor::Session::ErrorCode;

constexpr float REACHABILITY_INTERVAL_SECONDS = 3;

const ServiceSettings::Client& CurrentClient() {
    return ServiceSettings::Get().ClientFor(Player::Instance()->Environment());
}

std::string HostOf(std::string_view url) {
    if (const size_t scheme = url.find("://"); scheme != url.npos) url.remove_prefix(scheme + 3);
    return ToLower(url.substr(0, url.find_first_of(":/")));
}

// True when a developer has turned downloads off, and `error` has been told so.
bool RefuseDownload(const AssetNames& names, const Vantor::Assets::ErrorCallback& error) {
    if (!BuildInfo::Get()->cheats || !Player::Instance()->Data().debug.disableAllAssetDownloads) return false;
    error(names, {}, Vantor::Assets::ErrorCode::ErrorOther, "Asset update disabled");
    return true;
}

void OnPendingPurchase(const Vantor::Billing::PurchaseInfo& info) {
    Log::Info("Payment progress: {}, status: {}, transaction id: {}", info.Product.VirtualProductName, info.Status,
              info.StorePurchaseId);
    if (info.Status == SessionManager::PurchaseStatus::Succeeded) Inventory::AddPendingPurchase(info);
}

// Gives a known player the refresh token that has replaced theirs; one not in the list stays out of it.
void KeepRefreshToken(const std::string& playerId, const std::string& refreshToken) {
    std::vector<PlayerListItem> players = Player::LoadPlayers();
    const auto known = std::ranges::find(players, playerId, &PlayerListItem::id);
    if (known == players.end() || known->refreshToken == refreshToken) return;
    known->refreshToken = refreshToken;
    Player::SavePlayers(players);
}

}  // namespace

COMPONENT(SessionManager);

SessionManager::SessionManager() : m_sdk(std::make_unique<SdkState>()) {}
SessionManager::~SessionManager() = default;

Ref<SessionManager> SessionManager::Instance() {
    return SingletonBehaviour::Instance();
}

Vantor::Analytics& SessionManager::Analytics() const {
    return *m_sdk->analytics;
}

Vantor::BillingService& SessionManager::Billing() const {
    return *m_sdk->billing;
}

Vantor::AppConfiguration& SessionManager::AppConfiguration() const {
    return *m_sdk->appConfiguration;
}

Vantor::Assets& SessionManager::Assets() const {
    return *m_sdk->assets;
}

Vantor::Ads& SessionManager::Ads() const {
    return *m_sdk->ads;
}

Vantor::GameLogs& SessionManager::GameLogs() const {
    return *m_sdk->gameLogs;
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

void SessionManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) ReadReachability();
}

void SessionManager::OnApplicationPause(bool isPaused) {
    if (isPaused) return Vantor::Application::Suspend();
    Vantor::Application::Activate();
    ReadReachability();
}

void SessionManager::OnDestroyed() {
    Log::Info("SessionManager Dispose");
    DisposeServices();
    SingletonBehaviour::OnDestroyed();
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

void SessionManager::InstantiateServices() {
    DisposeServices();
    m_hasPlayer = false;
    m_sdk->session = std::make_unique<Vantor::Session>(GetSessionParams());
    // The list of known players keeps each one's token, which the next start restores them by.
    m_sdk->session->OnRefreshTokenChanged([](const std::string& playerId, const std::string& token) {
        Guarded([&] { KeepRefreshToken(playerId, token); });
    });
    m_sdk->analytics = std::make_unique<Vantor::Analytics>(*m_sdk->session);
    m_sdk->billing = std::make_unique<Vantor::BillingService>(*m_sdk->session);
    m_sdk->appConfiguration = std::make_unique<Vantor::AppConfiguration>(*m_sdk->session);
    m_sdk->assets = std::make_unique<Vantor::Assets>(*m_sdk->session);
    m_sdk->ads = std::make_unique<Vantor::Ads>(*m_sdk->session);
    m_sdk->consents = std::make_unique<Vantor::Consents>(*m_sdk->session);
    m_sdk->gameLogs = std::make_unique<Vantor::GameLogs>(*m_sdk->session);
    m_sdk->trackingAuthorization = std::make_unique<Vantor::TrackingAuthorization>();
    m_loginStatus = UserLoginStatus::Unknown;
    m_billingStatus = BillingStatus::None;
    m_lastPurchaseStatus = PurchaseStatus::Succeeded;
}

void SessionManager::DisposeServices() {
    EventManager::Unregister<KorvelEvents::ServerCallSucceeded>(this, &SessionManager::InitializePayment);
    m_sdk->ads.reset();
    m_sdk->analytics.reset();
    m_sdk->billing.reset();
    m_sdk->appConfiguration.reset();
    m_sdk->assets.reset();
    m_sdk->consents.reset();
    m_sdk->gameLogs.reset();
    m_sdk->trackingAuthorization.reset();
    m_sdk->session.reset();
}

void SessionManager::RegisterPlayer(Callback<Result> callback) {
    RunIdentityStep({VantorState::Register, UserLoginStatus::NewUser, "Vantor register player failed with: "},
                    &Vantor::Session::RegisterPlayer, std::move(callback));
}

void SessionManager::RestorePlayer(std::string refreshToken, Callback<Result> callback) {
    RunIdentityStep(
        {VantorState::RestorePlayer, UserLoginStatus::SameUser, "Failed to restore Vantor Session: "},
        [&](Vantor::Session& session, auto success, auto failure) { session.Restore(refreshToken, success, failure); },
        std::move(callback));
}

void SessionManager::RestoreLastSession(Callback<Result> callback) {
    RunIdentityStep(
        {VantorState::RestoreSession, UserLoginStatus::SameUser, "Vantor session restore failed with: "},
        [](Vantor::Session& session, auto success, auto failure) { session.Restore(success, failure); },
        std::move(callback));
}

bool SessionManager::HasRestorableSession() const {
    return Vantor::Session::HasRestorableSession();
}

void SessionManager::RunIdentityStep(IdentityStep step, const SdkStep& sdkStep, Callback<Result> callback) {
    if (m_hasPlayer) InstantiateServices();
    SetVantorState(step.state, VantorErrorStatus::Running, 0);

    const auto succeeded = [=, this] {
        m_hasPlayer = true;
        m_loginStatus = step.status;
        SetVantorState(step.state, VantorErrorStatus::Success, 0);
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
    return Result::Error;
}

SessionManager::Result GetResultFromErrorCode(Vantor::Player::ErrorCode code) {
    using Result = SessionManager::Result;
    return code == Vantor::Player::ErrorCode::ErrorNetworkFailure ? Result::NetworkError : Result::Error;
}

void SessionManager::OnSessionInitialized() {
    EventManager::Fire<GameEvents::VantorSessionInitialized>();
    const auto startServices = [this] {
        InitializePayment();
        PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(&FirebaseManager::InitialiseFirebase);
    };
    VantorLoginSystem::Instance()->DependencyManager().WaitInitialization({this, startServices});
}

void SessionManager::InitializePayment() {
    if (!m_hasPlayer || IsBillingInitialized() || m_billingStatus == BillingStatus::Initializing) return;
    EventManager::Unregister<KorvelEvents::ServerCallSucceeded>(this, &SessionManager::InitializePayment);
    m_billingStatus = BillingStatus::Initializing;

    const auto succeeded = [this] {
        Log::Info("Payment initialized for provider: {}", GetPaymentProvider());
        m_billingStatus = BillingStatus::Initialized;
        EventManager::Fire<GameEvents::VantorPaymentInitialized>();
    };
    // Bound to the service, so that what becomes of one player's billing is not taken for the next's.
    m_sdk->billing->Initialize({m_sdk->billing.get(), succeeded},
                               {m_sdk->billing.get(), std::bind_front(&SessionManager::OnPaymentFailed, this)},
                               &OnPendingPurchase);
}

void SessionManager::OnPaymentFailed(Vantor::Billing::ErrorCode code, const std::string& message) {
    if (!BuildInfo::Get()->enableAutomation) {
        LogFilteredError(message, fmt::format("Failed to initialize Payment: {} ({})", message, code),
                         code == Vantor::Billing::ErrorCode::ErrorNetwork);
    }
    m_billingStatus = BillingStatus::Failed;
    EventManager::Register<KorvelEvents::ServerCallSucceeded>(this, &SessionManager::InitializePayment);
}

bool SessionManager::IsBillingInitialized() const {
    return m_sdk->billing && m_sdk->billing->IsInitialized();
}

std::optional<Vantor::AccessToken> SessionManager::GetAccessToken() const {
    if (!m_sdk->session || !m_sdk->session->IsInitialized()) return std::nullopt;
    return m_sdk->session->GetAccessToken();
}

void SessionManager::GetAccessToken(Callback<std::optional<std::string>> callback, bool forceRefresh) {
    const std::optional<Vantor::AccessToken> current = GetAccessToken();
    if (!forceRefresh && current && !current->IsExpired()) return callback(current->m_accesstoken);

    Log::Info("{}",
              forceRefresh ? "Forcing Vantor access token refresh" : "Vantor access token has expired, refreshing");
    if (m_loginStatus == UserLoginStatus::Unknown) {
        Log::Info("Not logged in to Vantor, can't refresh access token");
        return callback(std::nullopt);
    }
    const auto refreshed = [callback](const Vantor::AccessToken& token) {
        Log::Info("Vantor access token refreshed");
        callback(token.m_accesstoken);
    };
    m_sdk->session->UpdateAccessToken(refreshed, [callback](SessionError code) {
        if (code == SessionError::ErrorPlayerDeleted) {
            Log::Info("Failed to refresh Vantor access token because the player has been deleted");
            return Player::Instance()->RestartSession();
        }
        Log::Info("Failed to refresh Vantor access token: {}", code);
        callback(std::nullopt);
    });
}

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

void SessionManager::GetAppConfig(Callback<std::optional<std::string>> callback) {
    using ErrorCode = Vantor::AppConfiguration::ErrorCode;
    const auto fetched = [callback](const std::string& json) { callback(json); };
    m_sdk->appConfiguration->Fetch(fetched, [callback](ErrorCode code, const std::string& message) {
        LogFilteredError(message, fmt::format("Failed to fetch App Configuration, error code: {}\n{}", code, message),
                         code == ErrorCode::ErrorNetwork);
        callback(std::nullopt);
    });
}

void SessionManager::LoadAssets(AssetNames names, Vantor::Assets::SuccessCallback success,
                                Vantor::Assets::ErrorCallback error, Vantor::Assets::ProgressCallback progress) {
    if (RefuseDownload(names, error)) return;
    m_sdk->assets->Load(std::move(names), std::move(success), std::move(error), std::move(progress));
}

void SessionManager::LoadAssetsMetadata(AssetNames names, Vantor::Assets::MetadataCallback success,
                                        Vantor::Assets::ErrorCallback error) {
    if (RefuseDownload(names, error)) return;
    m_sdk->assets->LoadMetadata(std::move(names), std::move(success), std::move(error));
}

void SessionManager::RemoveObsoleteAssets() {
    m_sdk->assets->RemoveObsoleteAssets(
        [](const AssetNames& removed) { Log::Info("Removed obsolete assets:\n{}", Join(removed, "\n")); },
        [](Vantor::Assets::ErrorCode code, const std::string& message) {
            Log::Error("Failed to remove obsolete assets, status {}: {}", code, message);
        });
}

std::string SessionManager::GetGameLogURL(int64_t logId) const {
    return fmt::format("{}/dashboard/apps/{}/tools/gamelogs/{}", ServiceSettings::Get().dashboardUrl, AppId(), logId);
}

void SessionManager::LogFilteredError(std::string_view error, std::string_view errorToLog, bool isNetworkFailure) {
    const std::string text = ToLower(error);
    const std::string networkFailures[] = {
        "could not resolve: " + HostOf(ServiceSettings::Get().cloudUrl),
        "operation timed out",
        "connection timed out",
        "request timed out",
        "could not connect to the server",
        "server with the specified hostname could not be found",
        "software caused connection abort",
    };
    isNetworkFailure |= std::ranges::any_of(networkFailures, [&](const auto& part) { return Contains(text, part); });
    Log::Write(isNetworkFailure ? LogLevel::Warning : LogLevel::Error, errorToLog);
}

}  // namespace quillby::game
