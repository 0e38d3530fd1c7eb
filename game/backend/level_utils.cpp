/*
 * Passes a level's difficulty through a configuration switch before the interface sees it. The
 * popup tag is derived from the filtered value, so label and tag agree.
 */
#include "game/backend/level_utils.h"

#include "game/backend/player.h"
#include "shared/config/master_configuration.h"

namespace quillby::game::LevelUtils {

LevelDifficultyLabel GetLevelDifficultyForUI(LevelDifficultyLabel levelDifficulty) {
    const Ref<Player> player = Player::Instance();
    const MasterConfiguration* config = player ? player->MasterConfiguration().get() : nullptr;
    // Without a player or a configuration the level looks ordinary, just as when tagging is off.
    return config && config->clientConfig.levelTaggingEnabled ? levelDifficulty : LevelDifficultyLabel::None;
}

std::string GetLevelDifficultyCustomPopupTag(LevelDifficultyLabel levelDifficulty) {
    switch (GetLevelDifficultyForUI(levelDifficulty)) {
        case LevelDifficultyLabel::Hard: return "hardLevel";
        case LevelDifficultyLabel::Extreme: return "extremeLevel";
        case LevelDifficultyLabel::None: break;
    }
    return {};
}

}  // namespace quillby::game::LevelUtils
