/*
 * Turns the moves listed by the move finder into hints for the player. One path picks a single
 * move at random among those of the best kind on the board; the other orders a caller's list by
 * configured priorities, trims it and drops repeats, so that it can be shown in turn. A chosen
 * move is then flattened into tile ids and positions. Both paths read the cells that the moves
 * point to, so the board must still be as it was when they were listed.
 */
#include "shared/rules/finders/move_suggestion_finder.h"

#include <algorithm>

#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/config/client/move_suggestions_config.h"

namespace quillby::rules {
namespace {

// The best first.
enum class HintKind { CreatesBooster, PlainMatch, BoosterCombo, BoosterMove };

// A tap has its own booster in the target cell, so without the test that target and source differ
// it would count as a combination.
HintKind KindOf(const Move& move) {
    if (!move.isBoosterMove) return move.match.m_tiles.size() >= 4 ? HintKind::CreatesBooster : HintKind::PlainMatch;
    const TileInstance* other = move.target->Tile();
    return move.target != move.source && other && other->IsBooster() ? HintKind::BoosterCombo : HintKind::BoosterMove;
}

// 0 without priority tables, and -1 for a move that they do not list.
int GetSuggestionPriority(const Move& move, const MoveSuggestionsConfig& config) {
    // If either table is empty every move gets 0, and sorting falls back to plain matches before
    // booster moves.
    if (config.m_matchTypeOrders.empty() || config.m_boosterComboOrders.empty()) return 0;
    if (move.match.m_type == MatchType::BoosterCombo) {
        const TileType first = move.source->Tile()->Type();
        const TileType second = move.target->Tile()->Type();
        for (const auto& order : config.m_boosterComboOrders) {
            // Ordering both pairs makes the lookup ignore which booster is dragged onto which.
            if (std::minmax(order.boosterType1, order.boosterType2) == std::minmax(first, second))
                return order.priority;
        }
        return -1;
    }
    for (const auto& order : config.m_matchTypeOrders) {
        if (order.matchType == move.match.m_type) return order.priority;
    }
    return -1;
}

// Booster moves list just one or two tiles, so a tap and a swap of the same booster are not taken
// for duplicates.
bool MatchesSameTiles(const Move& first, const Move& second) {
    return first.match.m_tiles.size() > 2 && std::ranges::is_permutation(first.match.m_tiles, second.match.m_tiles);
}

// The earliest of equal moves survives, so after sorting that is the one ranked highest.
void RemoveDuplicateMoves(std::vector<Move>& moves) {
    std::vector<Move> distinct;
    for (Move& move : moves) {
        if (std::ranges::none_of(distinct, [&](const Move& kept) { return MatchesSameTiles(kept, move); })) {
            distinct.push_back(std::move(move));
        }
    }
    moves = std::move(distinct);
}

int TileIdIn(const Cell* cell) {
    return cell->Tile() ? cell->Tile()->Id() : -1;
}

}  // namespace

// Only the seed is taken from the level's generator, so drawing a hint does not advance it.
MoveSuggestionFinder::MoveSuggestionFinder(const Grid& grid, MatchFinder& matchFinder, const GameRandom& levelRandom)
    : m_moveFinder(grid, matchFinder), m_random(levelRandom.GetSeed()) {}

std::optional<Move> MoveSuggestionFinder::GetSuggestedMove() {
    std::vector<Move> moves;
    m_moveFinder.FindAvailableMoves(moves);
    if (moves.empty()) return std::nullopt;

    const HintKind best = KindOf(*std::ranges::min_element(moves, {}, KindOf));
    std::erase_if(moves, [best](const Move& move) { return KindOf(move) != best; });
    if (best != HintKind::PlainMatch) std::ranges::reverse(moves);
    return moves[m_random.Range(0, Count(moves))];
}

void MoveSuggestionFinder::SortSuggestedMovesForRotation(std::vector<Move>& moves,
                                                         const MoveSuggestionsConfig& suggestionsConfig) {
    if (moves.empty()) return;
    const auto priorityOf = [&](const Move& move) { return GetSuggestionPriority(move, suggestionsConfig); };
    Sort(moves, [&](const Move& first, const Move& second) {
        const int firstPriority = std::max(priorityOf(first), 0);
        const int secondPriority = std::max(priorityOf(second), 0);
        if (firstPriority > 0 || secondPriority > 0) return secondPriority - firstPriority;
        return first.isBoosterMove - second.isBoosterMove;
    });

    // The positive front also ends the loop below before the list runs empty.
    if (priorityOf(moves.front()) > 0) {
        while (priorityOf(moves.back()) < 0) moves.pop_back();
    } else if (!moves.front().isBoosterMove) {
        while (moves.back().isBoosterMove) moves.pop_back();
    }
    RemoveDuplicateMoves(moves);
}

Suggestion MoveSuggestionFinder::ToExternalSuggestion(const Move& move) {
    std::vector<int> matchTileIds;
    for (const TileInstance* tile : move.match.m_tiles) matchTileIds.push_back(tile->Id());
    return {.matchTileIds = std::move(matchTileIds),
            .sourceId = TileIdIn(move.source),
            .source = move.source->Position(),
            .targetId = TileIdIn(move.target),
            .target = move.target->Position(),
            .group = move.match.m_matchGroup,
            .powerUp = move.powerUp};
}

}  // namespace quillby::rules
