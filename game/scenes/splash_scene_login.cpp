// The splash scene while the player logs in, and after: to an account, to the social network, to the cheats.

#include "game/scenes/splash_scene.h"

#include "engine/platform/window.h"
#include "game/backend/accounts/account_popups.h"
#include "game/backend/login/game_server_login_system.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/developer_hooks.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_hud.h"
#include "game/services/analytics/analytics.h"

namespace quillby::game {

// Works at any time: the callback waits for the login system's initialization. Callers therefore
// need not check whether the player is in yet.
void SplashScene::WhenLoggedIn(Callback<> callback) {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(std::move(callback));
}

void SplashScene::BeginLogin() {
    Log::Info("Begin login");
    SceneLoaded();
    // Added before the wait begins, so that progress reported from then on reaches the debug
    // label.
    PlayerLoginSystem::Instance()->OnLoginProgress.Add(this, &SplashScene::LoginProgress);
    WhenLoggedIn({this, [this] {
                      // The login can end after the player has left the splash; its result must
                      // not then start this scene's flow.
                      if (SceneManager::IsIn<SplashScene>()) PlayerLoggedIn();
                  }});
}

// Until its buttons are up the splash only waits for the login, which each frame moves on: frames come as fast as they
// are drawn, unless a popup or the device's dialog is there to be read.
void SplashScene::OnUpdate() {
    Window::SetPaced(m_areButtonsUp || !PopupHost::Empty() || SessionManager::Instance()->IsShowingDialog());
}

void SplashScene::LoginProgress(const std::string& message, float /*progress*/) {
    m_hud->SetTagContent("debugStatus", message);
}

void SplashScene::PlayerLoggedIn() {
    m_isPlayerLoggedIn = true;
    Log::Info("Player logged in, play button has been clicked: {}", m_isWaiting);
    // The login may bring another chapter than the save had, so the background is chosen again,
    // this time with a fade.
    InitBackground(true);
    ReportLoginTimes();

    // An account action goes before autoLoadMap. It is read here and not earlier because
    // DisconnectedDuringLogin can set it while the login runs.
    if (m_data.accountAction != AccountAction::None) {
        const Ref<GameServerLoginSystem> serverLogin = GameServerLoginSystem::Instance();
        serverLogin->SetIsQuiet(false);
        serverLogin->DependencyManager().WaitInitialization({this, &SplashScene::FinishAccountAction});
    } else if (m_data.autoLoadMap) {
        LoadMap();
    } else {
        RunEntryFlow();
    }
}

void SplashScene::ReportLoginTimes() const {
    const Ref<PlayerLoginSystem> login = PlayerLoginSystem::Instance();
    const float timeInDialogs = VantorLoginSystem::Instance()->TimeSpentInTosOrErasure();
    const Ref<Analytics> analytics = Analytics::Instance();
    // Time spent reading dialogs is taken off the end of the login and reported as its own step. A
    // login from 2 s to 12 s with 4 s in dialogs is reported as 2 to 8, and the dialogs as 0 to 4.
    analytics->LoadingTime(Analytics::LoadingTimeStep::PlayerLogin, login->LoginStartTime(),
                           login->LoginEndTime() - timeInDialogs);
    analytics->LoadingTime(Analytics::LoadingTimeStep::TosAndErasure, 0, timeInDialogs);
    analytics->TryLogFirstGameStartTimeThresholdReached();
}

void SplashScene::FinishAccountAction() {
    // Ends the state that OnAwake set for the account action.
    PlayerLoginSystem::Instance()->SetIsConnectingAccount(false);
    const auto popup = PopupHost::Show<AccountLoginPopup>({{"accountType", Player::Instance()->AccountType()}});
    popup->onClose.push_back({this, &SplashScene::AccountLoggedIn});
}

void SplashScene::AccountLoggedIn() {
    // Goes to the map without raising the buttons; LoadMap runs only after the last update bundle
    // has been handled.
    RunRoutine(this, CoClaimClientUpdateRewards({this, &SplashScene::LoadMap}));
}

void SplashScene::SignIn() {
    Log::Info("SplashView.SignIn()");
    const auto onConnect = [this] {
        Log::Info("SplashView.LoginToFacebook() success");
        // Connecting leads on to the map just as Play does, so it logs the same step.
        Analytics::Instance()->LogFTUEStep(FTUEStep::SplashPressPlay);
        AccountLoggedIn();
    };
    const auto onCancel = [this] {
        Log::Info("SplashView.LoginToFacebook() cancel");
        // The entry flow ends in InitButtons, which brings back the buttons hidden below.
        RunEntryFlow();
    };
    PopupHost::Show<AccountLoginInfoPopup>({{"entryPoint", Analytics::LoginEntryPoint::Splash},
                                            {"OnConnect", {this, onConnect}},
                                            {"OnCancel", {this, onCancel}}});
    m_hud->SetButtonState(SplashHUD::ButtonState::Hidden, true);
}

void SplashScene::OpenCheats() {
    // A press during the login is not lost: the cheats open when it ends, if a hook is set.
    WhenLoggedIn({this, [] {
                      if (const auto& open = DeveloperHooks::Get().openCheats) open();
                  }});
}

}  // namespace quillby::game
