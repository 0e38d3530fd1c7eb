#include "shared/rules/finders/move_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/lists.h"
#include "shared/rules/finders/match_finder.h"

namespace quillby::rules {
namespace {

using Colors = ColorBoard::Colors;

// Two tiles of a line and the gap that would complete it, in steps along the line from the later tile.
struct LinePattern {
    int fill;
    int first;
    int second;
};
constexpr LinePattern LINE_PATTERNS[] = {{-2, -1, 0}, {1, 0, -1}, {-1, -2, 0}};
constexpr int LINE_PATTERN_COUNT = std::size(LINE_PATTERNS);

// Where a tile could go, and the three tiles that would make a square with it there, as offsets from the tile.
struct SquarePattern {
    Point target;
    Point first;
    Point second;
    Point third;
};
constexpr SquarePattern SQUARE_PATTERNS[] = {
    {{0, 1}, {-1, 1}, {-1, 2}, {0, 2}},   {{0, 1}, {1, 1}, {1, 2}, {0, 2}},     {{0, -1}, {-1, -1}, {-1, -2}, {0, -2}},
    {{0, -1}, {1, -1}, {1, -2}, {0, -2}}, {{-1, 0}, {-2, 0}, {-2, 1}, {-1, 1}}, {{-1, 0}, {-2, 0}, {-2, -1}, {-1, -1}},
    {{1, 0}, {2, 0}, {2, 1}, {1, 1}},     {{1, 0}, {2, 0}, {2, -1}, {1, -1}},
};

// The two Mark functions write a byte for every slot of a stretch of whole blocks, with a bit for each pattern. They
// test a block of slots at once, byte by byte in one vector.

// The colours of consecutive slots. The board's blank tail holds a block read from any of its slots.
constexpr int BLOCK = ColorBoard::TAIL;
using Block = Colors __attribute__((vector_size(BLOCK)));

Block LoadBlock(const Colors* at) {
    Block block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

// All bits of each byte that has any set, none of the others.
Block IsSet(Block block) {
    return std::bit_cast<Block>(block != 0);
}

// For each axis, the line patterns that have a tile of their colour at hand: the horizontal ones in the lowest three
// bits, then the vertical ones.
void MarkLinePatterns(const Colors* __restrict colors, std::uint8_t* __restrict patterns, int count, int up) {
    for (int i = 0; i < count; i += BLOCK) {
        const Colors* here = colors + i;
        const auto at = [here](int offset) { return LoadBlock(here + offset); };
        Block bits = {};
        for (int axis = 0; axis < 2; ++axis) {
            const int along = axis == 0 ? 1 : up;
            const int across = axis == 0 ? up : 1;
            const auto beside = [&](int steps) { return at(steps * along - across) | at(steps * along + across); };
            const Block self = at(0);
            const Block previous = at(-along);
            const Block beforePrevious = at(-2 * along);
            const Block isPair = IsSet(previous & self);
            const Block isSplitPair = ~isPair & IsSet(beforePrevious & self);
            const Block behind = isPair & IsSet((previous | self) & (beside(-2) | at(-3 * along)));
            const Block ahead = isPair & IsSet((previous | self) & (beside(1) | at(2 * along)));
            const Block between = isSplitPair & IsSet((beforePrevious | self) & beside(-1));
            const Block axisBits = (behind & 1) | (ahead & 2) | (between & 4);
            bits |= axis == 0 ? axisBits : axisBits << LINE_PATTERN_COUNT;
        }
        std::memcpy(patterns + i, &bits, sizeof bits);
    }
}

// The offsets from a slot of the three tiles that make a square with its tile, for each square pattern.
using SquareOffsets = std::array<std::array<int, 3>, std::size(SQUARE_PATTERNS)>;

void MarkSquarePatterns(const Colors* __restrict colors, std::uint8_t* __restrict patterns, int count,
                        const SquareOffsets& offsets) {
    for (int i = 0; i < count; i += BLOCK) {
        const Colors* here = colors + i;
        const Block self = LoadBlock(here);
        Block bits = {};
        for (int number = 0; number < Count(offsets); ++number) {
            const auto [first, second, third] = offsets[number];
            const Block atFirst = LoadBlock(here + first);
            const Block atSecond = LoadBlock(here + second);
            const Block matches =
                IsSet(self & atFirst) & IsSet(atFirst & atSecond) & IsSet(atSecond & LoadBlock(here + third));
            bits |= matches & static_cast<std::uint8_t>(1 << number);
        }
        std::memcpy(patterns + i, &bits, sizeof bits);
    }
}

// Calls `visit` with the slot and the number of every marked pattern, in grid order. Most slots have none: a word of
// eight of them is read at once, and only its set bits are visited, lowest first, which is the order of the slots and
// then of the patterns in each.
template <class Visit>
void ForEachPattern(const std::vector<std::uint8_t>& patterns, int beginSlot, Visit visit) {
    static_assert(std::endian::native == std::endian::little, "The bytes of a word are read lowest first");
    for (int word = 0; word + 8 <= Count(patterns); word += 8) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, patterns.data() + word, sizeof bits);
        for (; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            visit(beginSlot + word + bit / 8, bit % 8);
        }
    }
}

// Whether the tile in the slot is part of a line of three or of a square, on a board without wildcards.
bool CompletesShape(const ColorBoard& board, int slot) {
    const Colors* here = board.MatchableColors() + slot;
    const int up = board.Stride();
    Colors shapes = 0;
    for (const int step : {1, up}) {
        shapes |= (here[-2 * step] & here[-step]) | (here[-step] & here[step]) | (here[step] & here[2 * step]);
    }
    for (const int sideways : {-1, 1}) {
        for (const int vertical : {-up, up}) shapes |= here[sideways] & here[vertical] & here[sideways + vertical];
    }
    return (shapes & *here) != 0;
}

bool IsMovable(const TileInstance* tile) {
    return tile->Tile()->IsMovableDuringMatch();
}

bool IsTriggerable(const TileInstance* booster) {
    return booster->Tile()->CanTriggerBySwap() || booster->Tile()->CanTriggerByTap();
}

}  // namespace

