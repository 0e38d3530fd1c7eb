#pragma once

#include <functional>
#include <string>

#include "game/backend/system_dependency_manager.h"

namespace quillby {
struct MasterConfiguration;
}

namespace quillby::game {

// Turns what the other start-up systems achieve into a playable session, waiting for each only while it blocks.
// Whatever needs a player and a meta-game waits for this one; making it starts the whole login.
//
//     PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &Hud::ShowProgress});
class PlayerLoginSystem : public StartupSystem<PlayerLoginSystem> {
public:
    PlayerLoginSystem();
    ~PlayerLoginSystem() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<PlayerLoginSystem> Instance();

    // A text for the start-up screen, and the progress from 0 to 1.
    using LoginProgressDelegate = Callback<const std::string&, float>;
    using LoginProgressSignal = Signal<const std::string&, float>;

    void Initialize(SystemDependencyManager& dependencyManager) override;
    // Runs all of the login systems again.
    void ResetSystem();

    // Halts the login behind a popup that cannot be closed, until a reset.
    void ForceUpdate();
    // Whether this build is too old for the configuration.
    static bool CheckForceUpdate(const MasterConfiguration* config);

    bool ShowSpinner() const { return m_showSpinner; }
    void SetShowSpinner(bool show) { m_showSpinner = show; }
    // While it is set, the session does not start without the game server.
    bool IsConnectingAccount() const { return m_isConnectingAccount; }
    void SetIsConnectingAccount(bool isConnecting) { m_isConnectingAccount = isConnecting; }
    float LoginStartTime() const { return m_loginStartTime; }
    float LoginEndTime() const { return m_loginEndTime; }

    LoginProgressSignal OnLoginProgress;

protected:
    void OnAwake() override;

private:
    Steps CoInitialize();
    Steps CoWaitForServices();
    Steps CoLoadConfiguration();
    Steps CoWaitForGameServer();
    Steps CoStartSession();
    Steps CoAskForConsent();

    void HaltIfPastEndOfContent(const std::function<void()>& step);
    void LoginProgress(const std::string& message, float progress);
    void RelayProgress(bool relay);

    bool m_showSpinner = true;
    bool m_isForceUpdate = false;
    bool m_isConnectingAccount = false;
    Ref<Popup> m_spinner;
    float m_loginStartTime = 0;
    float m_loginEndTime = 0;
    Routine m_login;
};

}  // namespace quillby::game
