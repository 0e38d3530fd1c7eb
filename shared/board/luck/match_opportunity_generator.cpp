/*
 * Deals ready moves in three stages: it draws how many, of what kind and how large, searches the
 * open cells for an origin with enough room, and lays tiles of one type along the two axes through
 * that origin. In a fill, tiles are created through LuckControl; in a reshuffle, the pool's lifted
 * tiles are linked to their new cells and then consumed. Used cells leave the caller's list, so
 * later opportunities and the final fill work on what remains. The lists of goal and other types
 * are built once, at construction, and steer both the colour and the place.
 */
#include "shared/board/luck/match_opportunity_generator.h"

#include <algorithm>
#include <bitset>
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/luck/luck_control.h"
#include "shared/board/luck/potential_match.h"
#include "shared/board/luck/shuffle_helper.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

constexpr int MIN_MATCH_SIZE = 3;
constexpr int MAX_MATCH_SIZE = 7;
constexpr int MAX_LINE_LENGTH = 5;
// Tiles laid on each side of the origin: 2 + 1 + 2 gives the longest line of 5.
constexpr int MAX_EXTENT = 2;

// The tile types that complete no match in each cell, worked out once for all candidates of a search.
class NonMatchingTypes {
public:
    // One slot for each cell of the grid, worked out on first request. The answers depend on the
    // tiles on the board, so an object serves one search and must not outlive a change to the
    // board.
    NonMatchingTypes(const Grid& grid, const GridObjectFactory& factory, const ShuffleHelper* pool)
        : m_grid(grid), m_factory(factory), m_pool(pool), m_cells(grid.Cells().size()) {}

    const PotentialMatch::TypeSet& AllowedIn(const Cell* cell) {
        Types& types = m_cells[m_grid.ToIndex(cell->Position())];
        if (!types.isFound) Find(cell, types);
        return types.allowed;
    }

private:
    struct Types {
        bool isFound = false;
        PotentialMatch::TypeSet allowed;
    };

    void Find(const Cell* cell, Types& types) {
        // Marked separately from the set, so that a cell where no type is allowed is not worked
        // out again each time.
        types.isFound = true;
        m_factory.GetNonMatchingInitialTileTypes(cell, false, false, m_entries);
        for (const AllowedNewTile* entry : m_entries) {
            types.allowed.set(static_cast<std::size_t>(entry->runtimeGroupedTile.type));
        }
        // A reshuffle can also place colours that the pool still holds, so these are added to the
        // types the factory would deal.
        if (!m_pool) return;
        for (const MatchGroup group : m_factory.GetNonMatchingGroups(cell, false, m_pool->GetAvailableGroups())) {
            types.allowed.set(static_cast<std::size_t>(TileTypeFromGroup(group)));
        }
    }

    const Grid& m_grid;
    const GridObjectFactory& m_factory;
    const ShuffleHelper* m_pool;
    std::vector<Types> m_cells;
    GridObjectFactory::EntryList m_entries;
};

}  // namespace

MatchOpportunityGenerator::MatchOpportunityGenerator(Gamelogic& gamelogic, LuckControl& luckControl,
                                                     const LuckConfiguration& config)
    : m_gamelogic(gamelogic),
      m_luckControl(luckControl),
      m_config(config),
      m_grid(gamelogic.GridControl().Grid()),
      m_tileFactory(gamelogic.GridControl().GridObjectFactory()),
      m_random(gamelogic.Random()) {
    InitObjectTypeLists();
}