MoveFinder::MoveFinder(const Grid& grid, MatchFinder& matchFinder)
    : m_grid(grid), m_matchFinder(matchFinder), m_yMax(grid.Height() - 1) {}

void MoveFinder::SetVerticalRange(int yMin, int yMax) {
    m_yMin = yMin;
    m_yMax = yMax;
}

void MoveFinder::FindAvailableMoves(std::vector<Move>& moves, int max) {
    ListMoves(max > 0 ? std::max(max - Count(moves), 0) : -1);
    moves.insert(moves.end(), m_moves.begin(), m_moves.begin() + m_moveCount);
}

std::span<const Move> MoveFinder::AvailableMoves(int max) {
    ListMoves(max > 0 ? max : -1);
    return std::span(m_moves).first(m_moveCount);
}

void MoveFinder::ListMoves(int maxMatchMoves) {
    m_moveCount = 0;
    CaptureBoard();
    FindLinePossibilities();
    FindSquarePossibilities();
    for (const PossibleMatch& possibility : m_possibilities) {
        if (maxMatchMoves >= 0 && m_moveCount >= maxMatchMoves) break;
        if (GetBestMove(possibility, NextMove())) ++m_moveCount;
    }

    FindBoosterMoves();
    for (const BoosterMove& boosterMove : m_boosterMoves) {
        SetBoosterMove(boosterMove, NextMove());
        ++m_moveCount;
    }
}

void MoveFinder::SetBoosterMove(const BoosterMove& boosterMove, Move& move) {
    const auto& [source, target, type] = boosterMove;
    move.match.m_tiles.assign({source->Tile()});
    if (type == MatchType::BoosterCombo) move.match.m_tiles.push_back(target->Tile());
    for (const TileInstance* tile : move.match.m_tiles) move.match.m_cells.push_back(tile->Cell());
    move.match.m_type = type;
    move.source = source;
    move.target = target;
    move.isBoosterMove = true;
}

// The next unused move of the list, emptied but for the buffers of its match.
Move& MoveFinder::NextMove() {
    if (m_moveCount == Count(m_moves)) m_moves.emplace_back();
    Move& move = m_moves[m_moveCount];
    move.match.m_tiles.clear();
    move.match.m_cells.clear();
    move.match.m_matchGroup = MatchGroup::None;
    move.match.m_type = MatchType::None;
    move.powerUp = PowerUpType::None;
    move.source = move.target = nullptr;
    move.isBoosterMove = false;
    return move;
}

