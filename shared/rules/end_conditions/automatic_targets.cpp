/*
 * Works out the target of an objective that leaves it to be counted, and decides whether a tile
 * type can leave its cell. The objective's type is mapped to a tile or a layer type, which selects
 * the count: objects are added up from the level file, or the running board is asked. The
 * configurations say as which type, and for how much, a placed object counts. Carpet differs,
 * because its target is the cells that are still to be covered, and only cells whose tile can be
 * removed qualify.
 */
#include <algorithm>
#include <array>

#include "shared/board/features/carpet.h"
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/end_conditions/end_condition_group.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

template <class Config, class Kind>
const Config& FindConfig(const std::vector<Config>& configs, Kind type) {
    // Searches linearly and returns a reference into the vector, so the configuration must outlive
    // its use. The assertion guards the dereference, since the end iterator refers to no element.
    const auto found = std::ranges::find(configs, type, &Config::type);
    DebugUtil::AssertTrue(found != configs.end(), "Missing definition for: {}", type);
    return *found;
}

template <class Config>
auto AliasOf(const Config& config) {
    // An alias makes one type count as another; None means that the type counts as itself.
    return config.objectiveAlias == decltype(config.type)::None ? config.type : config.objectiveAlias;
}

bool HasConveyor(const SubGrid& subGrid, Point position) {
    return std::ranges::any_of(subGrid.conveyorBelts, [position](const ConveyorBelt& belt) {
        return std::ranges::any_of(belt.flowTiles,
                                   [position](const auto& flow) { return Point{flow.x, flow.y} == position; });
    });
}

// Counts, in a level file, what there is to collect or to cover.
class LevelFileCounter {
public:
    LevelFileCounter(const LevelConfiguration& level, const StaticConfiguration& staticConfig, bool legacy)
        : m_level(level), m_staticConfig(staticConfig), m_legacy(legacy) {}

    int CountTiles(TileType type) const {
        int count = 0;
        for (const SubGrid& subGrid : m_level.subGrids) {
            for (int paletteIndex : subGrid.grid.tiles) {
                // A grid cell holds an index into the level's palette, whose entry may group
                // several tiles, and each of them is valued. An index outside the palette throws.
                for (const GroupedTileType& tile : m_level.tileTypes.at(paletteIndex).tiles)
                    count += ValueOf(tile, type);
            }
        }
        return WithSpawnedTiles(count, type);
    }

    int CountLayers(LayerType type) const {
        int count = 0;
        for (const SubGrid& subGrid : m_level.subGrids) {
            // Carpet counts the cells that lack it, other layers the pieces that are already
            // there.
            count += Carpet::IsCarpet(type) ? CountCellsToCover(subGrid, type) : CountPlacedLayers(subGrid, type);
        }
        return count;
    }

private:
    int ValueOf(const GroupedTileType& tile, TileType countedType) const {
        // None stands for no tile, so it is left out before the lookup, which insists on a
        // definition.
        if (tile.type == TileType::None) return 0;
        const TileObjectConfig& config = FindConfig(m_staticConfig.tiles, tile.type);
        if (AliasOf(config) != countedType) return 0;
        // Where hits count, a tile is worth its hit points: with hp 3 it adds 3, whatever its
        // objectiveValue. The legacy flag can only bring more tiles under this rule.
        const bool countsHits =
            config.damageIsObjectiveValue || (m_legacy && config.damageIsObjectiveValueLegacyOverride);
        return countsHits ? tile.hp : config.objectiveValue;
    }

    int WithSpawnedTiles(int count, TileType type) const {
        if (!m_level.tileGroups) return count;
        for (const RandomTileGroup& group : *m_level.tileGroups) {
            for (const AllowedNewTile& entry : group.tiles) {
                if (std::ranges::count(entry.tile.tiles, type, &GroupedTileType::type) == 0) continue;
                // An entry counts once, however often its group holds the type. The limit replaces
                // the sum so far, placed tiles included: with 4 placed, an initialMin of 2 and a
                // totalLimit of 10, the count goes from 4 to 6 to 10.
                if (entry.initialMin > 0) count += entry.initialMin;
                if (entry.totalLimit > 0) count = entry.totalLimit;
            }
        }
        return count;
    }

