/*
 * Prepares the groups of tiles that a level may deal from and makes the weighted draws that turn
 * them into new tiles. InitTileAndSpawnerGroups has to run first, since it builds the lists of
 * entry pointers that lookups and draws read through m_groups. A spawner is drawn in two steps,
 * first one of its lists and then an entry of that list, while an initial tile comes straight from
 * the group of its cell. Dealt tiles pass through Deal, which reports them to the grid control.
 * During a refill some lists and weights are kept between draws, unless spawn limits are in force.
 */
#include "shared/board/grid_object_factory.h"

#include <algorithm>
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

using EntryList = GridObjectFactory::EntryList;

constexpr TileType MATCHABLE_TYPES[] = {TileType::MatchableRed,    TileType::MatchableGreen,
                                        TileType::MatchableBlue,   TileType::MatchableOrange,
                                        TileType::MatchableViolet, TileType::MatchablePurple};
constexpr int ADDED_MATCHABLE_WEIGHT = 100;
// Among a spawner's choices, stands for its own entries.
constexpr int OWN_ENTRIES = -1;

TileType TopType(const AllowedNewTile& entry) {
    return entry.runtimeGroupedTile.type;
}

// Weight, limit and conditions play no part: a red of weight 100 and a red of weight 300 in the
// same match group count as one.
bool ContainsAllowedNewTile(const EntryList& entries, const AllowedNewTile& wanted) {
    return std::ranges::any_of(entries, [&](const AllowedNewTile* entry) {
        return TopType(*entry) == TopType(wanted) && entry->runtimeGroupedTile.group == wanted.runtimeGroupedTile.group;
    });
}

void AddMissingMatchables(RandomTileGroup& group) {
    for (const TileType type : MATCHABLE_TYPES) {
        if (std::ranges::count(group.tiles, type, TopType) > 0) continue;
        AllowedNewTile& entry = group.tiles.emplace_back(type, ADDED_MATCHABLE_WEIGHT);
        entry.runtimeGroupedTile = *entry.tile.BuildHierarchy();
    }
}

EntryList ListEntries(std::span<const AllowedNewTile> entries) {
    EntryList list;
    for (const AllowedNewTile& entry : entries) list.push_back(&entry);
    return list;
}

bool Compare(int actual, ComparisonOperation operation, int value) {
    switch (operation) {
        case ComparisonOperation::LowerThan: return actual < value;
        case ComparisonOperation::LowerThanOrEqual: return actual <= value;
        case ComparisonOperation::EqualTo: return actual == value;
        case ComparisonOperation::HigherThanOrEqual: return actual >= value;
        case ComparisonOperation::HigherThan: return actual > value;
    }
    DebugUtil::Fail("Operation not implemented");
}

}  // namespace

// Each call adds a generation built from the original groups and makes it the current one. A list
// has the same index as the group it was made from, and later lookups depend on that.
void GridObjectFactory::InitTileAndSpawnerGroups(bool addAllMatchables) {
    m_groups = &m_groupGenerations.emplace_back();
    m_groups->tileGroups = RandomTileGroup::InitGroups(m_originalTileGroups);
    m_groups->spawnerGroups = TileSpawnerGroup::InitGroups(m_originalSpawnerGroups);
    for (RandomTileGroup& group : m_groups->tileGroups) {
        // Must come before the lists are made: entries added afterwards would be missing from
        // them, and the growing vector could leave their pointers dangling.
        if (addAllMatchables) AddMissingMatchables(group);
        m_groups->tileGroupEntries.push_back(ListEntries(group.tiles));
        for (const AllowedNewTile& entry : group.tiles) {
            // The first entry of a kind wins: if group 0 has red at weight 100 and group 1 the
            // same red at 300, only the one of weight 100 is listed.
            if (!ContainsAllowedNewTile(m_groups->distinctEntries, entry)) m_groups->distinctEntries.push_back(&entry);
        }
    }
    for (const TileSpawnerGroup& group : m_groups->spawnerGroups)
        m_groups->spawnerEntries.push_back(ListEntries(group.tiles));

    const auto readsFreeCells = [](const std::vector<AllowedNewTile>& entries) {
        return std::ranges::any_of(entries, [](const AllowedNewTile& entry) {
            return std::ranges::any_of(entry.conditions, [](const AllowedNewTile::Condition& condition) {
                return condition.type == NewTileConditionType::FreeCellsHigherOrEqual;
            });
        });
    };
    // Earlier generations stay in use, so once a condition has been seen it counts for good.
    m_readsFreeCells = m_readsFreeCells ||
                       std::ranges::any_of(m_groups->tileGroups, readsFreeCells, &RandomTileGroup::tiles) ||
                       std::ranges::any_of(m_groups->spawnerGroups, readsFreeCells, &TileSpawnerGroup::tiles);
}