// Sorts the level's objectives into layers, tiles that cannot be matched, and matchable tiles. The
// lists are not refreshed later, so the objectives must be known when the generator is
// constructed.
void MatchOpportunityGenerator::InitObjectTypeLists() {
    std::vector<const Tile*> dealtTiles;
    for (const AllowedNewTile* entry : m_tileFactory.AllowedNewTiles()) {
        dealtTiles.push_back(m_tileFactory.GetTile(entry->runtimeGroupedTile.type));
    }
    for (const Objective& objective : m_gamelogic.Objectives()) {
        const TileType type = Objective::TileFromObjective(objective.type);
        if (type == TileType::None) {
            const LayerType layer = Objective::LayerFromObjective(objective.type);
            // An objective that stands for neither a tile nor a layer is passed over.
            if (layer != LayerType::None) m_goalLayers.push_back(layer);
        } else if (!m_tileFactory.GetTile(type)->CanBeMatched()) {
            m_otherGoalTiles.push_back(type);
        } else if (m_tileFactory.GetTile(type)->CanGenerateMatch()) {
            // Compares aliases, not types: a dealt tile that counts towards the objective under
            // another type is a goal tile too.
            for (const Tile* tile : dealtTiles) {
                if (tile->ObjectiveAlias() == type) m_goalMatchables.push_back(tile->Type());
            }
        }
    }
    // Runs after all objectives, since it takes the matchable tiles that no objective has claimed.
    for (const Tile* tile : dealtTiles) {
        if (tile->CanBeMatched() && tile->CanGenerateMatch() && !Contains(m_goalMatchables, tile->Type())) {
            m_nonGoalMatchables.push_back(tile->Type());
        }
    }
}

LuckBehaviour MatchOpportunityGenerator::GetMatchOpportunityBehaviour(int levelProgress) {
    const LuckConfiguration::LuckCurves& curves = m_config.matchOpportunities;
    const int length = Count(curves.goalMatches);
    // Stretches the curve over the whole level: with 5 points, progress 50 reads index 2, and
    // progress 100 would give 5 and is held at 4. An empty curve gives -1 and fails the assertion.
    const int index = std::min(levelProgress * length / 100, length - 1);
    DebugUtil::AssertTrue(index >= 0 && index < Count(curves.noMatches) && index < Count(curves.nonGoalMatches),
                          "The luck curves do not cover level progress {}", levelProgress);

    const int none = curves.noMatches[index];
    const int nonGoal = curves.nonGoalMatches[index];
    // The three values are weights and need not add up to 100. With 20, 30 and 50, draws 0 to 19
    // give no match, 20 to 49 a non-goal match and the rest a goal match.
    const int draw = m_random.Range(0, none + nonGoal + curves.goalMatches[index]);
    if (draw < none) return LuckBehaviour::NoMatches;
    return draw < none + nonGoal ? LuckBehaviour::NonGoalMatches : LuckBehaviour::GoalMatches;
}

int MatchOpportunityGenerator::GetMatchOpportunityCount() {
    const auto* choice = PickWeighted(m_config.matchOpportunityCountProbabilities, m_random,
                                      &LuckConfiguration::CountProbability::probability);
    // Without a choice the count is 0, which FillMatchOpportunityTiles reports as success because
    // nothing was due.
    return choice ? choice->count : 0;
}

int MatchOpportunityGenerator::GetMatchOpportunitySize() {
    const auto* choice = PickWeighted(m_config.matchOpportunitySizeProbabilities, m_random,
                                      &LuckConfiguration::MatchSizeProbability::probability);
    const int size = choice ? choice->matchSize : 0;
    // A draw without a result gives size 0 and is caught here as well.
    DebugUtil::AssertTrue(size >= MIN_MATCH_SIZE && size <= MAX_MATCH_SIZE,
                          "Invalid match opportunity size in probability configuration: {}", size);
    return size;
}

bool MatchOpportunityGenerator::FillMatchOpportunityTiles(std::vector<Cell*>& cells, int levelProgress,
                                                          ShuffleHelper* pool) {
    using enum LuckBehaviour;
    const int count = GetMatchOpportunityCount();
    int created = 0;
    int goalsCreated = 0;
    for (int i = 0; i < count; ++i) {
        Request request{.pool = pool};
        if (pool) {
            request.pooledTiles = pool->GetMatchOpportunityTiles();
            // With no suitable tiles left in the pool, further rounds could not deal anything
            // either.
            if (request.pooledTiles.empty()) break;
        }
        // A reshuffle starts with the opportunity that is easiest to place. The draws that this overrules are still
        // made.
        const bool isFirstOfShuffle = pool && created == 0;

        LuckBehaviour behaviour = GetMatchOpportunityBehaviour(levelProgress);
        // A fill may leave out an opportunity, so this round just passes. A reshuffle has to
        // produce moves, so there the draw turns into a goal match instead.
        if (behaviour == NoMatches && !pool) continue;
        if (behaviour == NoMatches || isFirstOfShuffle) behaviour = GoalMatches;
        // The cap counts goal opportunities that were dealt, not those attempted.
        if (behaviour == GoalMatches && goalsCreated >= m_config.maxGoalMatchOpportunities) behaviour = NonGoalMatches;

        request.size = GetMatchOpportunitySize();
        // The pool may offer fewer tiles than the drawn size asks for.
        if (pool) request.size = std::min(request.size, Count(request.pooledTiles));
        request.avoidance = GetMatchOpportunityBehaviour(levelProgress);
        if (isFirstOfShuffle) {
            request.size = MIN_MATCH_SIZE;
            request.avoidance = GoalMatches;
        }
        if (request.avoidance == GoalMatches && behaviour == GoalMatches) request.avoidance = None;

        // A failed attempt still uses up its round; it is not repeated. The request can be moved
        // from because each round builds a new one.
        if (!FillSingleMatchOpportunity(cells, std::move(request))) continue;
        ++created;
        if (behaviour == GoalMatches) ++goalsCreated;
    }
    return created > 0 || count == 0;
}

