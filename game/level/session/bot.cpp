/*
 * Plays the level by itself with a rules bot, one move per turn. Switching it on builds a bot on
 * the current rules and starts a routine that waits for the board to settle, lets the bot choose
 * and then steps the game. The bot reports its commands back through two callbacks, which keep the
 * input log and the turn state as a player's command would. The routine ends when the bot is done,
 * and switching off hands input back.
 */
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

constexpr float BOT_PAUSE_BEFORE_MOVE = 0.5f;
constexpr int MAX_MOVES = 200;

}  // namespace

void GameStateManager::SetTobbinEnabled(bool enabled) {
    // Asking for the current state changes nothing, and a bot that can't be created leaves the
    // flag off.
    if (enabled == m_tobbinEnabled || (enabled && !CreateTobbin())) return;
    m_tobbinEnabled = enabled;
    if (enabled) {
        m_tobbinRoutine = RunGameRoutine(this, CoRunTobbin());
        return;
    }

    // Every unlock was a lock while it played. In the middle of a turn, the turn's end will lift the others.
    m_tobbinRoutine.Stop();
    // Works because m_tobbinEnabled is already false here: SetInputEnabled turns an unlock into a
    // lock while the flag is set.
    SetInputEnabled(true, TOBBIN_INPUT_LOCK_TAG);
    if (!m_turnEnded) return;
    SetInputEnabled(true, RUN_COMMAND_INPUT_LOCK);
    SetInputEnabled(true, FORCED_MOVE_INPUT_LOCK_TAG);
    if (CanTakeCommand()) SetInputEnabled(true, INPUT_LOCK_TAG);
}

bool GameStateManager::CreateTobbin() {
    const Ref<Player> player = Player::Instance();
    const int configCount = static_cast<int>(player->TobbinConfigurations().size());
    if (configCount == 0) {
        Log::Error("Missing Tobbin configurations");
        return false;
    }

    // Keeps a stored index within the list: with 3 configurations, 7 picks the last, index 2, and
    // -1 picks index 0.
    const int index = std::clamp(player->Data().localData.tobbinIndex, 0, configCount - 1);
    const rules::TobbinBehaviourConfig& behaviour = player->TobbinConfigurations()[index];
    const int seed = m_tobbinSeed ? *m_tobbinSeed : Random::Range(0, std::numeric_limits<int>::max());
    m_tobbin = std::make_unique<rules::Tobbin>(behaviour.configuration, behaviour, seed);
    m_tobbin->Init(*m_gamelogic);
    m_tobbin->SetEventHandler(this);
    return true;
}

Steps GameStateManager::CoRunTobbin() {
    SetInputEnabled(false, TOBBIN_INPUT_LOCK_TAG);
    StopSuggest(false);
    for (int moves = 1;; ++moves) {
        co_yield CoWaitForTobbinsTurn();
        if (m_tobbin->IsDone()) break;
        // First logged at move 201, and just under automation. It is a report, not a stop: the
        // loop goes on.
        if (moves > MAX_MOVES && DeveloperHooks::Get().automation) {
            Log::Error("Maximum move count reached, {} may be impossible to complete", LevelConfiguration().name);
        }

        DismissPrompts();
        m_tobbin->SetFollowForcedMoves(CanShowForcedMove());
        m_tobbin->Step();
        Step();
    }
    SetTobbinEnabled(false);
}

// Whoever watches over a long run may pause the bot, and buy it more moves.
Steps GameStateManager::CoWaitForTobbinsTurn() {
    const auto isBetweenTurns = [&] { return m_turnEnded && !ActionHandler().IsBusy(); };
    co_yield Until(isBetweenTurns);
    co_yield Co::Wait(BOT_PAUSE_BEFORE_MOVE);

    const Ref<IAutomation> automation = DeveloperHooks::Get().automation;
    // Checks the turn again, since one may have begun during the pause. Under automation a lost
    // level holds the bot here as well.
    co_yield Until(
        [&] { return isBetweenTurns() && !(automation && (automation->IsPaused() || m_gamelogic->IsLevelFailed())); });
}

void GameStateManager::OnBeforeTobbinCommandRun(const Command& command) {
    // LogCommand also clears m_turnEnded, so the next CoWaitForTobbinsTurn holds until this move's
    // turn is over.
    LogCommand(command);
}

void GameStateManager::OnTobbinCommandRun(const Command& command, int /*spin*/, int /*move*/) {
    m_lastInput = command;
    FTUE::ResetHighlightSystem();
}

}  // namespace quillby::game