    std::vector<LayerType> PlacedLayers(const SubGrid& subGrid) const {
        std::vector<LayerType> layers;
        for (const LayerStack& stack : subGrid.grid.layerStacks) {
            for (int paletteIndex : stack) layers.push_back(m_level.layerTypes.at(paletteIndex));
        }
        std::erase(layers, LayerType::None);
        return layers;
    }

    int CountPlacedLayers(const SubGrid& subGrid, LayerType type) const {
        int count = 0;
        for (LayerType placed : PlacedLayers(subGrid)) {
            const LayerObjectConfig& config = FindConfig(m_staticConfig.layers, placed);
            if (AliasOf(config) == type) count += config.objectiveValue;
        }
        return count;
    }

    int CountCellsToCover(const SubGrid& subGrid, LayerType carpetType) const {
        int count = 0;
        for (int index = 0; index < Count(subGrid.grid.tiles); ++index) {
            const GroupedTileType& tile = m_level.tileTypes.at(subGrid.grid.tiles[index]).tiles.at(0);
            // The index runs along the rows from the top, while y grows upwards: in a level of 9
            // by 9, index 10 gives x = 1 and y = 9 - 1 - 1 = 7.
            const Point position{index % m_level.width, m_level.height - 1 - index / m_level.width};
            if (!Cell::TileTypeToExists(&tile, false) || HasConveyor(subGrid, position)) continue;
            if (tile.type == TileType::Reference || !EndConditionGroup::TileCanBeRemoved(m_staticConfig, tile.type))
                continue;
            // A large tile is counted once for all the cells it covers, so one of 2 by 2 adds 4.
            // Its Reference cells were skipped above and are not counted again.
            const TileObjectConfig& config = FindConfig(m_staticConfig.tiles, tile.type);
            count += config.width * config.height;
        }
        for (LayerType placed : PlacedLayers(subGrid)) {
            // Each Doubler and each piece of this carpet takes one cell off. They may lie on cells
            // that were not counted, hence the floor of 0 below.
            if (placed == LayerType::Doubler || placed == carpetType) --count;
        }
        return std::max(count, 0);
    }

    const LevelConfiguration& m_level;
    const StaticConfiguration& m_staticConfig;
    bool m_legacy;
};

}  // namespace

void EndConditionGroup::AutoCountObjectives(Gamelogic* gamelogic, const LevelConfiguration& level,
                                            const StaticConfiguration& staticConfig, Objective& objective) {
    const LevelFileCounter counter(level, staticConfig, gamelogic && gamelogic->Legacy());
    const TileType tileType = Objective::TileFromObjective(objective.type);
    const LayerType layerType = Objective::LayerFromObjective(objective.type);
    if (tileType == TileType::None) {
        // Layers are counted from the level file whatever the autoCountType says. A type that maps
        // to neither a tile nor a layer keeps the target it had.
        if (layerType != LayerType::None) objective.target = counter.CountLayers(layerType);
    } else if (objective.autoCountType == AutoCountType::LevelFile) {
        objective.target = counter.CountTiles(tileType);
    } else if (objective.autoCountType == AutoCountType::Runtime && gamelogic) {
        objective.target = gamelogic->CountGridObjectsOfObjective(objective.type, TileType::None, false);
    } else {
        objective.target = 0;
    }
}

bool EndConditionGroup::TileCanBeRemoved(const StaticConfiguration& staticConfig, TileType tileType) {
    // These take a tile away although hits do not wear it down.
    static constexpr std::array REMOVING_COMPONENTS = {
        ComponentType::ShrinkingTilePath,  ComponentType::DetonatorPhoneShrinkingTilePath,
        ComponentType::TilePathBlock,      ComponentType::Elevator,
        ComponentType::DestroyOnObjective, ComponentType::DonutBox};

    if (tileType == TileType::Empty) return true;
    const TileObjectConfig& config = FindConfig(staticConfig.tiles, tileType);
    // Either a cascading tile or a damageable one qualifies. A tile that takes zero damage from
    // hits needs one of the components above as well.
    if (config.canCascade) return true;
    if (!config.canBeDamaged) return false;
    return !config.takesZeroDamage ||
           std::ranges::any_of(REMOVING_COMPONENTS, [&](ComponentType type) { return config.HasComponent(type); });
}

}  // namespace quillby::rules
