// Choosing the hints, from the rules' moves and the player's settings. Their display is in hints.cpp.

#include "game/backend/player.h"
#include "game/common/game_time_manager.h"
#include "game/content/game_data.h"
#include "game/level/game_state_manager.h"
#include "shared/config/client/client_configuration.h"
#include "shared/rules/finders/move_suggestion_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::game {

void GameStateManager::SuggestMove() {
    // Comes before the idle check, so that old hints disappear even when no new ones may start,
    // and two hint routines never run side by side.
    StopSuggest(false);
    if (m_gamelogic->State() != rules::GameState::Idle) return;

    const MoveSuggestionsConfig config = GameData::Get()->GetClientConfiguration()->ActiveMoveSuggestionsConfig();
    // An empty list must not reach CoDisplaySuggestions, which reads the first entry and takes its
    // index modulo the list's size.
    if (std::vector<rules::Suggestion> suggestions = FindSuggestions(config); !suggestions.empty()) {
        m_moveSuggestionRoutine = RunGameGridRoutine(this, CoDisplaySuggestions(std::move(suggestions), config));
    }
}

// The single hint is always on; only the rotating kind obeys the player's switch.
std::vector<rules::Suggestion> GameStateManager::FindSuggestions(const MoveSuggestionsConfig& config) const {
    // A suggestion type other than these two, or the rotating one with the player's switch off,
    // leaves the list empty and so shows no hint.
    const rules::GridControl& control = m_gamelogic->GridControl();
    std::vector<rules::Move> moves;
    if (config.suggestionType == MoveSuggestionType::Single) {
        if (std::optional<rules::Move> move = control.GetSuggestedMove(CanShowForcedMove())) moves.push_back(*move);
    } else if (config.suggestionType == MoveSuggestionType::Rotating &&
               Player::Instance()->Data().localData.hintsEnabled) {
        control.GetSuggestedMoves(CanShowForcedMove(), moves, config);
    }

    std::vector<rules::Suggestion> suggestions;
    // Turns the rules' moves into the form the display needs: tile ids with a source and a target
    // cell.
    std::ranges::transform(moves, std::back_inserter(suggestions), rules::MoveSuggestionFinder::ToExternalSuggestion);
    return suggestions;
}

}  // namespace quillby::game
