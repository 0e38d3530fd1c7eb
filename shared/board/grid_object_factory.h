#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/board/arena.h"
#include "shared/board/elements/component_factory.h"
#include "shared/board/features/grid_object_modifier.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/config/board/spawn_settings.h"

namespace quillby {
class GameRandom;
}

namespace quillby::rules {

class Gamelogic;
class Grid;

// Makes and owns the tiles, layers and modifiers of one level, and chooses what kind of tile a cell is dealt, by the
// level's weights, limits and conditions. Choices draw from the level's generator, so their order is behaviour.
//
// A chosen chain is the working entry's own, good until the level ends; GroupedTileType::None() is "no choice".
class GridObjectFactory {
public:
    using EntryList = std::vector<const AllowedNewTile*>;

    // The groups must outlive the factory.
    GridObjectFactory(Gamelogic& gamelogic, Grid& grid, std::span<const RandomTileGroup> tileGroups,
                      std::span<const TileSpawnerGroup> spawnerGroups);
    GridObjectFactory(const GridObjectFactory&) = delete;
    GridObjectFactory& operator=(const GridObjectFactory&) = delete;

    // Definitions. An unknown type is an error.
    const Tile* GetTile(TileType type) const {
        const Tile* tile = FindTile(type);
        if (!tile) [[unlikely]]
            FailMissingTile(type);
        return tile;
    }
    // Null for an unknown type, and for Placeholder, which only CreatePlaceholderTile makes.
    const Tile* FindTile(TileType type) const {
        const auto index = static_cast<std::size_t>(type);
        return index < m_tiles.size() && m_tiles[index] ? &*m_tiles[index] : nullptr;
    }
    const TileObjectConfig& GetTileConfig(TileType type) const;
    const LayerObjectConfig& GetLayerConfig(LayerType type) const;

    TileInstance* CreateTile(const GroupedTileType& groupedTile, const Override* componentOverrides);
    TileInstance* CreateTile(TileType type, const Override* componentOverrides);
    TileInstance* CreateTile(const GroupedTileType& groupedTile, bool assignId, const Override* componentOverrides);
    TileInstance* CreateRandomTile();
    LayerInstance* CreateLayer(LayerType type, const Override* componentOverrides);
    // A tile that falls before its kind is chosen.
    TileInstance* CreatePlaceholderTile();
    void FinalizePlaceholderTile(TileInstance* placeholder, const GroupedTileType& groupedTile);
    void InitializeComponents(GridObjectInstance* object, std::span<const ComponentConfig> configs,
                              const GroupedTileType* groupedTile, const Override* overrides);

    template <class Modifier, class... Args>
    Modifier* CreateModifier(Args&&... arguments) {
        m_modifiers.push_back(std::make_unique<Modifier>(std::forward<Args>(arguments)...));
        return static_cast<Modifier*>(m_modifiers.back().get());
    }

    // Releases an object: it leaves the grid's index, is disposed and loses its id. Its memory stays.
    void DisposeTile(TileInstance* tile, bool notifyDispose = true);
    void DisposeLayer(LayerInstance* layer, bool notifyDispose = true);

    // Rebuilds the working groups from the level's, which undoes any tuning.
    void InitTileAndSpawnerGroups(bool addAllMatchables);
    std::span<RandomTileGroup> TileGroups() { return m_groups->tileGroups; }
    std::span<const RandomTileGroup> TileGroups() const { return m_groups->tileGroups; }
    // Whether some entry is dealt only while enough cells are free of blockers, so that the count must be kept.
    bool ReadsFreeCells() const { return m_readsFreeCells; }
    std::span<const TileSpawnerGroup> SpawnerGroups() const { return m_groups->spawnerGroups; }
    const RandomTileGroup* GetTileGroup(int index) const;
    const TileSpawnerGroup* GetSpawnerGroup(int index) const;
    // The first entry of each type and colour in the tile groups.
    const EntryList& AllowedNewTiles() const { return m_groups->distinctEntries; }
    // AllowedNewTiles() for an index outside the groups.
    const EntryList& GetAllowedNewTilesForGroup(int tileGroup) const;

