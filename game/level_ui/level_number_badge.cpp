/*
 * Fills the "number" tag of a badge that is used both inside and outside a level. Outside, it
 * follows the player's progress through events; inside, it waits for a text from `SetText`. Both
 * go through `Refresh`, where a given text wins over the player's level.
 */
#include "game/level_ui/level_number_badge.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/localization/localizer.h"
#include "game/level/game_scene.h"
#include "game/level_ui/running_level.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(LevelNumberBadge);

void LevelNumberBadge::OnAwake() {
    UIView::OnAwake();
    ShowUnlessInSecrets();
    // With a game scene present the badge doesn't subscribe to progress, so a change of the
    // player's level can't alter the number during play.
    if (!GameScene::Instance()) FollowProgress();
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &LevelNumberBadge::Refresh);
}

void LevelNumberBadge::FollowProgress() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &LevelNumberBadge::Refresh});
    EventManager::Register<GameEvents::ProgressIncreased>(this, &LevelNumberBadge::Refresh);
    EventManager::Register<GameEvents::QuestsUpdated>(this, &LevelNumberBadge::Refresh);
    // Visibility is checked again here because secrets mode may have changed with the state.
    EventManager::Register<GameEvents::ChangeGameStateUI>(this, [this] {
        ShowUnlessInSecrets();
        Refresh();
    });
}

void LevelNumberBadge::SetText(std::string text) {
    m_text = std::move(text);
    Refresh();
}

void LevelNumberBadge::ShowUnlessInSecrets() {
    SetActive(!IsInSecretsMode());
}

void LevelNumberBadge::Refresh() {
    // Nothing here clears a given text, so once set it also survives later progress and language
    // changes.
    if (m_text) {
        SetTagContent("number", *m_text);
    } else if (const Ref<Player> player = Player::Instance(); player->MetaGame()) {
        SetTagContent("number", Localizer::Localize("LEVELSTARTFLOW/topBarLevelNumber",
                                                    {{"number", player->CurrentLevelNumber()}}));
    }
}

}  // namespace quillby::game