// What it finds on the way is kept for a count or a list of the same board.
bool MoveFinder::HasAvailableMoves() {
    CaptureBoard();
    FindBoosterMoves();
    if (!m_boosterMoves.empty()) return true;
    FindLinePossibilities();
    if (AnyPossibilityHasMove(0)) return true;
    const int lineCount = Count(m_possibilities);
    FindSquarePossibilities();
    return AnyPossibilityHasMove(lineCount);
}

int MoveFinder::CountAvailableMoves() {
    CaptureBoard();
    FindLinePossibilities();
    FindSquarePossibilities();
    FindBoosterMoves();
    m_possibilitiesWithMove.clear();
    for (int i = 0; i < Count(m_possibilities); ++i) {
        if (HasMove(m_possibilities[i])) m_possibilitiesWithMove.push_back(i);
    }
    return Count(m_possibilitiesWithMove) + Count(m_boosterMoves);
}

const Move& MoveFinder::CountedMove(int index) {
    m_moveCount = 0;
    Move& move = NextMove();
    if (index < Count(m_possibilitiesWithMove)) {
        const bool found = GetBestMove(m_possibilities[m_possibilitiesWithMove[index]], move);
        DebugUtil::AssertTrue(found, "A counted move has no match");
    } else {
        SetBoosterMove(m_boosterMoves.at(index - Count(m_possibilitiesWithMove)), move);
    }
    return move;
}

void MoveFinder::CountAvailableMoveBuckets(int& moves3, int& moves4, int& moves5) {
    moves3 = moves4 = moves5 = 0;
    for (const Move& move : AvailableMoves()) {
        const int size = Count(move.match.m_cells);
        moves3 += size == 3;
        moves4 += size == 4;
        moves5 += size > 4;
    }
}

std::optional<bool> MoveFinder::SwapMakesUnlockedMatch(const Cell* from, const Cell* to) {
    const CellWindow window = {0, std::max(m_yMin, 0), m_grid.Width() - 1, std::min(m_yMax, m_grid.Height() - 1)};
    const Point low = {std::min(from->X(), to->X()), std::min(from->Y(), to->Y())};
    const Point high = {std::max(from->X(), to->X()), std::max(from->Y(), to->Y())};
    if (!m_board.IsReadingOf(m_grid, window) || low.y < window.minY || high.y > window.maxY) return std::nullopt;
    const int first = m_board.SlotAt(from->X(), from->Y());
    const int second = m_board.SlotAt(to->X(), to->Y());
    // The board's exchange carries what the layers allow with the tiles, which a reading of the swapped grid would not.
    if (m_board.CellAt(first) != from || m_board.CellAt(second) != to || from->LayerPreventsMatching() ||
        to->LayerPreventsMatching()) {
        return std::nullopt;
    }

    m_board.SwapTiles(first, second);
    const bool found = m_matchFinder.AnyMatch(
        m_board, {low.x - 2, low.y - 2, high.x + 2, high.y + 2}, [&](std::span<const int> slots) {
            return std::ranges::none_of(slots, [&](int slot) { return m_board.TileAt(slot)->IsLocked(); }) &&
                   (Contains(slots, first) || Contains(slots, second));
        });
    m_board.SwapTiles(first, second);
    return found;
}

void MoveFinder::CaptureBoard() {
    const CellWindow window = {0, std::max(m_yMin, 0), m_grid.Width() - 1, std::min(m_yMax, m_grid.Height() - 1)};
    if (m_board.IsReadingOf(m_grid, window)) return;
    if (!m_matchFinder.CopyReading(window, m_board)) m_board.Capture(m_grid, window);
    m_possibilities.clear();
    m_found = {};
}

bool MoveFinder::AnyPossibilityHasMove(int first) {
    return std::ranges::any_of(std::span(m_possibilities).subspan(first),
                               [this](const PossibleMatch& possibility) { return HasMove(possibility); });
}

// The slots from the first captured row to the last, rounded up to whole blocks, which the board's blank tail holds.
int MoveFinder::PatternSlotCount() const {
    const int count = std::max(m_board.EndSlot() - m_board.BeginSlot(), 0);
    return (count + ColorBoard::TAIL - 1) / ColorBoard::TAIL * ColorBoard::TAIL;
}

