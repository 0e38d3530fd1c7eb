#pragma once

#include "framework/net/server_request.h"
#include "game/backend/login/player_login_system.h"

namespace quillby::game {

// Logs in to the game server once the content is up to date, by sending the operation queue until that succeeds. The
// first failure lets the session start offline.
class GameServerLoginSystem : public StartupSystem<GameServerLoginSystem> {
public:
    GameServerLoginSystem();
    ~GameServerLoginSystem() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<GameServerLoginSystem> Instance();

    void Initialize(SystemDependencyManager& dependencyManager) override;
    void ResetSystem();

    bool IsBlocking() const { return m_isBlocking; }
    // A quiet login shows no errors. It is quiet again after each success.
    bool IsQuiet() const { return m_isQuiet; }
    void SetIsQuiet(bool isQuiet) { m_isQuiet = isQuiet; }

    PlayerLoginSystem::LoginProgressSignal OnLoginProgress;

protected:
    void OnAwake() override;

private:
    Steps CoInitialize();
    bool CanSend() const;
    void OnSent(ServerRequestStatus status);

    bool m_isQuiet = true;
    bool m_isBlocking = true;
    bool m_hadServerError = false;
};

}  // namespace quillby::game