// Takes the request by value because laying the tiles shortens its pooledTiles list. With a pool,
// that list must not be empty.
std::optional<std::vector<Cell*>> MatchOpportunityGenerator::FillSingleMatchOpportunity(std::vector<Cell*>& cells,
                                                                                        Request request) {
    std::optional<PotentialMatch> match = FindBestPotentialMatch(cells, request);
    if (!match) return std::nullopt;
    std::vector<TileType> types = match->RemainingTileTypes();

    TileType type = GetRandomMatchableType(types, request.size);
    // None means that no remaining type can be spawned in this amount. A fill gives up then, but
    // pooled tiles already exist and need no spawn entry, so a reshuffle draws evenly among the
    // types.
    if (type == TileType::None) {
        if (!request.pool) return std::nullopt;
        type = types[m_random.Range(0, Count(types))];
    }

    std::vector<Cell*> filled = CreateMatchOpportunity(*match, type, request);
    // The cells leave the open list so that no later step fills them again. Consume reads the tile
    // through its new cell, so it has to follow the laying.
    for (Cell* cell : filled) {
        Remove(cells, cell);
        if (request.pool) request.pool->Consume(cell->Tile(), true);
    }
    return filled;
}

// Whether a match in the cell would damage a layer or an obstacle that the level asks for.
bool MatchOpportunityGenerator::WouldHitGoal(const Cell* cell) const {
    for (const LayerInstance* layer : cell->Layers()) {
        if (Contains(m_goalLayers, layer->Layer()->ObjectiveAlias())) return true;
    }
    std::vector<TileInstance*> neighbors;
    // Breaking a match can also damage obstacles beside it, so the cell's neighbours count as well
    // as its own layers.
    m_grid.FindBreakableNeighbors(m_gamelogic, cell, neighbors, MatchGroup::None, true);
    return std::ranges::any_of(neighbors, [&](const TileInstance* tile) {
        return Contains(m_otherGoalTiles, tile->Tile()->ObjectiveAlias());
    });
}

std::vector<TileType> MatchOpportunityGenerator::GetValidTileTypes(const Request& request, int tileGroup) const {
    // The front tile stands for the whole list, which therefore has to hold tiles of one type. The
    // tile group plays no part, as nothing new is spawned.
    if (request.pool) return {request.pooledTiles.front()->Type()};
    const bool wantsGoal = request.avoidance == LuckBehaviour::GoalMatches;
    if (!wantsGoal && request.avoidance != LuckBehaviour::NonGoalMatches) return {};
    // If no dealt tile serves an objective, any type that can generate a match will do.
    if (wantsGoal && m_goalMatchables.empty()) {
        return m_tileFactory.GetGeneratableMatchableTileTypes(SpawnType::Init, tileGroup, request.size);
    }
    std::vector<TileType> types = wantsGoal ? m_goalMatchables : m_nonGoalMatchables;
    // A type stays only if this tile group can spawn it in the full requested amount.
    std::erase_if(types, [&](TileType type) { return !FindSpawnableEntry(type, tileGroup, request.size); });
    return types;
}

const AllowedNewTile* MatchOpportunityGenerator::FindSpawnableEntry(TileType type, int tileGroup, int amount) const {
    for (const AllowedNewTile* entry : m_tileFactory.GetAllowedNewTilesForGroup(tileGroup)) {
        if (entry->runtimeGroupedTile.type == type && m_tileFactory.CanSpawnTile(*entry, amount)) return entry;
    }
    return nullptr;
}

