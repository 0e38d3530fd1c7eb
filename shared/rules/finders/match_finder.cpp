#include "shared/rules/finders/match_finder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"

namespace quillby::rules {
namespace {

using Colors = ColorBoard::Colors;

constexpr int MIN_MATCH_LENGTH = 3;
constexpr int MIN_STUB_LENGTH = 5;  // A run this long also makes a cross with a pair.

MatchType LinearMatchType(int length) {
    switch (length) {
        case 3: return MatchType::MatchLinear3;
        case 4: return MatchType::MatchLinear4;
        case 5: return MatchType::MatchLinear5;
        case 6: return MatchType::MatchLinear6;
        default: return MatchType::MatchLinear7;
    }
}

MatchType CrossingMatchType(int firstLength, int secondLength) {
    const auto [shorter, longer] = std::minmax(firstLength, secondLength);
    if (longer >= MIN_STUB_LENGTH) return shorter == 2 ? MatchType::MatchCross5Stub : MatchType::MatchCross5;
    return longer == 4 ? MatchType::MatchCross4 : MatchType::MatchCross3;
}

// The colour that a growing run or square asks of its next tile: that of its first tile of a definite colour, and
// until there is one, that of its first tile.
class ReferenceTile {
public:
    explicit ReferenceTile(const ColorBoard& board) : m_board(&board) {}

    bool Accepts(int slot) const { return (m_board->MatchableColors()[slot] & m_colors) != 0; }
    Colors GroupColors() const { return m_isDefiner ? m_colors : ColorBoard::ALL_COLORS; }

