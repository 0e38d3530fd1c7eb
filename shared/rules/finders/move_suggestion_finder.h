#pragma once

#include <optional>
#include <vector>

#include "shared/config/board/game_random.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/finders/suggestion.h"

namespace quillby {
struct MoveSuggestionsConfig;
}

namespace quillby::rules {

// Chooses the move that a waiting player is shown. Draws from a generator of its own, so hints never change the board.
class MoveSuggestionFinder {
public:
    using Suggestion = rules::Suggestion;

    MoveSuggestionFinder(const Grid& grid, MatchFinder& matchFinder, const GameRandom& levelRandom);

    static Suggestion ToExternalSuggestion(const Move& move);
    // Puts the moves in the configured order, dropping duplicates and the kinds that are not worth showing.
    static void SortSuggestedMovesForRotation(std::vector<Move>& moves, const MoveSuggestionsConfig& suggestionsConfig);

    void SetVerticalRange(int yMin, int yMax) { m_moveFinder.SetVerticalRange(yMin, yMax); }
    // One move at random of the best kind there is: one that makes a booster, a plain match, a combination, any other.
    std::optional<Move> GetSuggestedMove();

private:
    MoveFinder m_moveFinder;
    GameRandom m_random;
};

}  // namespace quillby::rules
