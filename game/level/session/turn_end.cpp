/*
 * Leads from a board that has come to rest to the next turn. RunActionsEnded starts CoTurnEnded,
 * which sits out the scene transition, the lessons and any popups before it calls TurnEnded. That
 * either continues a replay, sets off the pre-game boosters or lets DecideNextTurn complete the
 * level, suggest a move or handle a lack of moves. m_turnEnded is the signal that CoWaitForTurnEnd
 * and the replay wait for.
 */
#include "game/backend/player.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

constexpr float LEVEL_START_DELAY = 3;
constexpr float FIRST_TURN_DELAY = 0.5f;
constexpr int64_t FEW_MOVES = 3;

bool IsProductPurchase(const rules::CommandInput& input) {
    return input.command == rules::GameCommand::HardIAPPurchased ||
           input.command == rules::GameCommand::SoftIAPPurchased;
}

}  // namespace

void GameStateManager::RunActionsEnded() {
    m_turnEndRoutine.Stop();
    m_turnEndRoutine = RunGameUIRoutine(this, CoTurnEnded());
}

void GameStateManager::AnnounceLevelStarted() {
    m_levelStarted = true;
    EventManager::Fire<Ingame::LevelStarted>();
}

Steps GameStateManager::CoWaitSceneTransition() {
    SetInputEnabled(false, INPUT_LOCK_TAG);
    co_yield Co::Wait(LEVEL_START_DELAY);
    AnnounceLevelStarted();
    co_yield Co::Wait(FIRST_TURN_DELAY);
    // The start is announced after the fixed delay, even if the transition is still running. Only
    // the first turn waits for its end.
    co_yield Until([&] { return !m_isTransitioningToScene; });
}

// A command that comes meanwhile leads to a turn end of its own, which takes over from this one.
Steps GameStateManager::CoTurnEnded() {
    if (m_isTransitioningToScene) co_yield CoWaitSceneTransition();
    if (!m_gamelogic->IsLevelCompleted()) co_yield CoTurnEndedEvents();
    co_yield Until(PopupHost::Empty);
    if (!m_isSteppingGamelogic) TurnEnded();
}

Steps GameStateManager::CoTurnEndedEvents() {
    // Taken before the waits, so that the moment compared below is the one stored at the end. A
    // turn end with the same grid and move count then does not teach twice.
    const TutorialMoment moment = CurrentMoment();
    co_yield Until([&] { return !Scene().IsObjectivesBannerVisible(); });
    WarnOfLowMoves();

    if (!m_hasPlayedAllGrids && !m_isRunningInputs && moment != m_lastTutorialMoment) {
        co_yield CoShowMetaCollectibleTutorials();
        co_yield CoShowLevelTutorial();
        co_yield CoHighlightForcedMove();
    }
    if (!Player::Instance()->Data().runtime.cheatHideInLevelTutorials) {
        co_yield Until([] { return !FTUE::IsBlocking(); });
    }

    // The boosters that the player brought along wait until the level has finished teaching.
    if (m_forcedMoveSuggestion) {
        // Looking one move ahead holds the boosters back when a lesson is due next: after 2 moves,
        // a lesson tagged for move 3 is enough.
        ShowTutorialFinger();
    } else if (!FTUE::HasLevelTutorialTag(LevelConfiguration().tutorialTag, moment.grid, moment.moves + 1)) {
        m_canTriggerPreGameBoosters = true;
    }
    m_lastTutorialMoment = moment;
}

void GameStateManager::WarnOfLowMoves() {
    const int64_t movesLeft = GetTurnsLeft();
    const std::optional<int64_t> previous = std::exchange(m_previousMovesLeft, movesLeft);
    if (movesLeft < 1) {
        // Sent at each turn end without moves, whereas the warning below needs a drop: from 4 to 3
        // it fires, at 3 again it does not.
        EventManager::Fire<Ingame::MovesLow>(false);
    } else if (movesLeft <= FEW_MOVES && (!previous || movesLeft < *previous)) {
        EventManager::Fire<Ingame::MovesLow>(true);
    }
}

GameStateManager::TutorialMoment GameStateManager::CurrentMoment() const {
    return {m_gamelogic->CurrentGrid(), m_gamelogic->MovesDuringCurrentGrid()};
}

void GameStateManager::TurnEnded() {
    SetInputEnabled(true, FORCED_MOVE_INPUT_LOCK_TAG);
    if (m_isRunningInputs) {
        if (m_gamelogic->IsLevelCompleted()) LevelCompleted();
    } else if (TryActivatePreGameBoosters()) {
        // m_turnEnded stays unset here, so those who wait for it go on waiting until the boosters
        // have played out.
        return;
    } else {
        if (std::exchange(m_canHidePreLevelBanners, false)) EventManager::Fire<Ingame::HideEventObjectivesBanner>();
        DecideNextTurn();
        ++m_turnsPlayed;
    }
    m_turnEnded = true;
}

// Their actions lead to another turn end.
bool GameStateManager::TryActivatePreGameBoosters() {
    // The exchange uses up the permission even if no command can be taken now. CoTurnEndedEvents
    // has to grant it again.
    if (!std::exchange(m_canTriggerPreGameBoosters, false) || !CanTakeCommand()) return false;
    if (HasSpawnedPreGameBoosters()) return false;
    StopSuggest(false);
    RunCommand(std::make_shared<rules::ActivatePreGameBoostersCommand>(), true);
    return true;
}

void GameStateManager::DecideNextTurn() {
    if (m_gamelogic->IsLevelCompleted()) {
        LevelCompleted();
    } else if (!m_gamelogic->IsLevelFailed()) {
        SuggestMove();
        SetInputEnabled(true, INPUT_LOCK_TAG);
    } else if (!m_levelResults && !(m_lastInput && IsProductPurchase(*m_lastInput) && m_hasOfferedMoves)) {
        OutOfMoves();
    }
    m_hasOfferedMoves = m_gamelogic->IsLevelFailed();
}

// If the turn has already ended, the callback runs without waiting for the next one.
void GameStateManager::WaitForTurnEnd(Callback<> callback) {
    RunGameRoutine(this, CoWaitForTurnEnd(std::move(callback)));
}

Steps GameStateManager::CoWaitForTurnEnd(Callback<> callback) {
    co_yield Until([&] { return m_turnEnded; });
    callback();
}

}  // namespace quillby::game
