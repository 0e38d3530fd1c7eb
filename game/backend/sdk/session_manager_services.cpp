// The SDK's services of the session manager: making and dropping them with each player, and the calls that go
// straight to one of them (payments, the app configuration, downloads, logs).

#include "game/backend/sdk/session_manager.h"

#include <memory>
#include <string>

#include "base/text.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/session_manager_sdk.h"
#include "game/backend/sdk/vantor/ads.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/app_configuration.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/backend/sdk/vantor/game_logs.h"
#include "game/backend/sdk/vantor/session.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// Cuts a URL down to its host in lower case: a scheme, "://", "Host:443/path" gives "host". With
// no scheme the text is read from its start, and with no port or path the rest is taken whole.
std::string HostOf(std::string_view url) {
    if (const size_t scheme = url.find("://"); scheme != url.npos) url.remove_prefix(scheme + 3);
    return ToLower(url.substr(0, url.find_first_of(":/")));
}

// True when a developer has turned downloads off, and `error` has been told so.
bool RefuseDownload(const AssetNames& names, const Vantor::Assets::ErrorCallback& error) {
    // Needs both a build with cheats and the debug switch, so the switch has no effect in a build
    // without them.
    if (!BuildInfo::Get()->cheats || !Player::Instance()->Data().debug.disableAllAssetDownloads) return false;
    error(names, {}, Vantor::Assets::ErrorCode::ErrorOther, "Asset update disabled");
    return true;
}

void OnPendingPurchase(const Vantor::Billing::PurchaseInfo& info) {
    Log::Info("Payment progress: {}, status: {}, transaction id: {}", info.Product.VirtualProductName, info.Status,
              info.StorePurchaseId);
    // Purchases in any other status are only logged; the inventory takes just those that have
    // succeeded.
    if (info.Status == SessionManager::PurchaseStatus::Succeeded) Inventory::AddPendingPurchase(info);
}

// Gives a known player the refresh token that has replaced theirs; one not in the list stays out of it.
void KeepRefreshToken(const std::string& playerId, const std::string& refreshToken) {
    std::vector<PlayerListItem> players = Player::LoadPlayers();
    const auto known = std::ranges::find(players, playerId, &PlayerListItem::id);
    // An unchanged token also returns here, which saves writing the whole list again.
    if (known == players.end() || known->refreshToken == refreshToken) return;
    known->refreshToken = refreshToken;
    Player::SavePlayers(players);
}

}  // namespace

// The state exists for the manager's whole life, but its services stay null until
// InstantiateServices makes them.
SessionManager::SessionManager() : m_sdk(std::make_unique<SdkState>()) {}
// Defined in this file because destroying the state needs the complete types of the services that
// it owns.
SessionManager::~SessionManager() = default;

// Like the accessors below, this dereferences its pointer unchecked, so it may be called only
// between InstantiateServices and DisposeServices. The reference dies with the service; fetch it
// again after a change of player instead of keeping it.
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

Vantor::TrackingAuthorization& SessionManager::Tracking() const {
    return *m_sdk->trackingAuthorization;
}

// Starts over for a player: drops the old services, makes a session and builds the others on it.
// The session must come first, as nearly all the others take a reference to it.
void SessionManager::InstantiateServices() {
    // The old services must go before new ones are made, since the constructor of Analytics throws
    // while another instance exists.
    DisposeServices();
    // Keeps InitializePayment from doing anything until a player is known for the new session.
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
    // The statuses belong to the player who has gone. A billing status left at Initializing would
    // make InitializePayment return at once for the next one.
    m_loginStatus = UserLoginStatus::Unknown;
    m_billingStatus = BillingStatus::None;
    m_lastPurchaseStatus = PurchaseStatus::Succeeded;
}

// Safe to call with nothing made, as resetting a null pointer does nothing. The session goes last
// because the services were built on it.
void SessionManager::DisposeServices() {
    // Comes before the resets: m_hasPlayer is not cleared here, so a later successful server call
    // could otherwise reach InitializePayment and use a billing service that is gone.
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

// Does nothing without a player, or when billing is ready or on its way, so it can be called
// repeatedly. A Failed status passes the check, which is what makes the retry from OnPaymentFailed
// work.
void SessionManager::InitializePayment() {
    if (!m_hasPlayer || IsBillingInitialized() || m_billingStatus == BillingStatus::Initializing) return;
    // Ends the wait that OnPaymentFailed may have set up; another failure registers it again.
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

// Marks billing as failed and waits for the next successful server call, taken as a sign that the
// connection is back, to run InitializePayment again. Under automation the error is not logged,
// but the retry is still set up.
void SessionManager::OnPaymentFailed(Vantor::Billing::ErrorCode code, const std::string& message) {
    if (!BuildInfo::Get()->enableAutomation) {
        LogFilteredError(message, fmt::format("Failed to initialize Payment: {} ({})", message, code),
                         code == Vantor::Billing::ErrorCode::ErrorNetwork);
    }
    m_billingStatus = BillingStatus::Failed;
    EventManager::Register<KorvelEvents::ServerCallSucceeded>(this, &SessionManager::InitializePayment);
}

// False also when there is no billing service, so unlike Billing() it can be called before the
// services are made.
bool SessionManager::IsBillingInitialized() const {
    return m_sdk->billing && m_sdk->billing->IsInitialized();
}

// A failure is logged and reaches the callback as nullopt, so the caller can tell it from an empty
// configuration.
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
    // Checked before the names and callbacks are moved from, as a refusal still has to pass the
    // names to the error callback. That callback then runs before this returns.
    if (RefuseDownload(names, error)) return;
    m_sdk->assets->Load(std::move(names), std::move(success), std::move(error), std::move(progress));
}

void SessionManager::LoadAssetsMetadata(AssetNames names, Vantor::Assets::MetadataCallback success,
                                        Vantor::Assets::ErrorCallback error) {
    if (RefuseDownload(names, error)) return;
    m_sdk->assets->LoadMetadata(std::move(names), std::move(success), std::move(error));
}

// Fire and forget: both outcomes are only logged, and the caller is not told.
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

// Logs a failure of the connection as a warning and anything else as an error. The flag from the
// caller is enough on its own; if it is false, the raw message is searched for known phrases.
// "Operation timed out after 30 s" becomes lower case, contains "operation timed out" and so is a
// warning. The search reads `error`, while `errorToLog` is what gets written.
void SessionManager::LogFilteredError(std::string_view error, std::string_view errorToLog, bool isNetworkFailure) {
    const std::string text = ToLower(error);
    // These must be in lower case, since they are compared with lowered text; HostOf lowers the
    // host for the same reason.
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
