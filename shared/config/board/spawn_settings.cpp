/*
 * Lists the fields of the spawn records for the record system and makes the working copies of a
 * level's groups, whose entries carry a ready-built tile chain. Both InitGroups functions copy the
 * span they are given and run BuildChain over the tiles of the copy, so the source records are
 * only read. They differ in where the strictness comes from: the entry's own flag, or a fixed
 * true.
 */
#include "shared/config/board/spawn_settings.h"

namespace quillby {

namespace {

// An entry whose tile gives no hierarchy gets the None chain and stays in its group with its
// probability, so code that uses the chain has to expect None.
void BuildChain(AllowedNewTile& entry, bool strictComposition) {
    entry.runtimeGroupedTile = entry.tile.BuildHierarchy(strictComposition).value_or(GroupedTileType::None());
}

}  // namespace

std::vector<RandomTileGroup> RandomTileGroup::InitGroups(std::span<const RandomTileGroup> groups) {
    std::vector<RandomTileGroup> copies(groups.begin(), groups.end());
    for (RandomTileGroup& group : copies) {
        for (AllowedNewTile& entry : group.tiles) BuildChain(entry, entry.strictComposition);
    }
    return copies;
}

std::vector<TileSpawnerGroup> TileSpawnerGroup::InitGroups(std::span<const TileSpawnerGroup> groups) {
    std::vector<TileSpawnerGroup> copies(groups.begin(), groups.end());
    for (TileSpawnerGroup& group : copies) {
        // The entry's own strictComposition is neither read nor changed: one that says false still
        // gets a strict chain. The tileGroups are copied as they are, since they hold only indices
        // and weights.
        for (AllowedNewTile& entry : group.tiles) BuildChain(entry, true);
    }
    return copies;
}

void AllowedNewTile::Condition::Describe(Fields<Condition>& fields) {
    FIELD(type).OmitDefault();
    FIELD(threshold).OmitDefault();
}

// runtimeGroupedTile is not listed, because BuildChain derives it from tile.
void AllowedNewTile::Describe(Fields<AllowedNewTile>& fields) {
    FIELD(tile);
    FIELD(probability);
    FIELD(totalLimit).OmitDefault();
    FIELD(onGridLimit).OmitDefault();
    FIELD(initialMin).OmitDefault();
    FIELD(spawnType).OmitDefault();
    FIELD(strictComposition).OmitDefault();
    FIELD(showInGenerator).OmitDefault();
    FIELD(conditions).OmitDefault();
}

void TileSpawnCondition::Describe(Fields<TileSpawnCondition>& fields) {
    FIELD(type);
    FIELD(tileType).OmitDefault();
    FIELD(layerType).OmitDefault();
    FIELD(operation);
    FIELD(value);
}

void TileSpawnConditions::Describe(Fields<TileSpawnConditions>& fields) {
    FIELD(operation).OmitDefault();
    FIELD(conditions);
}

void RandomTileGroup::Describe(Fields<RandomTileGroup>& fields) {
    FIELD(tiles);
    FIELD(conditions).OmitDefault();
}

void AllowedRandomTileGroup::Describe(Fields<AllowedRandomTileGroup>& fields) {
    FIELD(group);
    FIELD(weight);
}

void TileSpawnerGroup::Describe(Fields<TileSpawnerGroup>& fields) {
    FIELD(tileGroups).OmitDefault();
    FIELD(tiles).OmitDefault();
}

}  // namespace quillby
