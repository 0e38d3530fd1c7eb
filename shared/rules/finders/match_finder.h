#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "shared/rules/finders/color_board.h"
#include "shared/rules/finders/match.h"

namespace quillby::rules {

// The one authority on what counts as a match. It finds the straight runs and 2 x 2 squares of the rows in play and
// joins those that touch into shapes: squares first, then lines and crosses, the longest first.
class MatchFinder {
public:
    using Match = rules::Match;

    explicit MatchFinder(const Grid& grid);

    void SetVerticalRange(int yMin, int yMax);

    // All of these append to `matches`.
    void FindMatches(std::vector<Match>& matches);
    // The window is the box around a swap, widened by 2: only the swapped rows and columns are searched.
    void FindMatches(std::vector<Match>& matches, int minX, int minY, int maxX, int maxY, bool optimizeArea = true);
    // The same on a board that the caller has captured, and perhaps changed for a trial.
    void FindMatches(std::vector<Match>& matches, const ColorBoard& board, const CellWindow& window, bool optimizeArea);
    // Empties the list, and keeps its matches' buffers for those that are found next.
    void Recycle(std::vector<Match>& matches);

    // A match as slots of the board searched, valid until the next search.
    struct FoundMatch {
        std::span<const int> slots;
        MatchType type = MatchType::None;
    };
    // The first of the matches that FindMatches would list that holds the slot's tile, without building any of them.
    std::optional<FoundMatch> FindMatchHolding(const ColorBoard& board, const CellWindow& window, int slot);
    // The match that FindMatches would have listed for it, written over `match`, whose buffers are kept.
    static void ToMatch(const ColorBoard& board, const FoundMatch& found, Match& match);
    // Whether one of the matches that FindMatches would list for the window passes `test`, which is given the slots
    // of each, without building any of them.
    template <class Test>
    bool AnyMatch(const ColorBoard& board, const CellWindow& window, Test test) {
        FindShapes(board, window, true);
        return std::ranges::any_of(m_finalShapes,
                                   [&](const Shape& shape) { return FindDefiner(shape) && test(SlotsOf(shape)); });
    }

    // Copies the board that FindMatches read last into `board`, when it is a reading of the window as it is now. A
    // board at rest has mostly just been searched for matches. The search keeps its own reading, so that the next one
    // reads again only the cells that the coming move changes; a copy costs less than reading them.
    bool CopyReading(const CellWindow& window, ColorBoard& board) const;
    // The reading of the last search, if it is of the whole board as it stands, else null.
    const ColorBoard* WholeBoardReading() const;

private:
    // Tiles of one colour in a straight line.
    struct Run {
        int SlotAt(int index) const { return first + index * step; }
        int IndexOf(int slot) const;

        int first = 0;
        int step = 0;
        int length = 0;
        ColorBoard::Colors colors = 0;
        bool isLive = true;
    };

    // A match in the making: a stretch of m_shapeSlots.
    struct Shape {
        int begin = 0;
        int end = 0;
        ColorBoard::Colors colors = 0;
        MatchType type = MatchType::None;
        bool isLive = true;
    };

    void FindShapes(const ColorBoard& board, const CellWindow& window, bool optimizeArea);
    std::optional<FoundMatch> FindLoneLine(const ColorBoard& board, const CellWindow& window, int slot);
    CellWindow Clamp(const CellWindow& window) const;
    void FindRuns(const CellWindow& columns, const CellWindow& rows, bool includePairs);
    void FindRunsInLine(Run line, bool includePairs);
    void FindPlainRunsInLine(Run line, int minLength);
    void CombineLinearMatches();
    Run* FindCrossingPartner(const Run& run);
    void CutRunsAt(const Shape& shape);
    void CutRun(int runIndex, int tileIndex);
    void FindSquareMatches(const CellWindow& window);
    void AddSquareIfMatching(int corner);
    void CombineSquaresWithLines();
    void CombineSquareMatches();

    Shape ShapeOf(const Run& run);
    void Append(Shape& shape, int slot);
    void Append(Shape& shape, const Shape& other);
    std::span<const int> SlotsOf(const Shape& shape) const;
    bool Contains(const Shape& shape, int slot) const;
    bool Overlap(const Shape& first, const Shape& second) const;
    TileInstance* FindDefiner(const Shape& shape) const;
    void FindMatchesIn(ColorBoard& board, std::vector<Match>& matches, const CellWindow& window, bool optimizeArea);

    const Grid& m_grid;
    int m_yMin = 0;
    int m_yMax = 0;
    ColorBoard m_ownBoard;     // The reading of the rows in play, kept current from one search of them to the next.
    ColorBoard m_windowBoard;  // The reading of the box around a swap.

    const ColorBoard* m_board = nullptr;  // The board of the running search.
    std::vector<Run> m_runs;
    std::vector<int> m_runQueue;
    std::vector<int> m_shapeSlots;
    std::vector<Shape> m_directionalMatches;
    std::vector<Shape> m_squareMatches;
    std::vector<Shape> m_finalShapes;  // In the order of the matches reported, some perhaps without a definer.
    std::vector<Match> m_spareMatches;
};

}  // namespace quillby::rules