const RandomTileGroup* GridObjectFactory::GetTileGroup(int index) const {
    return index >= 0 && index < Count(m_groups->tileGroups) ? &m_groups->tileGroups[index] : nullptr;
}

const TileSpawnerGroup* GridObjectFactory::GetSpawnerGroup(int index) const {
    return index >= 0 && index < Count(m_groups->spawnerGroups) ? &m_groups->spawnerGroups[index] : nullptr;
}

// An unknown group falls back to AllowedNewTiles(), whereas IsTileGroupOpen treats it as closed.
// The result is the stored list itself, so its address can later tell whether the same list has
// come up again.
const EntryList& GridObjectFactory::GetAllowedNewTilesForGroup(int tileGroup) const {
    return GetTileGroup(tileGroup) ? m_groups->tileGroupEntries[tileGroup] : AllowedNewTiles();
}

// The free-cell conditions must all hold, and reaching the threshold is enough: with a threshold
// of 10, ten free cells pass and nine do not. Other condition types are passed over here.
bool GridObjectFactory::CanSpawnTile(const AllowedNewTile& entry, int amount) const {
    for (const auto& [type, threshold] : entry.conditions) {
        if (type == NewTileConditionType::FreeCellsHigherOrEqual && m_grid.GetFreeCellsCount() < threshold)
            return false;
    }
    return m_gamelogic.GridControl().CanSpawnTile(entry.runtimeGroupedTile, amount);
}

bool GridObjectFactory::EvaluateTileSpawnCondition(const TileSpawnCondition& condition) const {
    const auto holdsFor = [&](int actual) { return Compare(actual, condition.operation, condition.value); };
    switch (condition.type) {
        case TileSpawnCondition::Type::TileCount:
            return holdsFor(m_gamelogic.GridControl().GetTileCount(condition.tileType));
        case TileSpawnCondition::Type::LayerCount: return holdsFor(m_grid.CountLayers(condition.layerType));
        // Compares the moves left, not those made, so LowerThan 5 starts to hold at four left.
        case TileSpawnCondition::Type::MoveCount: return holdsFor(m_gamelogic.MovesLeft());
    }
    DebugUtil::Fail("Condition type not implemented");
}

bool GridObjectFactory::EvaluateTileGroupConditions(const RandomTileGroup& group, SpawnType spawnType) const {
    // Also closes an empty group. Without this check a spawner could draw a group whose entries
    // are all barred and get no tile although another group had one.
    if (std::ranges::none_of(group.tiles, [&](const AllowedNewTile& entry) { return CanDeal(entry, spawnType); }))
        return false;
    if (!group.conditions || group.conditions->conditions.empty()) return true;
    const auto holds = [&](const TileSpawnCondition& condition) { return EvaluateTileSpawnCondition(condition); };
    const auto& [operation, conditions] = *group.conditions;
    return operation == BooleanOperation::Or ? std::ranges::any_of(conditions, holds)
                                             : std::ranges::all_of(conditions, holds);
}

bool GridObjectFactory::IsTileGroupOpen(int tileGroup, SpawnType spawnType) const {
    const RandomTileGroup* group = GetTileGroup(tileGroup);
    return group && EvaluateTileGroupConditions(*group, spawnType);
}

