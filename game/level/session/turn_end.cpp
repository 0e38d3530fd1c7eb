#include "game/backend/player.h"
#include "game/board_view/grid_view.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/tutorial_finger.h"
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
        EventManager::Fire<Ingame::MovesLow>(false);
    } else if (movesLeft <= FEW_MOVES && (!previous || movesLeft < *previous)) {
        EventManager::Fire<Ingame::MovesLow>(true);
    }
}

GameStateManager::TutorialMoment GameStateManager::CurrentMoment() const {
    return {m_gamelogic->CurrentGrid(), m_gamelogic->MovesDuringCurrentGrid()};
}

Steps GameStateManager::CoShowMetaCollectibleTutorials() {
    if (m_gamelogic->MovesMade() != 0) co_return;
    const std::vector<std::string> types = m_gamelogic->SessionConfiguration().validMetaCollectibles;
    for (const std::string& type : types) {
        if (!FTUE::HasMetaCollectibleTutorial(type)) continue;
        FTUE::MetaCollectible(type);
        co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
        FTUE::ResetHighlightSystem();
    }
}

Steps GameStateManager::CoShowLevelTutorial() {
    const std::string tag = LevelConfiguration().tutorialTag;
    const TutorialMoment moment = CurrentMoment();
    if (!FTUE::HasLevelTutorialTag(tag, moment.grid, moment.moves)) co_return;
    co_yield Until([&] { return !Board().IsTweeningObjectives() && !ActionHandler().IsBusy(); });
    FTUE::LevelTag(tag, moment.grid, moment.moves);
}

// A scripted move shows its cells even once its finger is no longer offered.
Steps GameStateManager::CoHighlightForcedMove() {
    if (HasForcedMoves()) {
        const rules::Suggestion suggestion = *m_forcedMoveSuggestion;
        DestroyTutorialFinger();
        co_yield Until([] { return FTUE::IsAllowedAction(UIAction::None); });

        std::vector<int> tileIds = suggestion.matchTileIds;
        if (suggestion.powerUp == PowerUpType::None || suggestion.powerUp == PowerUpType::Glove) {
            tileIds.push_back(suggestion.sourceId);
        }
        tileIds.push_back(suggestion.targetId);
        FTUE::RegisterHiglightedMatchables(tileIds, false);
    }
    const std::optional<quillby::ForcedMove> move = m_gamelogic->GetForcedMove();
    if (move) FTUE::RegisterHighlightedCells(move->higlightedCells, move->wallsHz, move->wallsVt);
    if (move || m_forcedMoveSuggestion) FTUE::ShowHighlights(IndicationTarget::None);
}

void GameStateManager::ShowTutorialFinger() {
    DestroyTutorialFinger();
    if (LevelFlow() && !LevelFlow()->ShowTutorialFinger()) return;
    m_tutorialFinger = Board().ShowTutorialFinger(*m_forcedMoveSuggestion);
    SetTutorialFingerVisible(!FTUE::IsHidden());
}

void GameStateManager::SetTutorialFingerVisible(bool visible) {
    if (m_tutorialFinger) m_tutorialFinger->SetActive(visible);
}

void GameStateManager::DestroyTutorialFinger() {
    if (m_tutorialFinger) Destroy(m_tutorialFinger->GetSceneObject());
    m_tutorialFinger = nullptr;
}

void GameStateManager::TurnEnded() {
    SetInputEnabled(true, FORCED_MOVE_INPUT_LOCK_TAG);
    if (m_isRunningInputs) {
        if (m_gamelogic->IsLevelCompleted()) LevelCompleted();
    } else if (TryActivatePreGameBoosters()) {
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

void GameStateManager::WaitForTurnEnd(Callback<> callback) {
    RunGameRoutine(this, CoWaitForTurnEnd(std::move(callback)));
}

Steps GameStateManager::CoWaitForTurnEnd(Callback<> callback) {
    co_yield Until([&] { return m_turnEnded; });
    callback();
}

bool GameStateManager::CanShowForcedMove() const {
    return !m_isRunningInputs && !m_hasPlayedAllGrids && FTUE::CanShowForcedMove(LevelConfiguration().name);
}

std::optional<rules::Suggestion> GameStateManager::GetForcedMoveSuggestion() const {
    return m_gamelogic && CanShowForcedMove() ? m_gamelogic->GetForcedMoveSuggestion() : std::nullopt;
}

bool GameStateManager::HasForcedMoves() {
    m_forcedMoveSuggestion = GetForcedMoveSuggestion();
    return m_forcedMoveSuggestion.has_value();
}

void GameStateManager::HighlightMetaCollectibles(const std::string& type) {
    FTUE::RegisterHighlightedCells(m_gamelogic->GetMetaCollectibleCells(type));
    FTUE::ShowHighlights(IndicationTarget::None);
}

}  // namespace quillby::game