    void Add(int slot) {
        if (m_isDefiner) return;
        m_isDefiner = !m_board->IsMultiColor(slot);
        if (m_isDefiner || m_isEmpty) m_colors = m_board->MatchableColors()[slot];
        m_isEmpty = false;
    }

private:
    const ColorBoard* m_board;
    Colors m_colors = ColorBoard::ALL_COLORS;
    bool m_isEmpty = true;
    bool m_isDefiner = false;
};

// Eight neighbouring slots of the board, the first in the lowest byte. The board's margin of blank rows below and
// above keeps such a reading within it from any slot of its cells.
std::uint64_t EightSlots(const Colors* at) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    return bytes;
}

// The lowest `count` bytes of a word, for a count up to 8.
std::uint64_t LowBytes(int count) {
    return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// For each of eight starting places in a row from `at`, a byte that is not zero when the three tiles from there
// share a colour.
std::uint64_t TriplesInRow(const Colors* at) {
    return EightSlots(at) & EightSlots(at + 1) & EightSlots(at + 2);
}

// Whether three neighbouring tiles of the row from `at` share a colour.
bool HasTripleInRow(const Colors* at, int length) {
    for (int first = 0; first + 2 < length; first += 8) {
        if (TriplesInRow(at + first) & LowBytes(length - 2 - first)) return true;
    }
    return false;
}

// For each of eight neighbouring columns from `at`, a byte that is not zero when three neighbouring tiles of it share
// a colour.
std::uint64_t TriplesInColumns(const Colors* at, int up, int length) {
    if (length < MIN_MATCH_LENGTH) return 0;
    std::uint64_t below = EightSlots(at);
    std::uint64_t middle = EightSlots(at + up);
    std::uint64_t triples = 0;
    for (int y = 2; y < length; ++y) {
        const std::uint64_t above = EightSlots(at + y * up);
        triples |= below & middle & above;
        below = middle;
        middle = above;
    }
    return triples;
}

}  // namespace

int MatchFinder::Run::IndexOf(int slot) const {
    const int index = (slot - first) / step;
    return index >= 0 && index < length && SlotAt(index) == slot ? index : -1;
}

MatchFinder::MatchFinder(const Grid& grid) : m_grid(grid), m_yMax(grid.Height() - 1) {}

void MatchFinder::SetVerticalRange(int yMin, int yMax) {
    m_yMin = yMin;
    m_yMax = yMax;
}

void MatchFinder::FindMatches(std::vector<Match>& matches) {
    FindMatchesIn(m_ownBoard, matches, {0, m_yMin, m_grid.Width() - 1, m_yMax}, false);
}

// A box is read on a board of its own: a reading of the rows in play needs only their changed cells read again for the
// next search of them, and a reading of some other window all of them.
void MatchFinder::FindMatches(std::vector<Match>& matches, int minX, int minY, int maxX, int maxY, bool optimizeArea) {
    FindMatchesIn(m_windowBoard, matches, {minX, minY, maxX, maxY}, optimizeArea);
}

void MatchFinder::FindMatchesIn(ColorBoard& board, std::vector<Match>& matches, const CellWindow& window,
                                bool optimizeArea) {
    const int overhang = optimizeArea ? 0 : 1;  // Squares may reach out of a window that is not narrowed.
    board.Capture(m_grid, Clamp({window.minX - overhang, window.minY - overhang, window.maxX + overhang,
                                 window.maxY + overhang}));
    FindMatches(matches, board, window, optimizeArea);
}

void MatchFinder::FindMatches(std::vector<Match>& matches, const ColorBoard& board, const CellWindow& window,
                              bool optimizeArea) {
    FindShapes(board, window, optimizeArea);
    for (const Shape& shape : m_finalShapes) {
        if (!FindDefiner(shape)) continue;
        if (m_spareMatches.empty()) {
            matches.emplace_back();
        } else {
            matches.push_back(std::move(m_spareMatches.back()));
            m_spareMatches.pop_back();
        }
        ToMatch(board, {SlotsOf(shape), shape.type}, matches.back());
    }
}

bool MatchFinder::CopyReading(const CellWindow& window, ColorBoard& board) const {
    if (!m_ownBoard.IsReadingOf(m_grid, window)) return false;
    board = m_ownBoard;
    return true;
}

const ColorBoard* MatchFinder::WholeBoardReading() const {
    return m_ownBoard.IsReadingOf(m_grid, {0, 0, m_grid.Width() - 1, m_grid.Height() - 1}) ? &m_ownBoard : nullptr;
}

void MatchFinder::Recycle(std::vector<Match>& matches) {
    for (Match& match : matches) m_spareMatches.push_back(std::move(match));
    matches.clear();
}

std::optional<MatchFinder::FoundMatch> MatchFinder::FindMatchHolding(const ColorBoard& board, const CellWindow& window,
                                                                     int slot) {
    if (!board.HasWildcards()) {
        if (std::optional<FoundMatch> line = FindLoneLine(board, window, slot)) return line;
    }
    FindShapes(board, window, true);
    const TileInstance* tile = board.TileAt(slot);
    for (const Shape& shape : m_finalShapes) {
        const std::span<const int> slots = SlotsOf(shape);
        if (FindDefiner(shape) && std::ranges::any_of(slots, [&](int other) { return board.TileAt(other) == tile; })) {
            return FoundMatch{slots, shape.type};
        }
    }
    return std::nullopt;
}

// Most trial swaps make one straight run that crosses nothing of its colour. No run can cross it, cut it or join it
// to a square, so it is the match, as the windows of FindShapes cut it. A tile of the colour beside the run is allowed
// where it makes no line of three across the run, nothing along it and no square, and the run is too short for a
// pair to make it a cross. Gives nothing in every other case, which the whole search must then decide.
std::optional<MatchFinder::FoundMatch> MatchFinder::FindLoneLine(const ColorBoard& board, const CellWindow& window,
                                                                 int slot) {
    const Colors* colors = board.MatchableColors();
    const Colors color = colors[slot];
    if (!color) return std::nullopt;
    const int up = board.Stride();
    const Point at = {slot % up - ColorBoard::MARGIN, slot / up - ColorBoard::MARGIN};
    const CellWindow core = {window.minX + 2, window.minY + 2, window.maxX - 2, window.maxY - 2};
    const CellWindow columns = Clamp({core.minX, window.minY, core.maxX, window.maxY});
    const CellWindow rows = Clamp({window.minX, core.minY, window.maxX, core.maxY});
    if (at.x < columns.minX || at.x > columns.maxX || at.y < rows.minY || at.y > rows.maxY) return std::nullopt;

    // The stretch of the colour through the slot, in cells before and after it, within the searched part of the line.
    const auto stretch = [&](int step, int position, int low, int high) {
        int before = 0;
        int after = 0;
        while (position - before > low && colors[slot - (before + 1) * step] == color) ++before;
        while (position + after < high && colors[slot + (after + 1) * step] == color) ++after;
        return std::pair(before, after);
    };
    const auto [left, right] = stretch(1, at.x, rows.minX, rows.maxX);
    const auto [below, above] = stretch(up, at.y, columns.minY, columns.maxY);
    const bool isRow = left + right + 1 >= MIN_MATCH_LENGTH;
    if (isRow == (below + above + 1 >= MIN_MATCH_LENGTH)) return std::nullopt;

    const int step = isRow ? 1 : up;
    const int side = isRow ? up : 1;
    const int first = slot - (isRow ? left : below) * step;
    const int length = isRow ? left + right + 1 : below + above + 1;
    const auto isAlone = [&](int neighbor, int outwards) {
        return colors[neighbor] != color || (length < MIN_STUB_LENGTH && colors[neighbor + outwards] != color &&
                                             colors[neighbor - step] != color && colors[neighbor + step] != color);
    };
    m_shapeSlots.clear();
    for (int i = 0; i < length; ++i) {
        const int cell = first + i * step;
        const bool hasBoth = colors[cell - side] == color && colors[cell + side] == color;
        if (hasBoth || !isAlone(cell - side, -side) || !isAlone(cell + side, side)) return std::nullopt;
        m_shapeSlots.push_back(cell);
    }
    return FoundMatch{m_shapeSlots, LinearMatchType(length)};
}

void MatchFinder::ToMatch(const ColorBoard& board, const FoundMatch& found, Match& match) {
    match.m_tiles.clear();
    match.m_cells.clear();
    match.m_tiles.reserve(found.slots.size());
    match.m_cells.reserve(found.slots.size());
    const TileInstance* definer = nullptr;
    for (const int slot : found.slots) {
        TileInstance* tile = board.TileAt(slot);
        match.m_tiles.push_back(tile);
        match.m_cells.push_back(tile->Cell());
        if (!definer && !board.IsMultiColor(slot)) definer = tile;
    }
    match.m_matchGroup = definer->Group();
    match.m_type = found.type;
}

void MatchFinder::FindShapes(const ColorBoard& board, const CellWindow& window, bool optimizeArea) {
    m_board = &board;
    m_finalShapes.clear();
    m_shapeSlots.clear();
    m_directionalMatches.clear();
    m_squareMatches.clear();

    const int inset = optimizeArea ? 2 : 0;
    const CellWindow core = {window.minX + inset, window.minY + inset, window.maxX - inset, window.maxY - inset};
    const CellWindow columns = Clamp({core.minX, window.minY, core.maxX, window.maxY});
    const CellWindow rows = Clamp({window.minX, core.minY, window.maxX, core.maxY});

    // Pairs are everywhere, but count only as the stub of a long run, so they are looked for only once there is one.
    FindRuns(columns, rows, board.HasWildcards());
    if (!board.HasWildcards() &&
        std::ranges::any_of(m_runs, [](const Run& run) { return run.length >= MIN_STUB_LENGTH; })) {
        FindRuns(columns, rows, true);
    }
    CombineLinearMatches();

    FindSquareMatches(Clamp({core.minX - 1, core.minY - 1, core.maxX + 1, core.maxY + 1}));
    CombineSquaresWithLines();
    CombineSquareMatches();
    for (const Shape& shape : m_directionalMatches) {
        if (shape.isLive) m_finalShapes.push_back(shape);
    }
}

CellWindow MatchFinder::Clamp(const CellWindow& window) const {
    return {std::max(window.minX, 0), std::max({window.minY, m_yMin, 0}), std::min(window.maxX, m_grid.Width() - 1),
            std::min({window.maxY, m_yMax, m_grid.Height() - 1})};
}

// A run without pairs needs three tiles in a row that share a colour, which is told for eight columns at once and for
// a row a word at a time: lines without them are not searched.
void MatchFinder::FindRuns(const CellWindow& columns, const CellWindow& rows, bool includePairs) {
    m_runs.clear();
    const Colors* colors = m_board->MatchableColors();
    const int up = m_board->Stride();
    const int height = columns.maxY - columns.minY + 1;
    for (int chunk = columns.minX; chunk <= columns.maxX; chunk += 8) {
        const int bottom = m_board->SlotAt(chunk, columns.minY);
        const std::uint64_t triples = includePairs ? ~std::uint64_t{0} : TriplesInColumns(colors + bottom, up, height);
        for (int x = chunk; x <= std::min(chunk + 7, columns.maxX); ++x) {
            if (triples >> (8 * (x - chunk)) & 0xFF) FindRunsInLine({bottom + x - chunk, up, height}, includePairs);
        }
    }
    const int width = rows.maxX - rows.minX + 1;
    // Most rows have their starting places in one word, whose mask is the same for every row.
    const std::uint64_t firstStarts = LowBytes(std::clamp(width - 2, 0, 8));
    for (int y = rows.minY; y <= rows.maxY; ++y) {
        const int left = m_board->SlotAt(rows.minX, y);
        const bool hasTriple = (TriplesInRow(colors + left) & firstStarts) != 0 ||
                               (width > 10 && HasTripleInRow(colors + left + 8, width - 8));
        if (includePairs || hasTriple) FindRunsInLine({left, 1, width}, includePairs);
    }
}

void MatchFinder::FindRunsInLine(Run line, bool includePairs) {
    const Colors* colors = m_board->MatchableColors();
    if (!m_board->HasWildcards()) return FindPlainRunsInLine(line, includePairs ? 2 : MIN_MATCH_LENGTH);

    int start = 0;
    ReferenceTile reference(*m_board);
    const auto closeRunAt = [&](int end) {
        if (end - start < (includePairs ? 2 : MIN_MATCH_LENGTH)) return;
        m_runs.push_back({line.SlotAt(start), line.step, end - start, reference.GroupColors()});
    };
    for (int i = 0; i < line.length; ++i) {
        const int slot = line.SlotAt(i);
        if (reference.Accepts(slot)) {
            reference.Add(slot);
            continue;
        }
        closeRunAt(i);
        reference = ReferenceTile(*m_board);
        if (!colors[slot]) {
            start = i + 1;
            continue;
        }
        // Multi-colour tiles between two colours belong to both runs.
        int next = i;
        while (next > start && m_board->IsMultiColor(line.SlotAt(next - 1))) --next;
        for (start = next; next <= i; ++next) reference.Add(line.SlotAt(next));
    }
    closeRunAt(line.length);
}

// Without multi-colour tiles a run is a stretch of one colour.
void MatchFinder::FindPlainRunsInLine(Run line, int minLength) {
    const Colors* colors = m_board->MatchableColors();
    for (int start = 0, end = 0; start < line.length; start = end) {
        const Colors color = colors[line.SlotAt(start)];
        for (end = start + 1; end < line.length && colors[line.SlotAt(end)] == color; ++end) {
        }
        if (color && end - start >= minLength) m_runs.push_back({line.SlotAt(start), line.step, end - start, color});
    }
}

void MatchFinder::CombineLinearMatches() {
    m_runQueue.clear();
    for (int i = 0; i < Count(m_runs); ++i) {
        if (m_runs[i].length >= MIN_MATCH_LENGTH) m_runQueue.push_back(i);
    }
    Sort(m_runQueue, [this](int first, int second) { return m_runs[second].length - m_runs[first].length; });

    // Cutting a run may add to both lists.
    for (int next = 0; next < Count(m_runQueue); ++next) {
        // Copied before it is marked: a copy of the record just written would wait for the store.
        const Run run = m_runs[m_runQueue[next]];
        if (!run.isLive) continue;
        m_runs[m_runQueue[next]].isLive = false;
        Shape shape = ShapeOf(run);
        shape.type = LinearMatchType(run.length);
        if (Run* partner = FindCrossingPartner(run)) {
            partner->isLive = false;
            shape.type = CrossingMatchType(run.length, partner->length);
            for (int i = 0; i < partner->length; ++i) Append(shape, partner->SlotAt(i));
            CutRunsAt(shape);
        }
        if (FindDefiner(shape)) m_directionalMatches.push_back(shape);
    }
}

// The longest run that crosses this one. A pair will do only when it makes a T with a long run.
MatchFinder::Run* MatchFinder::FindCrossingPartner(const Run& run) {
    Run* partner = nullptr;
    int origin = 0;
    for (Run& other : m_runs) {
        if (!other.isLive || !(other.colors & run.colors) || (partner && other.length <= partner->length)) continue;
        for (int i = 0; i < run.length; ++i) {
            if (other.IndexOf(run.SlotAt(i)) < 0) continue;
            partner = &other;
            origin = i;
            break;
        }
    }
    const bool isTCrossingPoint = origin >= 2 && origin <= run.length - 3;
    return partner && (partner->length > 2 || isTCrossingPoint) ? partner : nullptr;
}

void MatchFinder::CutRunsAt(const Shape& shape) {
    for (int runIndex = 0; runIndex < Count(m_runs); ++runIndex) {
        for (int i = shape.begin; i < shape.end && m_runs[runIndex].isLive; ++i) {
            const int tileIndex = m_runs[runIndex].IndexOf(m_shapeSlots[i]);
            if (tileIndex >= 0) CutRun(runIndex, tileIndex);
        }
    }
}

// Takes a tile out of a run, keeping what is long enough to match on either side of it.
void MatchFinder::CutRun(int runIndex, int tileIndex) {
    const Run whole = m_runs[runIndex];
    const int tilesAfter = whole.length - tileIndex - 1;
    Run& run = m_runs[runIndex];
    if (tileIndex < MIN_MATCH_LENGTH) {
        run.first = whole.SlotAt(tileIndex + 1);
        run.length = tilesAfter;
        run.isLive = tilesAfter >= MIN_MATCH_LENGTH;
        return;
    }
    run.length = tileIndex;
    if (tilesAfter < MIN_MATCH_LENGTH) return;
    m_runQueue.push_back(Count(m_runs));
    m_runs.push_back({whole.SlotAt(whole.length - 1), -whole.step, tilesAfter, whole.colors});
}

void MatchFinder::FindSquareMatches(const CellWindow& window) {
    const Colors* colors = m_board->MatchableColors();
    const int up = m_board->Stride();
    if (m_board->HasWildcards()) {
        for (int y = window.minY; y < window.maxY; ++y) {
            const int rowEnd = m_board->SlotAt(window.maxX, y);
            for (int slot = m_board->SlotAt(window.minX, y); slot < rowEnd; ++slot) AddSquareIfMatching(slot);
        }
        return;
    }
    // Without them the four corners must share a colour, which is told for eight squares at once.
    for (int y = window.minY; y < window.maxY; ++y) {
        for (int chunk = window.minX; chunk < window.maxX; chunk += 8) {
            const int corner = m_board->SlotAt(chunk, y);
            const Colors* here = colors + corner;
            std::uint64_t squares = EightSlots(here) & EightSlots(here + 1) & EightSlots(here + up) &
                                    EightSlots(here + up + 1) & LowBytes(window.maxX - chunk);
            while (squares) {
                const int offset = std::countr_zero(squares) / 8;
                AddSquareIfMatching(corner + offset);
                squares &= ~(std::uint64_t{0xFF} << (8 * offset));
            }
        }
    }
}

void MatchFinder::AddSquareIfMatching(int corner) {
    const int up = m_board->Stride();
    const int slots[] = {corner, corner + 1, corner + up, corner + up + 1};
    ReferenceTile reference(*m_board);
    for (const int slot : slots) {
        if (!reference.Accepts(slot)) return;
        reference.Add(slot);
    }
    Shape square = {.colors = reference.GroupColors(), .type = MatchType::MatchSquare4};
    for (const int slot : slots) Append(square, slot);
    m_squareMatches.push_back(square);
}

// A square gives way to any shape that it touches, except for lines of three, which it swallows.
void MatchFinder::CombineSquaresWithLines() {
    const auto isLineOfThree = [](const Shape& shape) { return shape.type == MatchType::MatchLinear3; };
    std::erase_if(m_squareMatches, [&](const Shape& square) {
        return std::ranges::any_of(m_directionalMatches,
                                   [&](const Shape& other) { return !isLineOfThree(other) && Overlap(square, other); });
    });
    for (Shape& square : m_squareMatches) {
        for (auto line = m_directionalMatches.rbegin(); line != m_directionalMatches.rend(); ++line) {
            if (!line->isLive || !isLineOfThree(*line) || !Overlap(square, *line)) continue;
            Append(square, *line);
            line->isLive = false;
        }
    }
}

// Joins each square with those that touch it directly.
void MatchFinder::CombineSquareMatches() {
    for (Shape& square : m_squareMatches) {
        if (!std::exchange(square.isLive, false)) continue;
        Shape joined = square;
        for (Shape& other : m_squareMatches) {
            if (!other.isLive || !(other.colors & square.colors) || !Overlap(square, other)) continue;
            Append(joined, other);
            other.isLive = false;
        }
        m_finalShapes.push_back(joined);
    }
}

MatchFinder::Shape MatchFinder::ShapeOf(const Run& run) {
    const int begin = Count(m_shapeSlots);
    for (int i = 0; i < run.length; ++i) m_shapeSlots.push_back(run.SlotAt(i));
    return {begin, Count(m_shapeSlots), run.colors};
}

void MatchFinder::Append(Shape& shape, int slot) {
    if (Contains(shape, slot)) return;
    if (shape.end != Count(m_shapeSlots)) {
        // Only the last stretch has room to grow.
        const int begin = Count(m_shapeSlots);
        for (int i = shape.begin; i < shape.end; ++i) m_shapeSlots.push_back(m_shapeSlots[i]);
        shape.begin = begin;
    }
    m_shapeSlots.push_back(slot);
    shape.end = Count(m_shapeSlots);
}

void MatchFinder::Append(Shape& shape, const Shape& other) {
    for (int i = other.begin; i < other.end; ++i) Append(shape, m_shapeSlots[i]);
}

std::span<const int> MatchFinder::SlotsOf(const Shape& shape) const {
    return std::span(m_shapeSlots).subspan(shape.begin, shape.end - shape.begin);
}

bool MatchFinder::Contains(const Shape& shape, int slot) const {
    return quillby::Contains(SlotsOf(shape), slot);
}

bool MatchFinder::Overlap(const Shape& first, const Shape& second) const {
    return std::ranges::any_of(SlotsOf(first), [&](int slot) { return Contains(second, slot); });
}

// The first tile of a definite colour. Multi-colour tiles alone do not match.
TileInstance* MatchFinder::FindDefiner(const Shape& shape) const {
    for (const int slot : SlotsOf(shape)) {
        if (!m_board->IsMultiColor(slot)) return m_board->TileAt(slot);
    }
    return nullptr;
}

}  // namespace quillby::rules
