// Showing the hints: the highlight, and the tiles that nudge each other. Their choice is in hint_choice.cpp.

#include "game/board_view/board_time.h"
#include "game/board_view/effects/suggestion_highlight.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"

namespace quillby::game {

void GameStateManager::StopSuggest(bool instant) {
    // A swap may have paused the hints; without this the next routine would start out paused.
    m_pauseSuggest = false;
    // The handle is taken out of the member, so a second call skips the tiles and just hides the
    // highlight.
    if (const Routine routine = std::exchange(m_moveSuggestionRoutine, {})) {
        routine.Stop();
        // The tile animations are routines of their own, so each view is told to stop as well.
        for (const Ref<TileView>& view : Board().GetGridObjectViews<TileView>()) view->StopSuggest();
    }
    Scene().SuggestionHighlight()->HideHighlight(instant);
}

void GameStateManager::ResetSuggest() {
    StopSuggest(true);
    // In the middle of a turn the hints are just cleared.
    if (m_turnEnded) SuggestMove();
}

// Both parameters are taken by value, because the coroutine goes on long after SuggestMove has
// returned.
Steps GameStateManager::CoDisplaySuggestions(std::vector<rules::Suggestion> suggestions, MoveSuggestionsConfig config) {
    const Ref<SuggestionHighlight> highlight = Scene().SuggestionHighlight();
    co_yield Co::Wait(config.suggestionDelay);
    // Goes round without end: three suggestions show as 0, 1, 2, 0, and a single one repeats. It
    // ends through StopSuggest or a missing tile.
    for (size_t index = 0;; index = (index + 1) % suggestions.size()) {
        co_yield Until([&] { return !m_pauseSuggest; });
        const rules::Suggestion& suggestion = suggestions[index];
        // Kept for LogMoveStats, which compares the player's next move with it.
        m_lastSuggestedMove = suggestion;
        if (config.displayHighlight) highlight->DisplayHighlight(suggestion, &Board());

        for (int repeat = 0; repeat < config.suggestionRepeat; ++repeat) {
            if (repeat > 0) co_yield Co::Wait(config.suggestionRepeatInterval);
            const auto isOnBoard = [&](int id) { return Board().GridObjectExists(id); };
            // Tiles can go during the waits, and AnimateSuggestion uses their views, so this is
            // checked before each repeat.
            if (!std::ranges::all_of(suggestion.matchTileIds, isOnBoard)) co_return;
            co_yield CoWaitAll(AnimateSuggestion(suggestion));
        }

        if (config.displayHighlight) highlight->HideHighlight(false);
        co_yield Co::Wait(config.suggestionInterval);
    }
}

std::vector<Routine> GameStateManager::AnimateSuggestion(const rules::Suggestion& suggestion) {
    std::vector<Routine> animations;
    for (const int id : suggestion.matchTileIds) {
        const Ref<TileView> view = Board().GetGridObjectView<TileView>(id);
        std::optional<Point> toward;
        // The two swapped tiles lean towards each other: for a move from (2,3) to (3,3), the tile
        // at (2,3) gets (3,3) and the other way round. The other tiles of the match get no
        // direction.
        if (view->Position() == suggestion.target) toward = suggestion.source;
        if (view->Position() == suggestion.source) toward = suggestion.target;
        animations.push_back(RunGameGridRoutine(this, view->CoSuggest(toward)));
    }
    return animations;
}

// A tap is a move from a cell to itself.
void GameStateManager::LogMoveStats(Point from, Point to, PowerUpType powerUp) {
    // Taking the hint out makes it count for one move at most; a power-up uses it up without
    // counting.
    const std::optional<rules::Suggestion> hint = std::exchange(m_lastSuggestedMove, std::nullopt);
    if (!hint || powerUp != PowerUpType::None) return;
    // A swap is the same from either end, so a hint from (2,3) to (3,3) is also followed by
    // swiping from (3,3) to (2,3).
    if ((from == hint->source && to == hint->target) || (from == hint->target && to == hint->source)) {
        ++m_numSuggestedMovesMade;
    }
}

}  // namespace quillby::game
