/*
 * Answers questions about what is on screen and carries out a few requests, by turning to the
 * scene manager, the popups, the ads and the tutorial. It keeps no state of its own, so an answer
 * holds for the moment of the call.
 */
#include "game/backend/session_screens.h"

#include "game/level/game_scene.h"
#include "game/popups/consent_popups.h"
#include "game/popups/force_update_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "game/shop/ads.h"
#include "game/shop/shop_popup.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/reward_popup.h"

namespace quillby::game {

bool SessionScreens::IsInLevelOrChangingScene() {
    // True during a scene change, whichever scene is being left or entered.
    return SceneManager::Instance()->IsChangingScene() || SceneManager::IsIn<GameScene>();
}

bool SessionScreens::IsInPopupThatHoldsSession() {
    return PopupHost::IsOpen<ShopPopup>() || PopupHost::IsOpen<ForceUpdatePopup>() || PopupHost::IsOpen<RewardPopup>();
}

bool SessionScreens::IsShowingAd() {
    return Ads::Instance()->IsShowingAd();
}

bool SessionScreens::IsWaitingForVideoReward() {
    return Ads::Instance()->IsWaitingForVideoReward();
}

bool SessionScreens::IsTutorialRunning() {
    return FTUE::IsRunning();
}

bool SessionScreens::CanInterruptPlayer() {
    // An open shop does not stand in the way, though it holds the session above. Another popup
    // without the shop does, and so does a running tutorial.
    return !FTUE::IsRunning() && (PopupHost::IsOpen<ShopPopup>() || PopupHost::Empty());
}

bool SessionScreens::IsOnMap() {
    return SceneManager::IsIn<WorldScene>();
}

bool SessionScreens::IsAskingForConsent() {
    return bool(PopupHost::Get<ConsentPopup>());
}

void SessionScreens::LoadSplashToRestart(AccountAction accountAction, bool autoLoadMap) {
    SceneManager::LoadScene<SplashScene>(
        SplashScene::Data{.restartSession = true, .accountAction = accountAction, .autoLoadMap = autoLoadMap});
}

void SessionScreens::ShowForceUpdate() {
    PopupHost::Show<ForceUpdatePopup>();
}

void SessionScreens::ClearTutorial() {
    FTUE::Instance()->Clear();
}

void SessionScreens::TellSplashOfDisconnect() {
    // The cast gives null in another scene, and the disconnect then goes no further from here.
    if (const Ref<SplashScene> splash = SceneManager::Instance()->CurrentSceneView().As<SplashScene>()) {
        splash->DisconnectedDuringLogin();
    }
}

}  // namespace quillby::game
