/*
 * Gives the request manager the game server's address and the text of its errors, and carries out
 * what follows when requests fail. The address depends on the player's environment and on
 * `BackendSettings`. The handlers for a lost connection and for a device time error show a popup
 * and return a routine that waits for it. Reaching the limit of unauthorized requests restarts the
 * session.
 */
#include "game/backend/server/game_server_request_policy.h"

#include <stdexcept>

#include "game/backend/backend_settings.h"
#include "game/backend/player.h"
#include "game/backend/server/messages.h"
#include "game/common/developer_hooks.h"
#include "game/content/file_cache.h"

namespace quillby::game {
namespace {

constexpr int BAD_GATEWAY = 502;

}  // namespace

COMPONENT(GameServerRequestPolicy);

std::string GameServerRequestPolicy::ServerUrl() {
    return GetServerUrl(Player::Instance()->Environment());
}

std::string GameServerRequestPolicy::GetServerUrl(BuildInfo::Environment environment) {
    const BackendSettings& settings = BackendSettings::Get();
    const std::string* host = FindValue(settings.gameServerHosts, std::string(NameOf(environment)));
    // Checked before the override below, so an environment without a host throws even when
    // `gameServerUrl` is set.
    if (!host) throw std::runtime_error(fmt::format("Server url not configured for environment: {}", environment));
    // Returned as it stands: it has to bring its own scheme and path, and no closing slash, since
    // `GetUrl` adds one.
    if (!settings.gameServerUrl.empty()) return settings.gameServerUrl;
    return fmt::format("{}://{}/gameserver", environment == BuildInfo::Environment::Local ? "http" : "https", *host);
}

// A body that is not JSON, such as a proxy's HTML page, gives no error record instead of an
// exception.
std::optional<ErrorResponse> GameServerRequestPolicy::DeserializeError(std::string_view text) {
    try {
        return FromJson<std::optional<ErrorResponse>>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

Ref<Popup> GameServerRequestPolicy::ShowNetworkErrorPopup(Callback<bool> callback) {
    using enum Prompts::NetworkMessage;
    // The callback is copied, not moved: the same call also tests it, and the order in which
    // arguments are evaluated is not fixed.
    return ShowNetworkErrorPopup(callback ? ConnectionErrorWithRetry : ConnectionError, true, callback);
}

Ref<Popup> GameServerRequestPolicy::ShowNetworkErrorPopup(Prompts::NetworkMessage message, bool backgroundVisible,
                                                          Callback<bool> callback) {
    return Prompts::ShowNetworkError(message, backgroundVisible, std::move(callback));
}

Ref<Popup> GameServerRequestPolicy::ShowDeviceTimeErrorPopup() {
    return Prompts::ShowNetworkError(Prompts::NetworkMessage::DeviceTimeError);
}

Steps GameServerRequestPolicy::CoWaitPopup(Ref<Popup> popup) {
    co_yield Co::Wait(popup);
}

std::string GameServerRequestPolicy::ClientVersion() const {
    return BuildInfo::Get()->VersionWithoutEnv();
}

void GameServerRequestPolicy::UnauthorizedLimitReached() {
    Log::Info("Restarting session due to multiple unauthorized requests");
    // Guarded, so that a cache that cannot be cleared does not keep the session from restarting.
    Guarded([] { FileCache::Instance()->Clear(); });
    Player::Instance()->RestartSession();
}

std::optional<std::string> GameServerRequestPolicy::GetError(const WebRequest& webRequest) const {
    const std::optional<ErrorResponse> error = DeserializeError(webRequest.Body());
    return error ? std::optional(error->message) : std::nullopt;
}

void GameServerRequestPolicy::RequestSuccess() {
    Player::Instance()->CountNetworkRequest(true);
}

void GameServerRequestPolicy::RequestFailure() {
    Player::Instance()->CountNetworkRequest(false);
}

bool GameServerRequestPolicy::ShouldLogError(const ServerRequest&, const WebRequest& webRequest) const {
    // Under automation a 502 gives false and a 500 true; without automation both give true.
    return !DeveloperHooks::Get().automation || webRequest.ResponseCode() != BAD_GATEWAY;
}

Routine GameServerRequestPolicy::HandleConnectionError() {
    return RunRoutine(this, CoWaitPopup(ShowNetworkErrorPopup()));
}

Routine GameServerRequestPolicy::HandleDeviceTimeError() {
    return RunRoutine(this, CoWaitPopup(ShowDeviceTimeErrorPopup()));
}

}  // namespace quillby::game
