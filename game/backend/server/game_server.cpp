/*
 * Sends the player's operations and profile to the game server and keeps the difference between
 * the server's clock and the device's. The login, operation and wallet sends share one kind of
 * body and differ in path and in how the answer is handled. A successful login sets the offset and
 * copies it to the player's local data, from which a reset or a new start reads it back. The
 * static time functions apply it from that login until the next reset.
 */
#include "game/backend/server/game_server.h"

#include <utility>

#include "game/backend/player.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/backend/server/messages.h"
#include "game/backend/session_screens.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

constexpr char PROFILE_PATH[] = "player/profile";

}  // namespace

COMPONENT(GameServer);

Ref<GameServer> GameServer::Instance() {
    return SingletonBehaviour::Instance();
}

GameServer::GameServer() = default;
GameServer::~GameServer() = default;

Routine GameServer::Login(Completion<LoginResponse> completion, Operations operations, bool isQuiet) {
    const auto onAnswer = [this, completion](ServerRequestStatus status, std::shared_ptr<LoginResponse> response) {
        // Before the completion, which then already finds the client logged in and the server's
        // time known.
        if (status == ServerRequestStatus::Success) OnLoggedIn(*response);
        completion(status, std::move(response));
    };
    return Send<LoginResponse>(PostOperations("login", std::move(operations)), {this, onAnswer}, isQuiet);
}

Routine GameServer::ApplyOperations(Completion<LoginResponse> completion, Operations operations, bool isQuiet) {
    return Send<LoginResponse>(PostOperations("operation/apply", std::move(operations)), std::move(completion),
                               isQuiet);
}

Routine GameServer::Wallet(Completion<LoginResponse> completion, Operations operations, bool isQuiet) {
    return RunRoutine(this, CoWallet(std::move(completion), std::move(operations), isQuiet));
}

Steps GameServer::CoWallet(Completion<LoginResponse> completion, Operations operations, bool isQuiet) {
    // Shared with the callback, which may put a popup in it while this routine is suspended; the
    // routine looks into it afterwards.
    const auto popup = std::make_shared<Ref<Popup>>();
    const auto onAnswer = [popup, completion](ServerRequestStatus status, std::shared_ptr<LoginResponse> response) {
        if (status != ServerRequestStatus::DeviceTimeError || !SessionScreens::CanInterruptPlayer())
            return completion(status, response);
        *popup = GameServerRequestPolicy::ShowDeviceTimeErrorPopup();
        (*popup)->onClose.push_back([=] { completion(status, response); });
    };
    co_yield Send<LoginResponse>(PostOperations("operation/wallet", std::move(operations)), onAnswer, isQuiet);
    if (*popup) co_yield Co::Wait(*popup);
}

Routine GameServer::Profile(Completion<meta::PlayerProfile> completion, const Json& change, bool isQuiet) {
    return Send<meta::PlayerProfile>(PostJson(this, PROFILE_PATH, change), std::move(completion), isQuiet);
}

Routine GameServer::GetProfile(Completion<meta::PlayerProfile> completion, bool isQuiet) {
    return Send<meta::PlayerProfile>(Get(this, PROFILE_PATH), std::move(completion), isQuiet);
}

ServerRequest GameServer::PostJson(Ref<SceneElement> host, std::string path, const Json& body) {
    return {.host = host, .method = ServerRequestMethod::Post, .url = std::move(path), .data = body.Dump()};
}

ServerRequest GameServer::Get(Ref<SceneElement> host, std::string path) {
    return {.host = host, .url = std::move(path)};
}

ServerRequest GameServer::PostOperations(std::string path, Operations operations) {
    const ClientOperationRequest body{.configSignature = Player::Instance()->MasterConfiguration()->signature,
                                      .operations = std::move(operations.list),
                                      .deviceState = std::move(operations.deviceState)};
    return PostJson(this, std::move(path), ToJsonValue(body));
}

void GameServer::OnLoggedIn(const LoginResponse& response) {
    m_isLoggedIn = m_serverTimeReceived = true;
    // With the server at 12:00:05 and the device at 12:00:00 the offset is +5 s; a device that
    // runs ahead gives a negative one.
    m_serverTimeOffset = DateTime::FromUnixMilliseconds(response.serverTime) - FrameTime::UtcNow();
    Player::Instance()->Data().localData.serverTimeOffset = m_serverTimeOffset;
    // Fired after the flags and the offset are set, so that a listener that asks for the time gets
    // the new one.
    EventManager::Fire<GameEvents::ServerTimeUpdated>();
}

void GameServer::ResetSystem() {
    // Comes first, because a login answer taken up after the flags are cleared would set them
    // again.
    ServerRequestManager::Instance()->AbortAllRequests();
    m_isLoggedIn = m_serverTimeReceived = false;
    LoadServerTimeOffset();
}

// Does not set `m_serverTimeReceived`: before a login `ServerTimeOffset` gives the stored value,
// while `Now` and the conversions still go by the device.
void GameServer::LoadServerTimeOffset() {
    m_serverTimeOffset = Player::Instance()->Data().localData.serverTimeOffset;
    EventManager::Fire<GameEvents::ServerTimeUpdated>();
}

void GameServer::PrintRequests() const {
    ServerRequestManager::Instance()->PrintRequests();
}

// Apart from `IsLoggedIn`, since `DebugSetLoggedIn` sets that flag alone and brings no server
// time.
bool GameServer::ServerTimeReceived() {
    return Instance()->m_serverTimeReceived;
}

TimeSpan GameServer::ServerTimeOffset() {
    return Instance()->m_serverTimeOffset;
}

DateTime GameServer::Now() {
    return LocalToServerTime(FrameTime::UtcNow());
}

DateTime GameServer::LocalToServerTime(DateTime time) {
    return ServerTimeReceived() ? time + ServerTimeOffset() : time;
}

DateTime GameServer::ServerToLocalTime(DateTime time) {
    return ServerTimeReceived() ? time - ServerTimeOffset() : time;
}

}  // namespace quillby::game