// A source without a known spawner group allows everything. Otherwise the entry must equal one of
// the spawner's own, or one in a tile group that is open now.
bool GridObjectFactory::IsAllowedTileSource(const AllowedNewTile& entry, const Cell* source,
                                            SpawnType spawnType) const {
    const TileSpawnerGroup* spawner = source ? GetSpawnerGroup(source->SpawnerGroup()) : nullptr;
    if (!spawner || ContainsAllowedNewTile(m_groups->spawnerEntries[source->SpawnerGroup()], entry)) return true;
    return std::ranges::any_of(spawner->tileGroups, [&](const AllowedRandomTileGroup& allowed) {
        return IsTileGroupOpen(allowed.group, spawnType) &&
               ContainsAllowedNewTile(m_groups->tileGroupEntries[allowed.group], entry);
    });
}

// Draws a list, not a tile. Each own entry competes with its own weight, but if one wins, the
// whole own list is returned and the tile is drawn from it later: a group of weight 30 against own
// entries of 10 and 20 gets half the picks. An index past the last spawner group gives null.
const EntryList* GridObjectFactory::GetRandomAllowedNewTilesForSpawner(SpawnType spawnType, int spawnerGroup) {
    DebugUtil::AssertTrue(spawnerGroup >= 0, "Spawner group undefined");
    const TileSpawnerGroup* spawner = GetSpawnerGroup(spawnerGroup);
    if (!spawner) return nullptr;
    if (spawner->tiles.empty() && spawner->tileGroups.size() == 1) {
        // Most spawners deal from a single group: the draw below is made all the same, and can only pick that group.
        const AllowedRandomTileGroup& only = spawner->tileGroups.front();
        if (!IsTileGroupOpen(only.group, spawnType)) {
            m_random.Range(0, 0);
            return nullptr;
        }
        // A weight of zero or less becomes a range of one, the same range that the general path
        // uses for a single weightless group.
        m_random.Range(0, only.weight > 0 ? only.weight : 1);
        return &m_groups->tileGroupEntries[only.group];
    }

    m_spawnerChoices.clear();
    std::int64_t groupWeight = 0;
    for (const AllowedRandomTileGroup& allowed : spawner->tileGroups) {
        if (!IsTileGroupOpen(allowed.group, spawnType)) continue;
        m_spawnerChoices.push_back(allowed);
        groupWeight += allowed.weight;
    }
    const int groupCount = Count(m_spawnerChoices);
    for (const AllowedNewTile& entry : spawner->tiles) {
        if (CanDeal(entry, spawnType)) m_spawnerChoices.push_back({OWN_ENTRIES, entry.probability});
    }

    // Open groups that weigh nothing in total are still dealt from, with equal chances: three of
    // weight 0 lead to Range(0, 3), which yields an index from 0 to 2. A single dealable own entry
    // brings back the weighted pick.
    const bool hasOnlyWeightlessGroups = groupCount > 0 && groupCount == Count(m_spawnerChoices) && groupWeight <= 0;
    const AllowedRandomTileGroup* choice =
        hasOnlyWeightlessGroups ? &m_spawnerChoices[m_random.Range(0, groupCount)]
                                : PickWeighted(m_spawnerChoices, m_random, &AllowedRandomTileGroup::weight);
    if (!choice) return nullptr;
    return choice->group == OWN_ENTRIES ? &m_groups->spawnerEntries[spawnerGroup]
                                        : &m_groups->tileGroupEntries[choice->group];
}

// Finds out by making a real choice, so it can use up a random draw, and an extra call changes the
// draws that follow. The sign check keeps cells without a spawner away from the assertion.
bool GridObjectFactory::CanCascadeFromCell(const Cell* cell) {
    return cell->SpawnerGroup() >= 0 && GetRandomAllowedNewTilesForSpawner(SpawnType::Cascade, cell->SpawnerGroup());
}

