/*
 * Starts one chosen level directly: StartNextLevel enters a level session, swaps in the seed if
 * SetSeed was called beforehand, and moves the session into the game scene.
 */
#include "game/flow/cheat_level_flow.h"

#include "game/backend/player.h"
#include "game/level_ui/level_number_badge.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

CheatLevelFlow::CheatLevelFlow(int levelId, const quillby::Location* location, bool shouldCompleteLevelSession)
    : BaseLevelFlow(Player::Instance(), std::make_unique<meta::CheatMetaGameLevelFlowHandler>(levelId, location),
                    nullptr),
      m_shouldCompleteLevelSession(shouldCompleteLevelSession) {}

void CheatLevelFlow::StartNextLevel(LevelLaunch launch) {
    meta::MetaGameLevelManager::Session session = EnterLevelSession({});
    // The whole config is replaced, so apart from the seed each of its settings falls back to its
    // default. A seed set after this call no longer reaches the session.
    if (m_seed) session.sessionConfig = {.randomSeed = *m_seed};
    LoadGameScene(std::move(session), {.overrideShowLevelCompleted = std::move(launch.overrideShowLevelCompleted)});
}

// The whole id, pack and all, since a cheat may play a level of any pack.
void CheatLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    badge->SetText(std::to_string(LevelId()));
}

}  // namespace quillby::game