void MoveFinder::FindLinePossibilities() {
    if (std::exchange(m_found.lines, true)) return;
    const int begin = m_board.BeginSlot();
    const int up = m_board.Stride();
    m_patterns.resize(PatternSlotCount());
    MarkLinePatterns(m_board.TileColors() + begin, m_patterns.data(), Count(m_patterns), up);

    // The patterns' places as offsets from the slot, horizontal ones first, as they are numbered.
    std::array<LinePattern, 2 * LINE_PATTERN_COUNT> offsets;
    for (int number = 0; number < Count(offsets); ++number) {
        const int step = number < LINE_PATTERN_COUNT ? 1 : up;
        const auto& [fill, first, second] = LINE_PATTERNS[number % LINE_PATTERN_COUNT];
        offsets[number] = {fill * step, first * step, second * step};
    }
    ForEachPattern(m_patterns, begin, [&](int slot, int number) {
        const auto& [fill, first, second] = offsets[number];
        AddPossibleMatch(slot + fill, slot + first, slot + second);
    });
}

// Kept in line in the one loop that calls it, for every pattern found.
[[gnu::always_inline]] inline void MoveFinder::AddPossibleMatch(int fill, int first, int second) {
    const Colors* colors = m_board.TileColors();
    const Colors reference = colors[m_board.IsMultiColor(first) ? second : first];
    const int up = m_board.Stride();

    const Colors* matchable = m_board.MatchableColors();
    // Written in place: a copy of a record just written field by field would wait for the fields to be stored.
    PossibleMatch& possibility = m_possibilities.emplace_back();
    possibility.targetTile = fill;
    possibility.isMatchable = (matchable[first] & matchable[second]) != 0;
    const auto consider = [&](int neighbor) {
        if (neighbor == first || neighbor == second || !(colors[neighbor] & reference)) return;
        if (CanMove(neighbor, fill)) possibility.tilesToMove[possibility.count++] = neighbor;
    };
    consider(fill - 1);
    consider(fill - up);
    consider(fill + up);
    consider(fill + 1);
    if (possibility.count == 0) m_possibilities.pop_back();
}

void MoveFinder::FindSquarePossibilities() {
    if (std::exchange(m_found.squares, true)) return;
    const int begin = m_board.BeginSlot();
    const auto offsetOf = [this](Point point) { return point.x + point.y * m_board.Stride(); };
    SquareOffsets offsets;
    for (int number = 0; number < Count(SQUARE_PATTERNS); ++number) {
        const SquarePattern& pattern = SQUARE_PATTERNS[number];
        offsets[number] = {offsetOf(pattern.first), offsetOf(pattern.second), offsetOf(pattern.third)};
    }
    m_patterns.resize(PatternSlotCount());
    MarkSquarePatterns(m_board.TileColors() + begin, m_patterns.data(), Count(m_patterns), offsets);

    ForEachPattern(m_patterns, begin, [&](int slot, int number) {
        const int target = slot + offsetOf(SQUARE_PATTERNS[number].target);
        if (!CanMove(slot, target)) return;
        const auto [first, second, third] = offsets[number];
        const Colors* matchable = m_board.MatchableColors() + slot;
        PossibleMatch& possibility = m_possibilities.emplace_back();
        possibility.targetTile = target;
        possibility.tilesToMove[0] = slot;
        possibility.count = 1;
        possibility.isMatchable = (matchable[first] & matchable[second] & matchable[third]) != 0;
    });
}

// The source holds a tile.
bool MoveFinder::CanMove(int source, int target) const {
    const TileInstance* displaced = m_board.TileAt(target);
    return m_board.CellAt(target) && IsMovable(m_board.TileAt(source)) && (!displaced || IsMovable(displaced)) &&
           Cell::LayerAllowsInput(m_board.CellAt(source), m_board.CellAt(target));
}

bool MoveFinder::HasMove(const PossibleMatch& possibility) {
    const int target = possibility.targetTile;
    const Colors* colors = m_board.MatchableColors();
    for (const int source : std::span(possibility.tilesToMove).first(possibility.count)) {
        // When two plain tiles of different colours change places, any shape through the moved one is a match.
        if (m_board.HasWildcards() || !m_board.TileAt(target) || colors[source] == colors[target]) {
            if (TrySwap(source, target, [](const MatchFinder::FoundMatch&) {})) return true;
            continue;
        }
        // The pattern was found by the colours of the tiles, and the moved tile shares theirs.
        if (possibility.isMatchable && colors[source]) return true;
        m_board.SwapTiles(source, target);
        const bool matches = CompletesShape(m_board, target);
        m_board.SwapTiles(source, target);
        if (matches) return true;
    }
    return false;
}

