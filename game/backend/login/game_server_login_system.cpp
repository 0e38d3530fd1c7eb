/*
 * Runs a retry loop as a startup step: it waits until sending is allowed, flushes the client
 * operation queue, and stops once the game server reports a login. The outcome of a flush comes
 * back through OnSent, which sets flags that the loop and the waiting player login read.
 */
#include "game/backend/login/game_server_login_system.h"

#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/server/game_server.h"
#include "game/content/asset_update_system.h"

namespace quillby::game {
namespace {

constexpr float RETRY_SECONDS = 5;
constexpr float SERVER_ERROR_SECONDS = 30;

}  // namespace

COMPONENT(GameServerLoginSystem);

Ref<GameServerLoginSystem> GameServerLoginSystem::Instance() {
    return SingletonBehaviour::Instance();
}

GameServerLoginSystem::GameServerLoginSystem() = default;
GameServerLoginSystem::~GameServerLoginSystem() = default;

void GameServerLoginSystem::OnAwake() {
    m_dependencyManager.Start({AssetUpdateSystem::Instance()});
}

void GameServerLoginSystem::Initialize(SystemDependencyManager&) {
    RunRoutine(this, CoInitialize());
}

Steps GameServerLoginSystem::CoInitialize() {
    using enum ClientOperationManager::RequestType;
    OnLoginProgress("Game server login", 0.95f);
    m_hadServerError = false;

    const Ref<GameServer> server = GameServer::Instance();
    while (!server->IsLoggedIn()) {
        co_yield Co::WaitUntil([this] { return CanSend(); });
        co_yield Co::Wait(ClientOperationManager::Instance()->Flush({this, &GameServerLoginSystem::OnSent},
                                                                    m_isQuiet ? Optional : Mandatory));
        if (server->IsLoggedIn()) break;
        if (m_hadServerError) {
            Log::Error("Server side error during login");
            // Until a server error has been seen, a failed try waits 5 seconds; after one, 30 + 5
            // = 35.
            co_yield Co::Wait(SERVER_ERROR_SECONDS);
        }
        co_yield Co::Wait(RETRY_SECONDS);
    }

    OnLoginProgress("Game server logged in", 1);
    m_dependencyManager.InitializeFinished();
    m_isQuiet = true;
}

bool GameServerLoginSystem::CanSend() const {
    if (Player::Instance()->IsRestartingSession() || SessionManager::Instance()->IsAccountConnectInProgress())
        return false;
    // A quiet login that has stopped blocking holds back until the player login is finished; a
    // loud or blocking one may send before that.
    return PlayerLoginSystem::HasFinished() || !m_isQuiet || m_isBlocking;
}

void GameServerLoginSystem::OnSent(ServerRequestStatus status) {
    Log::Info("Game server login status: {}", status);
    // Success leaves the blocking flag raised: those who wait go on because the system then counts
    // as initialized.
    if (status == ServerRequestStatus::Success) return;
    if (status == ServerRequestStatus::ServerError500) m_hadServerError = true;
    Log::Info("Releasing GameServerLoginSystem blocking");
    // Lets a waiting player login go on while the loop keeps retrying.
    m_isBlocking = false;
}

void GameServerLoginSystem::ResetSystem() {
    m_isBlocking = true;
    GameServer::Instance()->ResetSystem();
    ClientOperationManager::Instance()->Reset();
    m_dependencyManager.ReInitialize();
}

}  // namespace quillby::game
