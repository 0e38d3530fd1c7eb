/*
 * Wins, loses, damages or reseeds a level on demand, and reloads it for the editor. Winning,
 * losing and reseeding hand their work to WaitForTurnEnd, so that the rules aren't changed in the
 * middle of a turn, while damage and the editor's reset act at once. A reseed or reset clears the
 * level and goes through InitGamelogic again.
 */
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/services/game_events.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

void GameStateManager::CheatWin() {
    if (HasLevelCompleted()) return;
    Log::Info("Cheat: Win");
    // Must come before the win, so that the level flow hears of a start before it hears of an end.
    NotifyFirstMove();
    StopSuggest(true);
    if (!m_levelStarted) AnnounceLevelStarted();
    if (const auto league = Player::Instance()->MetaGame()->GetZudezIzadEvent(); league && !league->IsJoined()) {
        league->OnLevelStarted();
    }
    m_hasCheated = true;

    WaitForTurnEnd([this] {
        // Checked again because the turn that was awaited may itself have won the level.
        if (HasLevelCompleted()) return;
        StopSuggest(false);
        SetInputEnabled(false, INPUT_LOCK_TAG);
        ActionHandler().SetBlockActions(true);
        m_lastInput = nullptr;
        // Marks a turn as under way, which holds back whatever waits for the board to be between
        // turns.
        m_turnEnded = false;
        m_gamelogic->CheatWin();
        EventManager::Fire<GameEvents::Ingame::LevelWillBeCompleted>();
    });
}

// Loses as a player would: the level counts as begun and played, so that it costs its energy and breaks a streak.
void GameStateManager::CheatLose() {
    if (HasLevelCompleted()) return;
    Log::Info("Cheat: Lose");
    NotifyFirstMove();
    if (!m_levelStarted) AnnounceLevelStarted();
    WaitForTurnEnd([this] {
        // By now the level may be over or another command may be waiting; then the loss is
        // dropped.
        if (!CanTakeCommand()) return;
        StopSuggest(true);
        m_lastInput = nullptr;
        m_turnEnded = false;
        m_gamelogic->CheatLose();
    });
}

void GameStateManager::CheatDamage(Point position) {
    Log::Info("Cheat: Damage");
    m_hasCheated = true;
    StopSuggest(false);
    m_gamelogic->CheatDamage(position);
}

void GameStateManager::CheatSetSeed(int seed) {
    Log::Info("Cheat: Set Seed");
    m_hasCheated = true;
    WaitForTurnEnd([this, seed] {
        // A copy with its own session configuration, since the seed is changed in it and
        // InitGamelogic replaces m_setup.
        LevelSetup setup{m_setup.levelConfig, m_setup.sessionConfig, m_setup.luckConfig};
        setup.sessionConfig.randomSeed = seed;
        ClearLevel();
        InitGamelogic(std::move(setup));
        m_gamelogic->CheatSeed();
    });
}

void GameStateManager::EditorResetLevel(std::shared_ptr<const quillby::LevelConfiguration> levelConfig,
                                        quillby::SessionConfiguration sessionConfig) {
    ClearLevel();
    // With usesPlayerInventory off, InitGamelogic builds a substitute inventory, so trying out a
    // level does not spend what the player owns.
    InitGamelogic({.levelConfig = std::move(levelConfig),
                   .sessionConfig = std::move(sessionConfig),
                   .luckConfig = GameData::Get()->GetTournamentLuckConfiguration({}, false),
                   .masterConfigOverride = Player::Instance()->MasterConfiguration(),
                   .usesPlayerInventory = false});
    if (LevelFlow()) LevelFlow()->InitIngameLevelNumberBadge(Scene().UIManager()->LevelNumberBadge());
}

}  // namespace quillby::game