TileType MatchOpportunityGenerator::GetRandomMatchableType(std::span<const TileType> matchables, int matchAmount) {
    GridObjectFactory::EntryList entries;
    for (const TileType type : matchables) {
        if (const AllowedNewTile* entry = FindSpawnableEntry(type, -1, matchAmount)) entries.push_back(entry);
    }
    // Choosing by the entries' own probability keeps the level's balance of colours. The result
    // points into the local list, so the type is read out before returning.
    const AllowedNewTile* const* choice = PickWeighted(entries, m_random, &AllowedNewTile::probability);
    return choice ? (*choice)->runtimeGroupedTile.type : TileType::None;
}

// The tile group is the only key, so the cached lists are valid for a single request. The returned
// reference holds until a new group is added, but the list's elements stay put, and those are what
// a match views.
const std::vector<TileType>& MatchOpportunityGenerator::TypesOfTileGroup(const Request& request, int tileGroup) {
    const auto found = std::ranges::find(m_typesByTileGroup, tileGroup, &TileGroupTypes::tileGroup);
    if (found != m_typesByTileGroup.end()) return found->types;
    return m_typesByTileGroup.emplace_back(tileGroup, GetValidTileTypes(request, tileGroup)).types;
}

// Draws among the smallest places that are large enough, which keeps the roomy ones for later opportunities.
std::optional<PotentialMatch> MatchOpportunityGenerator::FindBestPotentialMatch(std::span<Cell* const> cells,
                                                                                const Request& request) {
    // Starts as not fillable everywhere, so a match can extend only into cells of the caller's
    // list.
    std::vector<char> fillable(m_grid.Cells().size());
    for (const Cell* cell : cells) {
        fillable[m_grid.ToIndex(cell->Position())] =
            cell->Exists() && !cell->Tile() &&
            !(request.avoidance == LuckBehaviour::NonGoalMatches && WouldHitGoal(cell));
    }
    NonMatchingTypes nonMatching(m_grid, m_tileFactory, request.pool);
    const PotentialMatch::NonMatchingTest isNonMatching = [&](const Cell* cell) -> const PotentialMatch::TypeSet& {
        return nonMatching.AllowedIn(cell);
    };
    // The matches found keep a view of their group's list, so the lists stay until the next search.
    m_typesByTileGroup.clear();

    std::vector<PotentialMatch> best;
    for (Cell* origin : cells) {
        const std::vector<TileType>& types = TypesOfTileGroup(request, origin->InitTileGroup());
        if (types.empty()) continue;
        PotentialMatch match(m_grid, origin, fillable);
        if (!match.IsOpportunity()) continue;

        match.validTileTypes = types;
        match.RecalculateOpportunitySize(m_grid, isNonMatching);
        // A place must offer at least the requested size and still have a type that suits it.
        if (!match.HasValidTileTypes() || match.maxSize < request.size) continue;
        // For a request of 4, places of size 7, 5, 6 and 5 go like this: 7 is kept, the first 5
        // replaces it, 6 is skipped and the second 5 joins, so the draw is between two.
        if (!best.empty() && match.maxSize < best.front().maxSize) best.clear();
        if (best.empty() || match.maxSize == best.front().maxSize) best.push_back(std::move(match));
    }
    if (best.empty()) return std::nullopt;
    // Indexed from the back, so a draw of 0 takes the place found last. Changing the order would
    // change which board a given series of random numbers produces.
    return std::move(best.rbegin()[m_random.Range(0, Count(best))]);
}

