/*
 * Pings the game server at intervals and condenses the state of the connection, session, store,
 * requests and operation queue into one short code of digits. Each round pings the server, then,
 * if asked to, three diagnostic addresses, and logs the code when it has changed. The ping results
 * are kept in members, so the code can be built at any time from the latest ones.
 */
#include "game/backend/server/network_status.h"

#include "engine/platform/ping.h"
#include "game/backend/backend_settings.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/server/game_server.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/backend/social/facebook_manager.h"
#include "game/content/asset_update_system.h"

namespace quillby::game {
namespace {

constexpr float SERVER_TIMEOUT_SECONDS = 30;
constexpr float PING_TIMEOUT_SECONDS = 5;
constexpr float PING_INTERVAL_SECONDS = 5;

// The flags, enumerations and numbers in decimal, with nothing between them.
template <class... Values>
std::string Digits(Values... values) {
    // `Digits(true, 2, false)` gives "120". A number of several digits takes as many places, and
    // at least one value is needed, as the fold has no result for none.
    return (std::to_string(static_cast<int>(values)) + ...);
}

int PairCode(bool low, bool high) {
    // Two flags in one digit: 0 for neither, 1 for low alone, 2 for high alone, 3 for both.
    return (high ? 2 : 0) + (low ? 1 : 0);
}

NetworkStatus::PingStates StateOf(const WebRequest& ping) {
    using enum NetworkStatus::PingStates;
    // The order matters: the body counts only once the request has gone through. It must be
    // exactly "ok", so a sign-in page served by a public Wi-Fi is `ResponseNotOk`.
    if (ping.IsNetworkError()) return NoNetwork;
    if (ping.IsHttpError()) return HttpError;
    return ping.Body() == "ok" ? Ok : ResponseNotOk;
}

}  // namespace

COMPONENT(NetworkStatus);

void NetworkStatus::Describe(Fields<NetworkStatus>& fields) {
    fields.Base<Behaviour>();
    fields.Add("runPingAutomatically", &NetworkStatus::RunPingAutomatically);
    fields.Add("runDiagnosticPings", &NetworkStatus::RunDiagnosticPings);
}

Ref<NetworkStatus> NetworkStatus::Instance() {
    return ServerRequestManager::Instance()->GetComponent<NetworkStatus>();
}

void NetworkStatus::OnEnabled() {
    // The flag is read here and before each round: clearing it ends the loop, and setting it again
    // takes effect with the next enabling.
    if (RunPingAutomatically) RunRoutine(this, CoPingContinuously());
}

Steps NetworkStatus::CoPingContinuously() {
    while (RunPingAutomatically) {
        co_yield CoPingServer();
        // Counted from the end of a round, so rounds never overlap: after a server ping that used
        // up its 30 s, the next starts 35 s after it began, or later with diagnostic pings.
        co_yield Co::Wait(PING_INTERVAL_SECONDS);
    }
}

Steps NetworkStatus::CoPingServer() {
    m_pingState = PingStates::Init;
    // Goes by the build's environment, not by `ServerUrl`, which asks the player for one.
    const std::shared_ptr<WebRequest> ping =
        WebRequest::Send({.url = GameServerRequestPolicy::GetServerUrl(BuildInfo::Get()->serverEnvironment) + "/ping",
                          .headers = {{"Content-Type", "application/json"}},
                          .timeoutSeconds = SERVER_TIMEOUT_SECONDS});
    co_yield Co::Wait(ping);
    m_pingState = StateOf(*ping);

    if (RunDiagnosticPings) {
        const BackendSettings::DiagnosticAddresses& addresses = BackendSettings::Get().diagnosticAddresses;
        // The three start together and each gives up after 5 s, so they add about 5 s to a round,
        // not 15.
        co_yield Co::Wait(std::vector{StartPing(addresses.dns, m_dnsPingState),
                                      StartPing(addresses.cloud, m_vantorPingState),
                                      StartPing(addresses.web, m_webPingState)});
    }

    const std::string state = GetEncodedState();
    if (state != m_lastPingState) Log::Info("Internet state {}", state);
    m_lastPingState = state;
}

Routine NetworkStatus::StartPing(const std::string& address, PingStates& state) {
    // The callback writes to `state` after this method has returned, so it must refer to a member
    // and not to a local variable.
    return RunRoutine(this, CoCheckPing(address, {this, [&state](PingStates now) { state = now; }}));
}

Steps NetworkStatus::CoCheckPing(std::string address, Callback<PingStates> updateState) {
    Ping ping(address);
    updateState(PingStates::Running);
    const double startTime = FrameTime::Realtime();
    Log::Info("Pinging {}", address);
    co_yield Co::WaitUntil([&] { return ping.Poll() || ping.HasFailed(); }, PING_TIMEOUT_SECONDS);

    // The wait above ends on an answer, a failure or the timeout. No answer here covers the last
    // two, and both become `NoNetwork`.
    if (const std::optional<int> milliseconds = ping.Poll()) {
        Log::Info("Pinged {} in {:.1f} s, answered in {} ms", address, FrameTime::Realtime() - startTime,
                  *milliseconds);
        updateState(PingStates::Ok);
    } else {
        Log::Info("Ping to {} timed out", address);
        updateState(PingStates::NoNetwork);
    }
}

bool NetworkStatus::HasInternetConnectivityCached() {
    return SessionManager::Instance()->InternetReachability() != NetworkReachability::NotReachable;
}

std::string NetworkStatus::GetEncodedState() const {
    // The player and the asset system may not exist yet. Without a player the second group reads
    // "00", and without the asset system its status counts as `None`.
    const Ref<Player> player = Player::ExistingInstance();
    const SessionManager& session = *SessionManager::Instance();
    const ServerRequestManager& requests = *ServerRequestManager::Instance();
    const ClientOperationManager& queue = *ClientOperationManager::Instance();
    const Ref<AssetUpdateSystem> assets = AssetUpdateSystem::ExistingInstance();

    // The digits are the enumerators' values, so renumbering one changes what a logged code means.
    // After a failed send the last group is "32": sync status `Failure` (3), player response
    // `Failure` (2).
    return fmt::format(
        "{}-{}-{}-{}-{}-{}",
        Digits(HasInternetConnectivityCached(), m_pingState, m_vantorPingState, m_webPingState, m_dnsPingState),
        Digits(static_cast<bool>(player), player && player->MetaGame()),
        Digits(session.HasRestorableSession(),
               PairCode(session.IsSessionInitialized(), !VantorLoginSystem::HasFinished()),
               PairCode(session.IsLinkedWithFacebook(), FacebookManager::Instance()->IsLoggedIn()),
               session.VantorState(), session.VantorErrorStatus(), session.VantorErrorCode(),
               assets ? assets->AppConfigStatus() : AppConfigStatus::None),
        Digits(session.BillingStatus(), session.LastPurchaseStatus()),
        Digits(GameServer::Instance()->IsLoggedIn(), requests.LastRequestStatus(), requests.LastResponseCode()),
        Digits(queue.CurrentSyncStatus(), queue.LastPlayerResponse()));
}

}  // namespace quillby::game