    // Whether the entry's conditions and the level's limits allow that many more.
    bool CanSpawnTile(const AllowedNewTile& entry, int amount) const;
    bool EvaluateTileGroupConditions(const RandomTileGroup& group, SpawnType spawnType) const;
    bool EvaluateTileSpawnCondition(const TileSpawnCondition& condition) const;
    // Draws, whenever the cell has a spawner.
    bool CanCascadeFromCell(const Cell* cell);

    // The chosen tile is counted against its limits. Any spawn type but Init needs a source.
    const GroupedTileType& GetRandomNewTileType(SpawnType spawnType, const Cell* source = nullptr);
    // Between the two, the choices of a refill are made one after another, and nothing but the tiles dealt changes what
    // may be dealt. Without limits to count them against, a spawner's weighted entries and the entries that it may deal
    // are then worked out once.
    void BeginRefill() {
        m_isInRefill = true;
        m_refillEntries = nullptr;
        m_refillValidSpawner = -1;
    }
    void EndRefill() {
        m_isInRefill = false;
        m_refillEntries = nullptr;
        m_refillValidSpawner = -1;
    }
    MatchGroup GetRandomAllowedMatchGroup(int tileGroup = -1);
    std::vector<TileType> GetMatchableTileTypes(SpawnType spawnType, int tileGroup, int matchAmount,
                                                bool allowGeneratableOnly = false) const;
    std::vector<TileType> GetGeneratableMatchableTileTypes(SpawnType spawnType, int tileGroup, int matchAmount) const {
        return GetMatchableTileTypes(spawnType, tileGroup, matchAmount, true);
    }
    // Before the rest of a refill is chosen, gives each entry with an on-board limit one of the null `tileTypes`.
    void AssignRandomOnScreenLimitedNewTiles(SpawnType spawnType, std::span<Cell* const> cells,
                                             std::span<Cell* const> sources,
                                             std::span<const GroupedTileType*> tileTypes, bool canGenerateMatches);
    static bool IsBasicMatchable(const Tile* tile) {
        return tile->Group() != MatchGroup::None && !tile->IsMultiColor();
    }

    // Choices that complete no match in the cell. `avoidOpportunities` also rules out, as long as anything is left,
    // what would make a move ready; `checkInsideFrames` sees a framed tile's colour in place of its frame's.
    const GroupedTileType& GetNonMatchingTileType(const Cell* cell, bool avoidOpportunities, bool checkInsideFrames,
                                                  SpawnType spawnType, const Cell* source = nullptr,
                                                  std::span<const TileType> invalidTypes = {});
    MatchGroup GetNonMatchingAllowedMatchGroup(const Cell* cell, bool avoidOpportunities, bool checkInsideFrames,
                                               SpawnType spawnType);
    EntryList GetNonMatchingInitialTileTypes(const Cell* cell, bool avoidOpportunities, bool checkInsideFrames) const;
    void GetNonMatchingInitialTileTypes(const Cell* cell, bool avoidOpportunities, bool checkInsideFrames,
                                        EntryList& entries) const;
    // Out of the colours that the level deals, or of the given ones.
    std::vector<MatchGroup> GetNonMatchingGroups(const Cell* cell, bool avoidOpportunities) const;
    std::vector<MatchGroup> GetNonMatchingGroups(const Cell* cell, bool avoidOpportunities,
                                                 std::span<const MatchGroup> groupsToCheck) const;
    bool IsNonMatchingGroup(const Cell* cell, MatchGroup group) const;
    bool IsNonMatchingTileType(const Cell* cell, TileType type) const;

private:
    // A level's own copy of its groups, with the lists of entries that the choices run over.
    struct WorkingGroups {
        std::vector<RandomTileGroup> tileGroups;
        std::vector<TileSpawnerGroup> spawnerGroups;
        std::vector<EntryList> tileGroupEntries;
        std::vector<EntryList> spawnerEntries;
        EntryList distinctEntries;
    };

