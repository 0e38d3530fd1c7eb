/*
 * Chooses tiles that do not complete a match where they are placed and, on request, do not set one
 * up for the next move. Tables of neighbour offsets are turned at compile time into compact
 * readings, from which Exclusions works out the types and colours barred for one cell. The public
 * methods gather candidates from groups or spawners, strike out the barred ones and return the
 * remaining list, a drawn colour or a dealt tile. GetNonMatchingTileType builds its list in the
 * shared m_candidates, so each call overwrites the last one's.
 */
#include "shared/board/grid_object_factory.h"

#include <algorithm>
#include <array>
#include <bitset>
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

namespace {

// Neighbours of a cell, as offsets from it, that it would form a line or a square with.
struct Pair {
    Point a, b;
};

struct Square {
    Point a, b, c;
};

// clang-format off
constexpr Pair MATCH_PAIRS[] = {
    {{-2, 0}, {-1, 0}}, {{-1, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{0, -2}, {0, -1}}, {{0, -1}, {0, 1}}, {{0, 1}, {0, 2}},
};
// The cell can be any of the four corners of a two-by-two block, which gives four sets of three
// other corners.
constexpr Square MATCH_SQUARES[] = {
    {{-1, 1}, {0, 1}, {-1, 0}}, {{1, 1}, {0, 1}, {1, 0}}, {{-1, -1}, {0, -1}, {-1, 0}}, {{1, -1}, {0, -1}, {1, 0}},
};

// The same, one swap away.
constexpr Pair OPPORTUNITY_PAIRS[] = {
    {{-1, 0}, {-2, 1}},  {{-1, 1}, {-2, 0}},  {{-1, 1}, {-2, 1}},   {{-1, 1}, {-1, 2}},
    {{-1, 1}, {0, 2}},   {{-1, 1}, {1, 0}},   {{-1, 2}, {0, 1}},
    {{-1, 0}, {-2, -1}}, {{-1, -1}, {-2, 0}}, {{-1, -1}, {-2, -1}}, {{-1, -1}, {-1, -2}},
    {{-1, -1}, {0, -2}}, {{-1, -1}, {1, 0}},  {{-1, -2}, {0, -1}},
    {{1, 0}, {2, 1}},    {{1, 1}, {2, 0}},    {{1, 1}, {2, 1}},     {{1, 1}, {1, 2}},
    {{1, 1}, {0, 2}},    {{1, 1}, {-1, 0}},   {{1, 2}, {0, 1}},
    {{1, 0}, {2, -1}},   {{1, -1}, {2, 0}},   {{1, -1}, {2, -1}},   {{1, -1}, {1, -2}},
    {{1, -1}, {0, -2}},  {{1, -1}, {-1, 0}},  {{1, -2}, {0, -1}},
    {{0, -1}, {-1, 1}},  {{0, -1}, {1, 1}},   {{0, 1}, {-1, -1}},   {{0, 1}, {1, -1}},
    {{-1, -1}, {1, -1}}, {{-1, 1}, {1, 1}},   {{-1, -1}, {-1, 1}},  {{1, -1}, {1, 1}},
    {{-1, 0}, {-3, 0}},  {{-2, 0}, {-3, 0}},  {{1, 0}, {3, 0}},     {{2, 0}, {3, 0}},
    {{0, 1}, {0, 3}},    {{0, 2}, {0, 3}},    {{0, -1}, {0, -3}},   {{0, -2}, {0, -3}},
};
// In each row the missing corner of the block is next to the cell. For the first it is {0, 1}: a
// tile of the right colour at {0, 0} completes the square by moving there.
constexpr Square OPPORTUNITY_SQUARES[] = {
    {{-1, 1}, {-1, 2}, {0, 2}},  {{-1, -1}, {-1, -2}, {0, -2}}, {{1, 1}, {1, 2}, {0, 2}}, {{1, -1}, {1, -2}, {0, -2}},
    {{-2, 0}, {-2, 1}, {-1, 1}}, {{-2, 0}, {-2, -1}, {-1, -1}}, {{2, 0}, {2, 1}, {1, 1}}, {{2, 0}, {2, -1}, {1, -1}},
};
// clang-format on

// The neighbours that a list of pairs and squares reads, each listed once, and the pairs and squares as places in
// that list.
struct Reading {
    // A list with more distinct neighbours would write past the array, which stops the build
    // because the readings are constant expressions. The tables above need 12 for matches and 24
    // for opportunities.
    static constexpr int MAX_NEIGHBOURS = 48;
    static constexpr int MAX_PAIRS = 48;
    static constexpr int MAX_SQUARES = 8;

    std::array<Point, MAX_NEIGHBOURS> neighbours{};
    int neighbourCount = 0;
    std::array<std::array<int, 2>, MAX_PAIRS> pairs{};
    int pairCount = 0;
    std::array<std::array<int, 3>, MAX_SQUARES> squares{};
    int squareCount = 0;
};

template <std::size_t PAIRS, std::size_t SQUARES>
constexpr Reading ReadingOf(const Pair (&pairs)[PAIRS], const Square (&squares)[SQUARES]) {
    static_assert(PAIRS <= Reading::MAX_PAIRS && SQUARES <= Reading::MAX_SQUARES);
    Reading reading;
    // Gives an offset its existing place or appends it. The first match pair gets places 0 and 1;
    // the second starts with {-1, 0} again and so becomes 1 and 2.
    const auto placeOf = [&](Point offset) {
        for (int i = 0; i < reading.neighbourCount; ++i) {
            if (reading.neighbours[i].x == offset.x && reading.neighbours[i].y == offset.y) return i;
        }
        reading.neighbours[reading.neighbourCount] = offset;
        return reading.neighbourCount++;
    };
    for (const auto& [a, b] : pairs) reading.pairs[reading.pairCount++] = {placeOf(a), placeOf(b)};
    for (const auto& [a, b, c] : squares) reading.squares[reading.squareCount++] = {placeOf(a), placeOf(b), placeOf(c)};
    return reading;
}

constexpr Reading MATCH_READING = ReadingOf(MATCH_PAIRS, MATCH_SQUARES);
constexpr Reading OPPORTUNITY_READING = ReadingOf(OPPORTUNITY_PAIRS, OPPORTUNITY_SQUARES);

// The kinds of tile that would join matching neighbours of a cell, by type and by colour. Each neighbour is read
// once, and the pairs and squares are told from the colours read.
class Exclusions {
public:
    Exclusions(const Grid& grid, const Cell* cell, bool checkInsideFrames, const Reading& reading) {
        const Point centre = cell->Position();
        const int width = grid.Width();
        const int height = grid.Height();
        const std::span<Cell* const> cells = grid.Cells();
        for (int i = 0; i < reading.neighbourCount; ++i) {
            const int x = centre.x + reading.neighbours[i].x;
            const int y = centre.y + reading.neighbours[i].y;
            // Cells lie row by row, so in a grid 9 wide {3, 2} is at 21. Without the bounds check
            // an x of -1 would read the end of another row.
            const Cell* neighbour = x >= 0 && x < width && y >= 0 && y < height ? cells[x + y * width] : nullptr;
            const TileInstance* tile = neighbour ? neighbour->Tile() : nullptr;
            m_tiles[i] = tile;
            // Zero has no bit in common with anything, so a missing tile never takes part in a
            // match.
            m_tileColors[i] = tile ? ColorOf(*tile, checkInsideFrames) : 0;
        }
        for (int i = 0; i < reading.pairCount; ++i) {
            const auto [a, b] = reading.pairs[i];
            if (Match(a, b)) Exclude(a, b);
        }
        for (int i = 0; i < reading.squareCount; ++i) {
            const auto [a, b, c] = reading.squares[i];
            if (Match(a, b) && Match(b, c)) Exclude(a, b);
        }
    }

    bool Excludes(const Tile* tile) const {
        // Colour alone would miss a frame read by its contents: its own type is barred as well as
        // the colour inside it.
        return m_types[static_cast<std::size_t>(tile->Type())] || (m_colors & ColorBits(tile->Group())) != 0;
    }

private:
    // Two colours match when they have a bit in common.
    static unsigned ColorBits(MatchGroup group) {
        if (group == MatchGroup::None) return 0;
        // The remainder keeps the shift within 32 bits, so group numbers in use must differ modulo
        // 32. MultiColor has every bit and matches any colour, but not None.
        return group == MatchGroup::MultiColor ? ~0u : 1u << (static_cast<unsigned>(group) % 32);
    }

    static unsigned ColorOf(const TileInstance& tile, bool checkInsideFrames) {
        return ColorBits(checkInsideFrames && tile.Child() ? tile.Child()->GetBottomTile().Color() : tile.Group());
    }

    bool Match(int a, int b) const { return (m_tileColors[a] & m_tileColors[b]) != 0; }

    // Call only after Match(a, b) has held, which guarantees that both tiles exist. Colours of
    // both are barred, so a red next to a multicoloured tile bars every coloured choice, not just
    // red.
    void Exclude(int a, int b) {
        for (const int neighbour : {a, b}) {
            m_types.set(static_cast<std::size_t>(m_tiles[neighbour]->Type()));
            m_colors |= m_tileColors[neighbour];
        }
    }

    // Only the places of the neighbours read are written.
    std::array<const TileInstance*, Reading::MAX_NEIGHBOURS> m_tiles;
    std::array<unsigned, Reading::MAX_NEIGHBOURS> m_tileColors;
    // set() throws for a type that is not below MaxValue.
    std::bitset<static_cast<std::size_t>(TileType::MaxValue)> m_types;
    unsigned m_colors = 0;
};

// Drops the choices that would complete a match, then those that would make a move ready unless that is all of them.
template <class Choice, class TileOf>
void KeepNonMatching(std::vector<Choice>& choices, TileOf tileOf, const Grid& grid, const Cell* cell,
                     bool avoidOpportunities, bool checkInsideFrames) {
    const Exclusions matches(grid, cell, checkInsideFrames, MATCH_READING);
    std::erase_if(choices, [&](Choice choice) { return matches.Excludes(tileOf(choice)); });
    if (choices.empty() || !avoidOpportunities) return;

    const Exclusions opportunities(grid, cell, checkInsideFrames, OPPORTUNITY_READING);
    const auto makesMoveReady = [&](Choice choice) { return opportunities.Excludes(tileOf(choice)); };
    // Unlike the match filter, this one never empties the list. If red and blue remain and only
    // red readies a move, blue is left; if both do, both stay.
    if (!std::ranges::all_of(choices, makesMoveReady)) std::erase_if(choices, makesMoveReady);
}

// Tiles without a colour can pass the filter but have no group to report. A group held by two
// tiles appears twice.
std::vector<MatchGroup> NonMatchingGroupsOf(std::vector<const Tile*> tiles, const Grid& grid, const Cell* cell,
                                            bool avoidOpportunities) {
    KeepNonMatching(tiles, std::identity{}, grid, cell, avoidOpportunities, false);
    std::vector<MatchGroup> groups;
    for (const Tile* tile : tiles) {
        if (tile->Group() != MatchGroup::None) groups.push_back(tile->Group());
    }
    return groups;
}

}  // namespace

// The two lists must be different ones, as the target is cleared before the first is read.
void GridObjectFactory::CollectDealable(const EntryList& allowed, SpawnType spawnType, EntryList& entries) const {
    entries.clear();
    for (const AllowedNewTile* entry : allowed) {
        if (CanDeal(*entry, spawnType)) entries.push_back(entry);
    }
}

void GridObjectFactory::RemoveMatching(EntryList& entries, const Cell* cell, bool avoidOpportunities,
                                       bool checkInsideFrames) const {
    KeepNonMatching(
        entries, [this](const AllowedNewTile* entry) { return TileOf(entry); }, m_grid, cell, avoidOpportunities,
        checkInsideFrames);
}

GridObjectFactory::EntryList GridObjectFactory::GetNonMatchingInitialTileTypes(const Cell* cell,
                                                                               bool avoidOpportunities,
                                                                               bool checkInsideFrames) const {
    EntryList entries;
    GetNonMatchingInitialTileTypes(cell, avoidOpportunities, checkInsideFrames, entries);
    return entries;
}

void GridObjectFactory::GetNonMatchingInitialTileTypes(const Cell* cell, bool avoidOpportunities,
                                                       bool checkInsideFrames, EntryList& entries) const {
    CollectDealable(GetAllowedNewTilesForGroup(cell->InitTileGroup()), SpawnType::Init, entries);
    RemoveMatching(entries, cell, avoidOpportunities, checkInsideFrames);
}

// Without a source the candidates come from the cell's initial group. A cascade takes them from
// the source's spawner, and other spawn types use the cell's group, reduced to what the source may
// deal. During the celebration a spawner with fewer than two candidates gives way to all entries.
const GroupedTileType& GridObjectFactory::GetNonMatchingTileType(const Cell* cell, bool avoidOpportunities,
                                                                 bool checkInsideFrames, SpawnType spawnType,
                                                                 const Cell* source,
                                                                 std::span<const TileType> invalidTypes) {
    if (source) GetAllValidAllowedNewTilesForSpawner(source->SpawnerGroup(), spawnType, m_candidates);
    // During the celebration, a spawner of one kind of tile would keep the board matching for ever.
    const bool usesAllEntries = source && m_gamelogic.IsRunningLevelComplete() && m_candidates.size() < 2;
    const bool usesCellGroup = !usesAllEntries && (!source || spawnType != SpawnType::Cascade);
    if (usesAllEntries) CollectDealable(AllowedNewTiles(), spawnType, m_candidates);
    // Replaces what the spawner lookup put into m_candidates, and tests the entries as Init
    // whatever the spawn type.
    if (usesCellGroup)
        CollectDealable(GetAllowedNewTilesForGroup(cell->InitTileGroup()), SpawnType::Init, m_candidates);

    RemoveMatching(m_candidates, cell, avoidOpportunities, checkInsideFrames);
    if (usesCellGroup && source) {
        std::erase_if(m_candidates,
                      [&](const AllowedNewTile* entry) { return !IsAllowedTileSource(*entry, source, spawnType); });
    }
    for (const TileType type : invalidTypes) {
        const auto found = std::ranges::find(
            m_candidates, type, [](const AllowedNewTile* entry) { return entry->runtimeGroupedTile.type; });
        if (found != m_candidates.end()) m_candidates.erase(found);
    }
    // Draws by the entries' own weights, without group weights or objective boost. If nothing is
    // left, no draw is made and None is returned.
    return Deal(GetRandomWithProbabilities(m_candidates));
}

MatchGroup GridObjectFactory::GetNonMatchingAllowedMatchGroup(const Cell* cell, bool avoidOpportunities,
                                                              bool checkInsideFrames, SpawnType spawnType) {
    DebugUtil::AssertTrue(spawnType == SpawnType::Init);
    return GetRandomBasicGroup(GetNonMatchingInitialTileTypes(cell, avoidOpportunities, checkInsideFrames));
}

// Looks at all entries, whether or not they can be dealt at the moment.
std::vector<MatchGroup> GridObjectFactory::GetNonMatchingGroups(const Cell* cell, bool avoidOpportunities) const {
    std::vector<const Tile*> tiles;
    for (const AllowedNewTile* entry : AllowedNewTiles()) tiles.push_back(TileOf(entry));
    return NonMatchingGroupsOf(std::move(tiles), m_grid, cell, avoidOpportunities);
}

std::vector<MatchGroup> GridObjectFactory::GetNonMatchingGroups(const Cell* cell, bool avoidOpportunities,
                                                                std::span<const MatchGroup> groupsToCheck) const {
    std::vector<const Tile*> tiles;
    for (const MatchGroup group : groupsToCheck) tiles.push_back(GetTile(TileTypeFromGroup(group)));
    return NonMatchingGroupsOf(std::move(tiles), m_grid, cell, avoidOpportunities);
}

// A group without a tile type counts as matching, so callers do not place it. Moves made ready are
// not considered.
bool GridObjectFactory::IsNonMatchingGroup(const Cell* cell, MatchGroup group) const {
    const TileType type = TileTypeFromGroup(group);
    return type != TileType::None && !Exclusions(m_grid, cell, false, MATCH_READING).Excludes(GetTile(type));
}

// Bars a type only if a matching pair or square contains that very type: two reds on the left rule
// out red and leave blue. Exclusions is stricter, since it also bars other types that share a
// colour with the matching neighbours.
bool GridObjectFactory::IsNonMatchingTileType(const Cell* cell, TileType type) const {
    // Whether each of the tiles matches the next, and one of them is of the type.
    const auto wouldJoin = [&](std::initializer_list<Point> offsets) {
        const TileInstance* previous = nullptr;
        bool hasType = false;
        for (const Point offset : offsets) {
            const TileInstance* tile = m_grid.TileAt(cell->X() + offset.x, cell->Y() + offset.y);
            if (!tile || (previous && !previous->MatchesWith(tile))) return false;
            hasType |= tile->Type() == type;
            previous = tile;
        }
        return hasType;
    };
    return std::ranges::none_of(MATCH_PAIRS, [&](const Pair& pair) { return wouldJoin({pair.a, pair.b}); }) &&
           std::ranges::none_of(MATCH_SQUARES,
                                [&](const Square& square) { return wouldJoin({square.c, square.b, square.a}); });
}

}  // namespace quillby::rules
