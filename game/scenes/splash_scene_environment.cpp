// The developer's switch between the servers' environments on the splash scene, which starts the session anew.

#include "game/scenes/splash_scene.h"

#include "engine/ui/text.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/shop/inventory_system.h"

namespace quillby::game {

void SplashScene::UpdateEnvironmentCheatLabel() {
    m_switchEnvironmentCheatLabel->SetText(fmt::format("Environment:\n{}", Player::Instance()->Environment()));
    for (const Ref<SceneObject>& button : m_environmentButtons) button->SetActive(false);
}

void SplashScene::CheatSwitchEnvironment() {
    for (const Ref<SceneObject>& button : m_environmentButtons) button->SetActive(true);
}

void SplashScene::CheatSwitchEnvironmentTo(BuildInfo::Environment environment) {
    const bool isChange = environment != Player::Instance()->Environment();
    if (isChange) Player::Instance()->SetEnvironment(environment);
    UpdateEnvironmentCheatLabel();
    if (isChange) CheatResetVantor();
}

void SplashScene::CheatResetVantor() {
    ClientOperationManager::DestroySingleton();
    PlayerLoginSystem::DestroySingleton();
    // The inventory waits for the login that was just let go; it is made again to wait for the new one.
    InventorySystem::DestroySingleton();
    SessionManager::Instance()->RegisterPlayer([](SessionManager::Result result) {
        if (result != SessionManager::Result::Success) return;
        const std::string accountId = SessionManager::Instance()->GetAccountID();
        Log::Info("Account ID: {}", accountId);

        const Ref<Player> player = Player::Instance();
        player->Data().facebookUserId.clear();
        player->Data().facebookAccessToken.clear();
        player->Login(accountId, false);
        player->LoadPendingPlayer();
        player->RestartSession();
    });
}

}  // namespace quillby::game
