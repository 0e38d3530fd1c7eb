#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shared/rules/finders/color_board.h"
#include "shared/rules/finders/move.h"

namespace quillby::rules {

class MatchFinder;

// Lists what the player can do: swaps that complete a line or a square, then booster combinations, taps and booster
// swaps. A swap that completes two patterns is listed twice.
class MoveFinder {
public:
    using Move = rules::Move;

    MoveFinder(const Grid& grid, MatchFinder& matchFinder);

    void SetVerticalRange(int yMin, int yMax);

    // Appends to `moves`. A positive `max` limits the line and square moves; booster moves are always listed in full.
    void FindAvailableMoves(std::vector<Move>& moves, int max = 0);
    // The same moves, in a list that the finder keeps and fills again on the next call, so that the buffers of their
    // matches last from one call to the next.
    std::span<const Move> AvailableMoves(int max = 0);
    bool HasAvailableMoves();
    // Counts the moves that AvailableMoves would list without building them, and keeps what CountedMove needs.
    int CountAvailableMoves();
    // The move at `index` of those that CountAvailableMoves counted last, on the board as it was then.
    const Move& CountedMove(int index);
    // Counts the moves that match three tiles, four tiles, and more.
    void CountAvailableMoveBuckets(int& moves3, int& moves4, int& moves5);
    // Whether exchanging the tiles of two neighbouring cells makes a match that holds one of them and no locked tile,
    // told on the reading of the board that the finder holds. Nothing when that reading is not of the board as it is
    // now, or when a layer of either cell could keep its new tile from matching.
    std::optional<bool> SwapMakesUnlockedMatch(const Cell* from, const Cell* to);

private:
    // A gap in a pattern and the neighbours whose tile would fill it, as slots of the colour board.
    struct PossibleMatch {
        int targetTile = 0;
        std::array<int, 4> tilesToMove = {};
        int count = 0;
        // Whether the tiles of the pattern itself can be matched, so that a tile of their colour moved into the gap
        // completes it.
        bool isMatchable = false;
    };

    struct BoosterMove {
        Cell* source = nullptr;
        Cell* target = nullptr;
        MatchType type = MatchType::None;
    };

    void CaptureBoard();
    // Whether a possibility from `first` on has a move.
    bool AnyPossibilityHasMove(int first);
    // These three find their part once for each reading of the board; the lines come first and then the squares.
    int PatternSlotCount() const;
    void FindLinePossibilities();
    void AddPossibleMatch(int fill, int first, int second);
    void FindSquarePossibilities();
    bool CanMove(int source, int target) const;
    bool HasMove(const PossibleMatch& possibility);
    // Lists the moves from m_moves on; a negative `maxMatchMoves` has no limit.
    void ListMoves(int maxMatchMoves);
    Move& NextMove();
    // Writes the booster move over a move that NextMove has emptied.
    static void SetBoosterMove(const BoosterMove& boosterMove, Move& move);
    bool GetBestMove(const PossibleMatch& possibility, Move& best);
    template <class Use>
    bool TrySwap(int source, int target, Use use);

    void FindBoosterMoves();
    void FindBoosterComboMoves();
    bool IsBoosterCombo(int first, int second) const;
    void FindBoosterSwapMoves(int slot);

    const Grid& m_grid;
    MatchFinder& m_matchFinder;
    int m_yMin = 0;
    int m_yMax = 0;

    ColorBoard m_board;
    std::vector<std::uint8_t> m_patterns;  // For each slot, a bit for each pattern that was seen there.
    std::vector<PossibleMatch> m_possibilities;
    std::vector<BoosterMove> m_boosterMoves;
    // Which of the lists above are those of the board read last.
    struct Found {
        bool lines = false;
        bool squares = false;
        bool boosterMoves = false;
    } m_found;
    std::vector<int> m_possibilitiesWithMove;  // Of those counted last.
    std::vector<Move> m_moves;                 // The first m_moveCount are those listed last.
    int m_moveCount = 0;
};

}  // namespace quillby::rules