// Lists what the spawner could deal now, tile groups first. A group's weight only decides whether
// it takes part, so in a later draw from this list groups of weight 1 and 99 count alike.
void GridObjectFactory::GetAllValidAllowedNewTilesForSpawner(int spawnerGroup, SpawnType spawnType,
                                                             EntryList& entries) {
    if (m_isInRefill && spawnerGroup == m_refillValidSpawner && spawnType == m_refillValidSpawnType) {
        // A copy, because GetNonMatchingTileType goes on to erase from the list it gets.
        entries = m_refillValidEntries;
        return;
    }
    entries.clear();
    const TileSpawnerGroup* spawner = GetSpawnerGroup(spawnerGroup);
    if (!spawner) return;
    const auto addValid = [&](std::span<const AllowedNewTile> tiles) {
        for (const AllowedNewTile& entry : tiles) {
            if (entry.probability > 0 && CanDeal(entry, spawnType)) entries.push_back(&entry);
        }
    };
    for (const auto& [group, weight] : spawner->tileGroups) {
        if (weight > 0 && IsTileGroupOpen(group, spawnType)) addValid(GetTileGroup(group)->tiles);
    }
    addValid(spawner->tiles);
    // Stored before the caller can trim the list. Under spawn limits a deal may bar an entry, so
    // the answer is worked out anew.
    if (m_isInRefill && !m_gamelogic.GridControl().SpawnLimits().HasLimits()) {
        m_refillValidEntries = entries;
        m_refillValidSpawner = spawnerGroup;
        m_refillValidSpawnType = spawnType;
    }
}

// Also notes which tile types the boost is for.
int GridObjectFactory::GetObjectiveBoost() {
    const std::optional<LevelObjectiveBoost>& boost = m_gamelogic.LevelConfiguration().objectiveBoost;
    if (!boost || !m_gamelogic.HasInitializedEndConditions()) return 0;
    m_objectiveTileTypes.clear();
    for (const Objective& objective : m_gamelogic.Objectives()) {
        const TileType type = Objective::TileFromObjective(objective.type);
        const ObjectiveStatus* status = m_gamelogic.GetObjectiveStatus(objective.type);
        if (type != TileType::None && status && !status->Completed()) m_objectiveTileTypes.push_back(type);
    }
    // The threshold is inclusive: with threshold 1 and amount 50, a count of 2 gives 0 and a count
    // of 1 gives 50.
    return m_gamelogic.CountObjectives(true) <= boost->threshold ? boost->amount : 0;
}

const GroupedTileType& GridObjectFactory::GetRandomNewTileType(SpawnType spawnType, const Cell* source) {
    const bool isFromSpawner = spawnType != SpawnType::Init;
    const EntryList* entries = nullptr;
    if (isFromSpawner) {
        entries = GetRandomAllowedNewTilesForSpawner(spawnType, source ? source->SpawnerGroup() : -1);
    } else if (!source || GetTileGroup(source->InitTileGroup())) {
        // Without a source, -1 leads to the fallback list; a source with an unknown group skips
        // this branch and yields None.
        entries = &GetAllowedNewTilesForGroup(source ? source->InitTileGroup() : -1);
    }
    if (!entries || entries->empty()) return GroupedTileType::None();

    // Within a refill the weights are used again while the same stored list and spawn type come
    // up, so the objective boost also stays as it was when they were built.
    if (!m_isInRefill || !isFromSpawner || entries != m_refillEntries || spawnType != m_refillSpawnType) {
        const int boost = GetObjectiveBoost();
        m_weightedEntries.clear();
        for (const AllowedNewTile* entry : *entries) {
            if (!CanDeal(*entry, spawnType) || !(isFromSpawner || IsAllowedTileSource(*entry, source, spawnType)))
                continue;
            const bool isBoosted = boost > 0 && Contains(m_objectiveTileTypes, TopType(*entry));
            // An entry of weight 100 with a boost of 50 counts as 150, summed in 64 bits so that
            // it cannot overflow an int.
            m_weightedEntries.push_back({entry, std::int64_t{entry->probability} + (isBoosted ? boost : 0)});
        }
        const bool mayReuse = m_isInRefill && isFromSpawner && !m_gamelogic.GridControl().SpawnLimits().HasLimits();
        m_refillEntries = mayReuse ? entries : nullptr;
        m_refillSpawnType = spawnType;
    }
    const WeightedEntry* choice = PickWeighted(m_weightedEntries, m_random, &WeightedEntry::weight);
    return Deal(choice ? choice->entry : nullptr);
}

