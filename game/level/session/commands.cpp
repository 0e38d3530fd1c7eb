/*
 * Carries commands from the player's input and purchases to the rules. A command runs at once when
 * no actions are playing; otherwise it waits in m_pendingCommands until the next Step, which
 * empties that queue before it advances the rules. Running a command locks input and opens a turn,
 * and Step lifts the lock again once the rules are idle and the actions have played out.
 */
#include "framework/data/build_info.h"
#include "game/board_view/grid_view.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

bool GameStateManager::CanTakeCommand() const {
    // The rules may have logged a command they have not processed yet: 5 in the log against 4
    // processed means one is held, so no other may be taken.
    const bool rulesHoldOne = std::ssize(m_gamelogic->InputLog()) > m_gamelogic->CommandsProcessed();
    return m_pendingCommands.empty() && !rulesHoldOne && !m_gamelogic->IsLevelCompleted() &&
           !m_gamelogic->IsLevelFailed();
}

void GameStateManager::Move(Point from, Point to) {
    // Both tiles are locked straight away, even if the command then has to queue behind playing
    // actions.
    for (const Point cell : {from, to}) Board().LockedTiles().insert(GetTileId(cell));
    DismissPrompts();
    LogMoveStats(from, to, PowerUpType::None);
    RunOrQueue(std::make_shared<rules::MoveCommand>(from.x, from.y, to.x, to.y));
}

void GameStateManager::TriggerTile(Point point) {
    Board().LockedTiles().insert(GetTileId(point));
    DismissPrompts();
    LogMoveStats(point, point, PowerUpType::None);
    RunOrQueue(std::make_shared<rules::TriggerTileCommand>(point.x, point.y));
}

void GameStateManager::SoftIAPPurchased(const std::string& id) {
    RunOrQueue(std::make_shared<rules::SoftIAPPurchasedCommand>(id));
}

void GameStateManager::HardIAPPurchased(const std::string& id) {
    RunOrQueue(std::make_shared<rules::HardIAPPurchasedCommand>(id));
}

void GameStateManager::DismissPrompts() {
    DestroyTutorialFinger();
    StopSuggest(false);
}

void GameStateManager::RunOrQueue(Command command) {
    if (ActionHandler().IsBusy()) {
        m_pendingCommands.push_back(std::move(command));
    } else {
        RunCommand(std::move(command), true);
    }
}

// Pass canStep as false from within Step, as RunPendingCommands does: Step advances the rules
// itself right after, and would otherwise be entered again from here.
void GameStateManager::RunCommand(Command command, bool canStep) {
    m_levelStarted = true;
    FTUE::ResetHighlightSystem();
    if (command->IsGameplayMove()) {
        if (m_forcedMoveSuggestion) m_hadForcedMoves = true;
        // Has to precede the rules' RunCommand, because it recognises the first move by a move
        // count that is still zero.
        NotifyFirstMove();
    }
    SetInputEnabled(false, RUN_COMMAND_INPUT_LOCK);
    LogCommand(command);
    m_gamelogic->UpdateCommandTimestamp(GameTimeManager::GameClock()->Time());

    // Before the step, which may end the turn.
    m_lastInput = command;
    Guarded([&] {
        m_gamelogic->RunCommand(command);
        if (canStep && m_gamelogic->State() == rules::GameState::Idle && !ActionHandler().IsBusy()) Step();
    });
    // The next forced move stays locked while the turn is still running.
    if (!m_turnEnded && m_gamelogic->GetForcedMove()) SetInputEnabled(false, FORCED_MOVE_INPUT_LOCK_TAG);
}

// The level is paid for with its first move.
void GameStateManager::NotifyFirstMove() {
    if (m_gamelogic->GamePlayMovesMade() == 0 && LevelFlow()) LevelFlow()->OnLevelStarted();
}

void GameStateManager::LogCommand(const Command& command) {
    m_turnEnded = false;
    if (BuildInfo::Get()->cheats) Log::Info("RunCommand: {}", ToJson(command));
    // The step count is stored with the command, so the log tells at which point of the simulation
    // it arrived.
    m_inputLog.inputs.push_back({command, m_gamelogic->StepCount()});
}

// Once the level is lost only a purchase still counts, and once it is won nothing does.
void GameStateManager::RunPendingCommands() {
    // The queue is emptied before the loop, so a command queued meanwhile goes into a fresh list
    // for the next Step and does not disturb the iteration.
    for (Command& command : std::exchange(m_pendingCommands, {})) {
        const bool isTooLate =
            m_gamelogic->IsLevelCompleted() || (m_gamelogic->IsLevelFailed() && !command->CanRunAfterLevelFailed());
        if (!isTooLate) RunCommand(std::move(command), false);
    }
}

void GameStateManager::Step() {
    // While a playback wait is on, nothing moves: queued commands stay queued too.
    if (IsWaitingForPlayback()) return;
    RunPendingCommands();

    m_isSteppingGamelogic = true;
    const bool isIdle = m_gamelogic->Step();
    m_gamelogic->UpdateStepTimestamp(GameTimeManager::GameClock()->Time());

    if (m_gamelogic->IsLevelCompleted() || m_gamelogic->IsLevelFailed()) SetInputEnabled(false, INPUT_LOCK_TAG);
    if (m_gamelogic->IsLevelCompleted()) EventManager::Fire<GameEvents::Ingame::LevelWillBeCompleted>();

    // A purchase leaves the board idle but has actions to play. The step after those ends the turn.
    if (isIdle && !ActionHandler().IsBusy()) {
        // Cleared before SteppingEnded, so whatever that call sets off no longer sees a step in
        // progress.
        m_isSteppingGamelogic = false;
        SetInputEnabled(true, RUN_COMMAND_INPUT_LOCK);
        ActionHandler().SteppingEnded();
    }
    ShowRuntimeAnalysisLog();
}

void GameStateManager::SetInputEnabled(bool enabled, std::string_view tag) {
    // During a playback or a bot run a request to unlock sets the lock instead, which keeps the
    // player's hands off the board whichever tag is used.
    if (enabled && !m_isRunningInputs && !m_tobbinEnabled) {
        Scene().RemoveInputLock(tag);
    } else {
        Scene().SetInputLock(tag);
    }
}

}  // namespace quillby::game
