#pragma once

// What a level may deal: weighted entries, the groups that hold them, and their conditions and limits.

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/grouped_tile_type.h"

namespace quillby {

ENUMERATION(NewTileConditionType, None = 0, FreeCellsHigherOrEqual = 1);
ENUMERATION(BooleanOperation, And = 0, Or = 1);
ENUMERATION(ComparisonOperation, LowerThan = 0, LowerThanOrEqual = 1, EqualTo = 2, HigherThanOrEqual = 3,
            HigherThan = 4);

// One weighted spawn entry. A limit of -1 is no limit.
struct AllowedNewTile {
    struct Condition {
        NewTileConditionType type = NewTileConditionType::None;
        int threshold = 0;

        static void Describe(Fields<Condition>& fields);
    };

    CompositeGroupedTileType tile;
    GroupedTileType runtimeGroupedTile;  // `tile` as a chain; built only in a level's working copy.
    int probability = 0;
    int totalLimit = -1;
    int onGridLimit = -1;
    int initialMin = -1;
    SpawnType spawnType = SpawnType::Both;
    bool strictComposition = false;  // Limits count this exact stack.
    bool showInGenerator = false;
    std::vector<Condition> conditions;

    AllowedNewTile() = default;
    AllowedNewTile(CompositeGroupedTileType tile, int probability) : tile(std::move(tile)), probability(probability) {}
    AllowedNewTile(const GroupedTileType& chain, int probability) : tile(chain), probability(probability) {}
    AllowedNewTile(TileType type, int probability) : tile(type), probability(probability) {}

    static void Describe(Fields<AllowedNewTile>& fields);
};

// How many more tiles of one spawn entry a running level may deal, in all and at a time.
class AllowedNewTileLimit {
public:
    AllowedNewTileLimit(GroupedTileType chain, int totalLimit, int onGridLimit)
        : groupedTile(std::move(chain)),
          m_totalLeft(totalLimit),
          m_totalLimit(totalLimit),
          m_onGridLeft(onGridLimit),
          m_onGridLimit(onGridLimit) {}

    bool HasTotalLimit() const { return m_totalLimit >= 0; }
    int TotalLimit() const { return m_totalLeft; }
    void SetTotalLimit(int left) { m_totalLeft = std::min(left, m_totalLimit); }

    bool HasOnGridLimit() const { return m_onGridLimit >= 0; }
    int OnGridLimit() const { return m_onGridLeft; }
    void SetOnGridLimit(int left) { m_onGridLeft = left; }

    GroupedTileType groupedTile;

private:
    int m_totalLeft;
    int m_totalLimit;
    int m_onGridLeft;
    int m_onGridLimit;
};

// Compares a count of tiles, layers or moves left with `value`.
struct TileSpawnCondition {
    NESTED_ENUMERATION(Type, TileCount = 0, LayerCount = 1, MoveCount = 2);

    Type type = Type::TileCount;
    TileType tileType = TileType::None;
    LayerType layerType = LayerType::None;
    ComparisonOperation operation = ComparisonOperation::LowerThan;
    int value = 0;

    static void Describe(Fields<TileSpawnCondition>& fields);
};

struct TileSpawnConditions {
    BooleanOperation operation = BooleanOperation::And;
    std::vector<TileSpawnCondition> conditions;

    static void Describe(Fields<TileSpawnConditions>& fields);
};

struct RandomTileGroup {
    std::vector<AllowedNewTile> tiles;
    std::optional<TileSpawnConditions> conditions;

    // Working copies with their chains built; the level's own records stay as they are.
    static std::vector<RandomTileGroup> InitGroups(std::span<const RandomTileGroup> groups);

    static void Describe(Fields<RandomTileGroup>& fields);
};

struct AllowedRandomTileGroup {
    int group = 0;  // An index into the level's tile groups.
    int weight = 0;

    static void Describe(Fields<AllowedRandomTileGroup>& fields);
};

// What a spawner drops: a tile of one of the groups that it names, or one of its own entries.
struct TileSpawnerGroup {
    std::vector<AllowedRandomTileGroup> tileGroups;
    std::vector<AllowedNewTile> tiles;

    // Working copies with their chains built, all of them strict.
    static std::vector<TileSpawnerGroup> InitGroups(std::span<const TileSpawnerGroup> groups);

    static void Describe(Fields<TileSpawnerGroup>& fields);
};

}  // namespace quillby