    struct WeightedEntry {
        const AllowedNewTile* entry;
        std::int64_t weight;
    };

    const Layer* FindLayer(LayerType type) const;
    const Tile* TileOf(const AllowedNewTile* entry) const { return GetTile(entry->runtimeGroupedTile.type); }
    [[noreturn]] static void FailMissingTile(TileType type);
    void RegisterDefinitions();
    const GroupedTileType& ResolveRandomMarker(const GroupedTileType& groupedTile, const Cell* cell);
    void DisposeGridObject(GridObjectInstance* object, bool notifyDispose);
    // `areDefinitions`: the configs are those of a definition of this factory, which lives as long as it does.
    void AddComponents(GridObjectInstance* object, std::span<const ComponentConfig> configs,
                       const GroupedTileType* groupedTile, const Override* overrides, bool areDefinitions);

    bool CanDeal(const AllowedNewTile& entry, SpawnType spawnType, int amount = 1) const {
        return AreCompatible(entry.spawnType, spawnType) && CanSpawnTile(entry, amount);
    }
    bool IsTileGroupOpen(int tileGroup, SpawnType spawnType) const;
    bool IsAllowedTileSource(const AllowedNewTile& entry, const Cell* source, SpawnType spawnType) const;
    const EntryList* GetRandomAllowedNewTilesForSpawner(SpawnType spawnType, int spawnerGroup);
    void GetAllValidAllowedNewTilesForSpawner(int spawnerGroup, SpawnType spawnType, EntryList& entries);
    int GetObjectiveBoost();
    const GroupedTileType& Deal(const AllowedNewTile* entry);
    const AllowedNewTile* GetRandomWithProbabilities(const EntryList& entries);
    MatchGroup GetRandomBasicGroup(EntryList entries);

    void CollectDealable(const EntryList& allowed, SpawnType spawnType, EntryList& entries) const;
    void RemoveMatching(EntryList& entries, const Cell* cell, bool avoidOpportunities, bool checkInsideFrames) const;

    Gamelogic& m_gamelogic;
    Grid& m_grid;
    GameRandom& m_random;
    ComponentFactory m_componentFactory;

    std::vector<std::optional<Tile>> m_tiles;  // By type number.
    std::vector<std::optional<Layer>> m_layers;
    std::optional<Tile> m_placeholderTile;

    std::span<const RandomTileGroup> m_originalTileGroups;
    std::span<const TileSpawnerGroup> m_originalSpawnerGroups;
    std::deque<WorkingGroups> m_groupGenerations;  // Earlier ones are kept for whoever still holds their chains.
    WorkingGroups* m_groups = nullptr;
    bool m_readsFreeCells = false;
    std::vector<TileType> m_objectiveTileTypes;

    // Kept between refills to spare an allocation for every tile.
    EntryList m_candidates;
    std::vector<WeightedEntry> m_weightedEntries;
    // What m_weightedEntries were worked out from, while a refill may choose from them again; null when it may not.
    const EntryList* m_refillEntries = nullptr;
    SpawnType m_refillSpawnType{};
    // The entries that a spawner may deal, while a refill may deal from them again; -1 when it may not.
    EntryList m_refillValidEntries;
    int m_refillValidSpawner = -1;
    SpawnType m_refillValidSpawnType{};
    bool m_isInRefill = false;
    std::vector<AllowedRandomTileGroup> m_spawnerChoices;
    // The settings of each component of a definition, by its config, for objects that no cell overrides.
    std::unordered_map<const ComponentConfig*, PrimitiveHashtable> m_definedSettings;

    Arena<TileInstance> m_tileInstances;
    Arena<LayerInstance> m_layerInstances;
    std::vector<std::unique_ptr<GridObjectModifier>> m_modifiers;
};

}  // namespace quillby::rules