// Writes the largest match of the possibility over `best`; false when there is none.
bool MoveFinder::GetBestMove(const PossibleMatch& possibility, Move& best) {
    bool found = false;
    for (const int source : std::span(possibility.tilesToMove).first(possibility.count)) {
        TrySwap(source, possibility.targetTile, [&](const MatchFinder::FoundMatch& match) {
            if (found && match.slots.size() <= best.match.m_tiles.size()) return;
            MatchFinder::ToMatch(m_board, match, best.match);
            best.source = m_board.CellAt(source);
            best.target = m_board.CellAt(possibility.targetTile);
            found = true;
        });
    }
    return found;
}

// Whether the source's tile would be part of a match in the target cell. The first such match is handed to `use`
// while the board still holds the swap.
template <class Use>
bool MoveFinder::TrySwap(int source, int target, Use use) {
    CellWindow window = {0, 0, m_grid.Width() - 1, m_grid.Height() - 1};
    if (m_board.TileAt(target)) {
        const Point low = m_board.CellAt(std::min(source, target))->Position();
        const Point high = m_board.CellAt(std::max(source, target))->Position();
        window = {low.x - 2, low.y - 2, high.x + 2, high.y + 2};
    }

    m_board.SwapTiles(source, target);
    const std::optional<MatchFinder::FoundMatch> found = m_matchFinder.FindMatchHolding(m_board, window, target);
    if (found) use(*found);
    m_board.SwapTiles(source, target);
    return found.has_value();
}

void MoveFinder::FindBoosterMoves() {
    if (std::exchange(m_found.boosterMoves, true)) return;
    m_boosterMoves.clear();
    FindBoosterComboMoves();
    for (const int slot : m_board.BoosterSlots()) {
        Cell* cell = m_board.CellAt(slot);
        if (cell->Tile()->Tile()->CanTriggerByTap() && Cell::LayerAllowsInput(cell, cell)) {
            m_boosterMoves.push_back({cell, cell, MatchType::BoosterTrigger});
        }
    }
    for (const int slot : m_board.BoosterSlots()) {
        if (IsTriggerable(m_board.TileAt(slot))) FindBoosterSwapMoves(slot);
    }
}

// Pairs side by side come first, row by row; then pairs one above the other, column by column.
void MoveFinder::FindBoosterComboMoves() {
    const auto addPairs = [this](int step) {
        for (const int slot : m_board.BoosterSlots()) {
            if (!IsBoosterCombo(slot, slot + step)) continue;
            m_boosterMoves.push_back({m_board.CellAt(slot), m_board.CellAt(slot + step), MatchType::BoosterCombo});
        }
    };
    addPairs(1);
    const int horizontalCount = Count(m_boosterMoves);
    addPairs(m_board.Stride());
    std::ranges::sort(m_boosterMoves.begin() + horizontalCount, m_boosterMoves.end(), {},
                      [](const BoosterMove& move) { return std::pair(move.source->X(), move.source->Y()); });
}

bool MoveFinder::IsBoosterCombo(int first, int second) const {
    const auto combines = [](const TileInstance* tile) {
        return tile && tile->IsBooster() && tile->Tile()->CanTriggerCombo();
    };
    return combines(m_board.TileAt(first)) && combines(m_board.TileAt(second)) && CanMove(first, second);
}

void MoveFinder::FindBoosterSwapMoves(int slot) {
    const Tile& booster = *m_board.TileAt(slot)->Tile();
    if (!booster.CanTriggerBySwap() && !booster.CanTriggerByGroupedSwap()) return;
    const bool needsGroup = !booster.CanTriggerBySwap();

    const int up = m_board.Stride();
    for (const int neighbor : {slot - 1, slot + 1, slot - up, slot + up}) {
        Cell* target = m_board.CellAt(neighbor);
        if (!Cell::LayerAllowsInput(m_board.CellAt(slot), target)) continue;
        const TileInstance* tile = target->Tile();
        const bool qualifies = tile ? IsMovable(tile) && (!needsGroup || tile->Group() != MatchGroup::None)
                                    : booster.CanSwapWithEmpty() && !needsGroup;
        if (qualifies) m_boosterMoves.push_back({m_board.CellAt(slot), target, MatchType::None});
    }
}

}  // namespace quillby::rules