std::vector<Cell*> MatchOpportunityGenerator::CreateMatchOpportunity(const PotentialMatch& match, TileType type,
                                                                     Request& request) {
    const bool horizontal = match.RandomizeMatchAxis(m_random, request.size);
    const int desired = std::min(request.size, MAX_LINE_LENGTH);
    const int drawnLength = match.GetMainAxisLength(m_random, desired, horizontal, request.size);
    // Both lines pass through the origin, which is counted twice, hence the + 1. Size 5 with a
    // drawn length of 3 gives two lines of 3.
    int crossLength = std::min(drawnLength, request.size - drawnLength + 1);
    int mainLength = std::max(drawnLength, request.size - drawnLength + 1);
    if (crossLength == 1) mainLength = std::min(mainLength, desired) + 1;

    const int available = Count(request.pooledTiles);
    // The pool cannot pay for both lines, so all but one tile go to the main line and the last one
    // to the cross line.
    if (request.pool && mainLength + crossLength > available) {
        mainLength = available - 1;
        crossLength = 1;
    }
    // A short main line may use the whole pool. With three tiles, the step above gives 2, this
    // makes it 4, and FillLine is asked for 3: two on one side and one on the other, which can be
    // moved into the origin. If only one side has room, the third tile is left for the cross line.
    if (request.pool && crossLength == 1 && mainLength <= 2) mainLength = available + 1;

    std::vector<Cell*> filled;
    // The origin itself stays empty here, so the main line is one tile shorter than its length.
    // Two lines of 3 lay 2 + 3 = 5 tiles, and one of the cross tiles is the one to swap in.
    FillLine(match, horizontal, mainLength - 1, 2, type, request, filled);
    // Tiles that were not laid remain in the pool, since only those in filled cells are consumed.
    if (request.pool && Count(request.pooledTiles) < crossLength) return filled;
    FillLine(match, !horizontal, crossLength, 1, type, request, filled);

    // The origin comes last, when the coloured tiles around it are known, and gets a type that
    // completes no match if there is one. A reshuffle leaves it open, and it stays in the caller's
    // list.
    if (!request.pool && request.fillOrigin) {
        const GroupedTileType& nonMatching =
            m_tileFactory.GetNonMatchingTileType(match.origin, false, false, SpawnType::Init);
        m_luckControl.FillTile(match.origin, nonMatching.type != TileType::None
                                                 ? nonMatching
                                                 : m_tileFactory.GetRandomNewTileType(SpawnType::Init));
        filled.push_back(match.origin);
    }
    return filled;
}

// Lays up to `length` tiles outwards from the origin, each on a side chosen by a coin, without completing a match.
void MatchOpportunityGenerator::FillLine(const PotentialMatch& match, bool horizontal, int length, int minLength,
                                         TileType type, Request& request, std::vector<Cell*>& filled) {
    struct Side {
        Point step;
        Point last;
        int room;
    };
    // A line too short to be of use is not begun: the main line needs two tiles, the cross line
    // one.
    if (length < minLength) return;
    const PotentialMatch::Axis& axis = match.GetAxis(horizontal);
    // Room is capped at two cells a side even where the axis runs further.
    Side after{axis.step, match.origin->Position(), std::min(axis.after, MAX_EXTENT)};
    Side before{-axis.step, match.origin->Position(), std::min(axis.before, MAX_EXTENT)};
    const MatchGroup group = GroupFromTileType(type);
    const auto isUsable = [&](const Side& side) {
        const Cell* cell = m_grid.Get(side.last + side.step);
        // Room is tested first, so that a cell beyond the free stretch, which may not exist, is
        // not dereferenced. The colour is tested again for each tile because those laid before it
        // can change the answer.
        return side.room > 0 && !cell->Tile() &&
               (group == MatchGroup::None || m_tileFactory.IsNonMatchingGroup(cell, group));
    };

    for (int i = 0; i < length && !(request.pool && request.pooledTiles.empty()); ++i) {
        const bool isAfterUsable = isUsable(after);
        const bool isBeforeUsable = isUsable(before);
        // The line may end up shorter than asked; the caller sees this only from the cells in
        // filled.
        if (!isAfterUsable && !isBeforeUsable) return;
        // The coin is tossed even when just one side is usable, so each tile laid takes exactly
        // one random number. The toss then has no effect.
        const bool coinSaysAfter = m_random.Range(0, 2) == 0;
        Side& side = isAfterUsable && (coinSaysAfter || !isBeforeUsable) ? after : before;
        side.last = side.last + side.step;
        --side.room;

        Cell* cell = filled.emplace_back(m_grid.Get(side.last));
        if (request.pool) {
            // Taken from the back, so the front tile, which decided the type, is used last.
            ShuffleHelper::Link(request.pooledTiles.back(), cell);
            request.pooledTiles.pop_back();
        } else {
            const GroupedTileType groupedTile(type);
            m_luckControl.FillTile(cell, groupedTile);
            m_gamelogic.GridControl().TileAdded(groupedTile);
        }
    }
}

}  // namespace quillby::rules
