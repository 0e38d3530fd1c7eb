// What the level teaches between turns: its tutorials, the meta-collectibles' lessons and the scripted moves.

#include "game/board_view/grid_view.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/tutorial_finger.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

// Runs only before the first move, and shows the lessons one after another, each waited for before
// its highlights are reset.
Steps GameStateManager::CoShowMetaCollectibleTutorials() {
    if (m_gamelogic->MovesMade() != 0) co_return;
    // A copy, so that the loop does not depend on the configuration staying put during the waits.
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
    // Here the lesson must match the moves already made, not the next one.
    if (!FTUE::HasLevelTutorialTag(tag, moment.grid, moment.moves)) co_return;
    co_yield Until([&] { return !Board().IsTweeningObjectives() && !ActionHandler().IsBusy(); });
    // The lesson is started but not awaited; CoTurnEndedEvents waits afterwards until nothing
    // blocks.
    FTUE::LevelTag(tag, moment.grid, moment.moves);
}

// A scripted move shows its cells even once its finger is no longer offered.
Steps GameStateManager::CoHighlightForcedMove() {
    if (HasForcedMoves()) {
        // Copied because the member can be replaced while the wait below is suspended.
        const rules::Suggestion suggestion = *m_forcedMoveSuggestion;
        DestroyTutorialFinger();
        co_yield Until([] { return FTUE::IsAllowedAction(UIAction::None); });

        std::vector<int> tileIds = suggestion.matchTileIds;
        // The source tile counts only for a plain swap or a Glove. With matches 14 and 15, source
        // 12 and target 13, a swap lights up 14, 15, 12 and 13, and any other power-up leaves out
        // 12.
        if (suggestion.powerUp == PowerUpType::None || suggestion.powerUp == PowerUpType::Glove) {
            tileIds.push_back(suggestion.sourceId);
        }
        tileIds.push_back(suggestion.targetId);
        FTUE::RegisterHiglightedMatchables(tileIds, false);
    }
    // Asked of the rules directly, so its cells and walls are shown even when HasForcedMoves said
    // no.
    const std::optional<quillby::ForcedMove> move = m_gamelogic->GetForcedMove();
    if (move) FTUE::RegisterHighlightedCells(move->higlightedCells, move->wallsHz, move->wallsVt);
    if (move || m_forcedMoveSuggestion) FTUE::ShowHighlights(IndicationTarget::None);
}

// Needs m_forcedMoveSuggestion to be set, since it is dereferenced below. The old finger goes
// first, so that there are never two. Without a level flow, nothing vetoes the new one.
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
    // Clearing the pointer makes repeated calls harmless, and SetTutorialFingerVisible then does
    // nothing.
    m_tutorialFinger = nullptr;
}

bool GameStateManager::CanShowForcedMove() const {
    return !m_isRunningInputs && !m_hasPlayedAllGrids && FTUE::CanShowForcedMove(LevelConfiguration().name);
}

std::optional<rules::Suggestion> GameStateManager::GetForcedMoveSuggestion() const {
    return m_gamelogic && CanShowForcedMove() ? m_gamelogic->GetForcedMoveSuggestion() : std::nullopt;
}

// Not a mere question: it refreshes m_forcedMoveSuggestion, or clears it, and thereby changes what
// CanMove and CanTriggerTile tell the rules.
bool GameStateManager::HasForcedMoves() {
    m_forcedMoveSuggestion = GetForcedMoveSuggestion();
    return m_forcedMoveSuggestion.has_value();
}

void GameStateManager::HighlightMetaCollectibles(const std::string& type) {
    FTUE::RegisterHighlightedCells(m_gamelogic->GetMetaCollectibleCells(type));
    FTUE::ShowHighlights(IndicationTarget::None);
}

}  // namespace quillby::game
