/*
 * Answers which moves the player may make or should be shown, and reshuffles the board until a
 * move exists. Forced moves come from the level as a queue of groups, of which only the front one
 * counts until PopForcedMove drops it. They are written in level coordinates, so the slide offset
 * is added to cell positions or taken from the forced move before the two are compared.
 * Suggestions prefer a forced move if the caller asks for it, and otherwise come from the move
 * finder or the move suggester.
 */
#include <algorithm>

#include "shared/board/grid.h"
#include "shared/board/luck/luck_control.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/finders/move_suggestion_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

// An empty queue allows any swap. With a slide offset of 4, a cell at y 1 is compared as level y
// 5. Meeting a move for a power-up other than the Glove ends the search at once and refuses the
// swap.
bool GridControl::CheckForcedMove(const Cell* from, const Cell* to) const {
    if (m_forcedMoves.empty()) return true;
    const Point offset{0, m_slideOffset};
    const Point source = from->Position() + offset;
    const Point target = to->Position() + offset;
    for (const ForcedMove& move : m_forcedMoves.front().moves) {
        if (move.powerUp != PowerUpType::None && move.powerUp != PowerUpType::Glove) return false;
        const Point moveFrom{move.fromX, move.fromY};
        const Point moveTo{move.toX, move.toY};
        if (moveFrom == source && moveTo == target) return true;
        if (move.twoWay && moveFrom == target && moveTo == source) return true;
    }
    return false;
}

std::optional<ForcedMove> GridControl::GetForcedMove() const {
    if (m_forcedMoves.empty() || m_forcedMoves.front().disabled || m_forcedMoves.front().moves.empty())
        return std::nullopt;
    // Works on a copy, so the shift into board coordinates does not touch the level. The wall
    // lists are brought to the length of the highlighted cells: with three cells and one wall, two
    // default entries are added.
    ForcedMove move = m_forcedMoves.front().moves.front();
    move.fromY -= m_slideOffset;
    move.toY -= m_slideOffset;
    for (Point& cell : move.higlightedCells) cell.y -= m_slideOffset;
    move.wallsHz.resize(move.higlightedCells.size());
    move.wallsVt.resize(move.higlightedCells.size());
    return move;
}

std::optional<Move> GridControl::GetForcedMoveSuggestion() const {
    const std::optional<ForcedMove> forced = GetForcedMove();
    // Shifting can push a move below the visible board, for example level y 2 with an offset of 4
    // gives -2. There is then nothing to suggest.
    if (!forced || std::min({forced->fromX, forced->fromY, forced->toX, forced->toY}) < 0) return std::nullopt;

    Move move;
    move.powerUp = forced->powerUp;
    move.source = m_grid->Get(forced->fromX, forced->fromY);
    move.target = m_grid->Get(forced->toX, forced->toY);
    if (move.powerUp != PowerUpType::None) {
        DebugUtil::AssertTrue(move.target != nullptr, "Invalid power-up forced move ({}, {}) in {}, grid: {}",
                              forced->toX, forced->toY, m_level->name, m_gamelogic.CurrentGrid());
        return move;
    }

    TileInstance* sourceTile = m_grid->TileAt(forced->fromX, forced->fromY);
    TileInstance* targetTile = m_grid->TileAt(forced->toX, forced->toY);
    DebugUtil::AssertTrue(sourceTile && targetTile, "Invalid forced move ({}, {})-({}, {}) in {}, grid: {}",
                          forced->fromX, forced->fromY, forced->toX, forced->toY, m_level->name,
                          m_gamelogic.CurrentGrid());
    // A booster needs no colour match, so its match is built directly from the two tiles. The
    // target decides between a combo and a plain trigger.
    if (sourceTile->IsBooster()) {
        const MatchType type = targetTile->IsBooster() ? MatchType::BoosterCombo : MatchType::BoosterTrigger;
        move.match = Match({sourceTile, targetTile}, MatchGroup::None, type);
        return move;
    }

    const std::vector<Match> matches = FindMatchesOfSwap(move.source, move.target);
    if (matches.empty()) return std::nullopt;
    // The match with the most tiles stands for the move, and the first one found wins a tie.
    move.match = *std::ranges::max_element(matches, {}, [](const Match& match) { return match.m_tiles.size(); });
    return move;
}

void GridControl::PopForcedMove() {
    // Drops the whole front group, not one move of it. The check matters because an empty span may
    // not be shortened.
    if (!m_forcedMoves.empty()) m_forcedMoves = m_forcedMoves.subspan(1);
}

bool GridControl::HasMoves() const {
    return m_moveFinder->HasAvailableMoves();
}

void GridControl::CountAvailableMoves(int& moves3, int& moves4, int& moves5) const {
    m_moveFinder->CountAvailableMoveBuckets(moves3, moves4, moves5);
}

void GridControl::GetSuggestedMoves(bool includeForcedMove, std::vector<Move>& moves,
                                    const MoveSuggestionsConfig& suggestionsConfig) const {
    // A forced move is added alone and ends the search, so nothing else competes with it. Results
    // are appended, and `moves` is not cleared here.
    if (std::optional<Move> forced = includeForcedMove ? GetForcedMoveSuggestion() : std::nullopt) {
        moves.push_back(std::move(*forced));
        return;
    }
    m_moveFinder->FindAvailableMoves(moves);
    MoveSuggestionFinder::SortSuggestedMovesForRotation(moves, suggestionsConfig);
}

std::optional<Move> GridControl::GetSuggestedMove(bool includeForcedMove) const {
    std::optional<Move> forced = includeForcedMove ? GetForcedMoveSuggestion() : std::nullopt;
    return forced ? forced : m_moveSuggester->GetSuggestedMove();
}

void GridControl::Reshuffle() {
    // The bound is inclusive, so a limit of 10 would allow 11 shuffles. The event is fired only
    // for a board that has a move.
    for (int retries = 0; retries <= MAX_RESHUFFLE_ITERATIONS; ++retries) {
        m_luckControl->Shuffle();
        if (HasMoves()) return Events().Fire(EventType::GridReshuffled);
    }
    DebugUtil::Fail("Unable to shuffle");
}

}  // namespace quillby::rules
