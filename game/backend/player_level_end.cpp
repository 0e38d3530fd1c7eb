// What the end of a level does to the player's progress; the only part of the player that reads the rules.

#include "game/backend/player.h"

#include <algorithm>
#include <vector>

#include "game/backend/completed_level.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

meta::LevelOutcome OutcomeOf(const rules::Gamelogic& gamelogic) {
    const rules::GameStats& stats = gamelogic.GameStats();
    return {.isCompleted = gamelogic.IsLevelCompleted(),
            .movesLeft = gamelogic.MovesLeft(),
            .score = gamelogic.GetScore(),
            .difficultyLabel = static_cast<LevelDifficultyLabel>(gamelogic.LevelConfiguration().difficultyLabel),
            .levelCompleteBoosters = {stats.levelCompleteBoosters.begin(), stats.levelCompleteBoosters.end()},
            .metaCollectiblesCollected = stats.metaCollectiblesCollected};
}

}  // namespace

meta::MetaGameLevelManager::Results Player::LevelCompleted(ICompletedLevel& level, const rules::Gamelogic& gamelogic) {
    Player& player = *Instance();
    meta::MetaGameLevelManager::Results results;
    // A won level's rewards stay with its flow: the quest's claim on the map hands them over with its own.
    if (level.ShouldCompleteLevelSession()) results = level.CompleteLevelSession(OutcomeOf(gamelogic));

    player.m_data.localData.lastCompletedLevel = gamelogic.LevelConfiguration().name;
    ++player.m_data.localData.levelsCompleted;
    // A full disk must not strand the player in a level that is over.
    player.TrySave();
    EventManager::Fire<GameEvents::ProgressIncreased>();

    const std::vector<int>& triggerLevels = player.m_masterConfig->clientConfig.appRating.triggerLevels;
    if (std::ranges::count(triggerLevels, player.CurrentLevelNumber() - 1) > 0) player.m_showAppRating = true;
    return results;
}

}  // namespace quillby::game