// Call it once for each tile really used, since it reports the tile to the grid control. The
// result refers to the entry's own chain and lives only as long as that entry.
const GroupedTileType& GridObjectFactory::Deal(const AllowedNewTile* entry) {
    if (!entry) return GroupedTileType::None();
    m_gamelogic.GridControl().TileAdded(entry->runtimeGroupedTile);
    return entry->runtimeGroupedTile;
}

// An empty list costs no draw.
const AllowedNewTile* GridObjectFactory::GetRandomWithProbabilities(const EntryList& entries) {
    if (entries.empty()) return nullptr;
    const AllowedNewTile* const* choice = PickWeighted(entries, m_random, &AllowedNewTile::probability);
    return choice ? *choice : nullptr;
}

// Takes a copy, so erasing leaves the group's stored list whole. Only a colour is chosen; nothing
// is reported as dealt.
MatchGroup GridObjectFactory::GetRandomBasicGroup(EntryList entries) {
    std::erase_if(entries, [&](const AllowedNewTile* entry) { return !IsBasicMatchable(TileOf(entry)); });
    const AllowedNewTile* choice = GetRandomWithProbabilities(entries);
    return choice ? TileOf(choice)->Group() : MatchGroup::None;
}

MatchGroup GridObjectFactory::GetRandomAllowedMatchGroup(int tileGroup) {
    return GetRandomBasicGroup(GetAllowedNewTilesForGroup(tileGroup));
}

// An entry counts only if matchAmount of it can be dealt. Two entries of the same type list that
// type twice.
std::vector<TileType> GridObjectFactory::GetMatchableTileTypes(SpawnType spawnType, int tileGroup, int matchAmount,
                                                               bool allowGeneratableOnly) const {
    std::vector<TileType> types;
    for (const AllowedNewTile* entry : GetAllowedNewTilesForGroup(tileGroup)) {
        const Tile* tile = TileOf(entry);
        if (tile->CanBeMatched() && (!allowGeneratableOnly || tile->CanGenerateMatch()) &&
            CanDeal(*entry, spawnType, matchAmount)) {
            types.push_back(tile->Type());
        }
    }
    return types;
}

// The three spans share their indices, and a null tile type marks a cell that is still open. A
// limited entry takes at most one cell per call, and dealability is asked anew for each, as
// earlier deals may have changed it.
void GridObjectFactory::AssignRandomOnScreenLimitedNewTiles(SpawnType spawnType, std::span<Cell* const> cells,
                                                            std::span<Cell* const> sources,
                                                            std::span<const GroupedTileType*> tileTypes,
                                                            bool canGenerateMatches) {
    for (int group = 0; group < Count(m_groups->tileGroups); ++group) {
        for (const AllowedNewTile& entry : m_groups->tileGroups[group].tiles) {
            if (entry.onGridLimit <= 0 || !CanDeal(entry, spawnType)) continue;
            const GroupedTileType& chain = entry.runtimeGroupedTile;
            const bool mustNotMatch = !canGenerateMatches && TileOf(&entry)->CanBeMatched();

            std::vector<int> candidates;
            for (int i = 0; i < Count(cells); ++i) {
                if (tileTypes[i] || sources[i]->SpawnerGroup() != group ||
                    !IsAllowedTileSource(entry, sources[i], spawnType))
                    continue;
                if (!mustNotMatch || IsNonMatchingGroup(cells[i], chain.Color())) candidates.push_back(i);
            }
            if (candidates.empty()) continue;

            const int chosen = candidates[m_random.Range(0, Count(candidates))];
            tileTypes[chosen] = &Deal(&entry);
            // Colours the placeholder at once, so that the match test for the next entries already
            // sees this tile.
            cells[chosen]->Tile()->SetGroup(chain.group);
        }
    }
}

}  // namespace quillby::rules
