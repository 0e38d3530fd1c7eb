/*
 * Writes the player's current level into a label next to it, on login and after each change of
 * progress or quests. `Refresh` has two modes: with no argument name it writes the bare number
 * into a `Text`, otherwise it passes the number to a `LocalizedText`.
 */
#include "game/level_ui/level_number_label.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/level_ui/running_level.h"
#include "game/services/game_events.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

namespace {

// The last level counts too: with a count of 3, levels 1 to 3 win themselves and level 4 does not.
// In secrets mode no level does.
bool WinsItself(int levelNumber) {
    const auto config = GameData::Get()->GetClientConfiguration();
    return !IsInSecretsMode() && config->autoWinFtueLevels && levelNumber <= config->autoWinFtueLevelsCount;
}

}  // namespace

COMPONENT(LevelNumberLabel);

void LevelNumberLabel::Describe(Fields<LevelNumberLabel>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_localizationArgumentName);
    FIELD(m_keyLevelNumber);
    FIELD(m_keyActionNumber);
}

void LevelNumberLabel::OnAwake() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &LevelNumberLabel::Refresh});
    EventManager::Register<GameEvents::ProgressIncreased>(this, &LevelNumberLabel::Refresh);
    EventManager::Register<GameEvents::QuestsUpdated>(this, &LevelNumberLabel::Refresh);
}

void LevelNumberLabel::Refresh() {
    const Ref<Player> player = Player::Instance();
    // Until the meta game exists there is no level to show, so the label keeps what it has.
    if (!player->MetaGame()) return;

    const int levelNumber = player->CurrentLevelNumber();
    if (m_localizationArgumentName.empty()) {
        GetComponent<Text>()->SetText(std::to_string(levelNumber));
        return;
    }
    const Ref<LocalizedText> label = GetComponent<LocalizedText>();
    // The key is chosen anew each time, so the label changes over by itself once the player passes
    // the last self-winning level. Without a level key the label keeps its own text and gets just
    // the argument.
    if (!m_keyLevelNumber.empty()) label->SetText(WinsItself(levelNumber) ? m_keyActionNumber : m_keyLevelNumber);
    label->SetArgument(m_localizationArgumentName, levelNumber);
}

}  // namespace quillby::game
