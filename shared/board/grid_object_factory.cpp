/*
 * Builds tile and layer definitions from the static configuration, makes the instances that stand
 * on the board and takes them out of use again. The constructor sets up the working groups, then
 * the tile limits, then the definitions, which later calls look up by type number. Making an
 * object goes from its definition to a new arena instance, the link between the two and finally
 * its components. A placeholder takes the same path in two halves, with its kind chosen in
 * between. Disposal empties an object and resets its id.
 */
#include "shared/board/grid_object_factory.h"

#include <algorithm>

#include "shared/board/grid.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

using DebugUtil::AssertTrue;

// Puts a definition into a table that is indexed by type number.
template <class Definition, class Config>
void Register(std::vector<std::optional<Definition>>& table, const Config& config) {
    const auto index = static_cast<std::size_t>(config.type);
    AssertTrue(index < static_cast<std::size_t>(TileType::MaxValue), "Definition of an unknown type: {}", config.type);
    // Grows the table just far enough: type 7 put into an empty table makes 8 slots, of which 0 to
    // 6 stay empty and read as unknown types. Growing can move the definitions, so no pointer to
    // one may be taken until registration is over.
    if (index >= table.size()) table.resize(index + 1);
    // A second config for the same type replaces the definition made from the first.
    table[index].emplace(config.type, config);
}

// The definition's settings. A cell's override can replace them, the last one for a key deciding, but cannot add
// any; a last one without a value keeps the definition's.
PrimitiveHashtable ResolveSettings(const ComponentConfig& config, const Override* overrides) {
    PrimitiveHashtable settings;
    for (const auto& [key, value] : config.config) {
        const OverrideField* last = nullptr;
        if (overrides) {
            for (const OverrideField& field : overrides->fields) {
                // No break here, because a later field must win. If the definition says 3 and the
                // fields for the key say 5 and then nothing, the empty one is the last and the
                // result is 3, not 5.
                if (field.componentType == config.type && field.name == key) last = &field;
            }
        }
        settings.SetString(key, last && !last->value.empty() ? last->value : value);
    }
    return settings;
}

}  // namespace

GridObjectFactory::GridObjectFactory(Gamelogic& gamelogic, Grid& grid, std::span<const RandomTileGroup> tileGroups,
                                     std::span<const TileSpawnerGroup> spawnerGroups)
    : m_gamelogic(gamelogic),
      m_grid(grid),
      m_random(gamelogic.Random()),
      m_componentFactory(gamelogic.StaticConfiguration().components),
      m_originalTileGroups(tileGroups),
      m_originalSpawnerGroups(spawnerGroups) {
    // Has to come first: TileGroups() reads through m_groups, which is null until the working
    // groups are built.
    InitTileAndSpawnerGroups(false);
    for (const RandomTileGroup& group : TileGroups()) {
        for (const AllowedNewTile& entry : group.tiles) {
            gamelogic.GridControl().InitAllowedTileLimit(entry.runtimeGroupedTile, entry.totalLimit, entry.onGridLimit);
        }
    }
    RegisterDefinitions();
}

void GridObjectFactory::RegisterDefinitions() {
    const StaticConfiguration& configuration = m_gamelogic.StaticConfiguration();
    for (const TileObjectConfig& config : configuration.tiles) {
        if (config.type == TileType::Placeholder) {
            // Kept apart from m_tiles, so that CreateTile fails its check for this type instead of
            // making a placeholder with no kind to come.
            m_placeholderTile.emplace(config.type, config);
        } else {
            Register(m_tiles, config);
        }
    }
    for (const LayerObjectConfig& config : configuration.layers) Register(m_layers, config);
}

void GridObjectFactory::FailMissingTile(TileType type) {
    DebugUtil::Fail("Trying to get missing tile type: {}", type);
}

const Layer* GridObjectFactory::FindLayer(LayerType type) const {
    // A negative type would turn into a huge index here, fail the bounds check and count as
    // unknown.
    const auto index = static_cast<std::size_t>(type);
    return index < m_layers.size() && m_layers[index] ? &*m_layers[index] : nullptr;
}

const TileObjectConfig& GridObjectFactory::GetTileConfig(TileType type) const {
    // Unlike GetTile, this also answers for Placeholder. If the configuration has none, the lookup
    // falls through to FindTile, gets null and fails the check below.
    const Tile* tile = type == TileType::Placeholder && m_placeholderTile ? &*m_placeholderTile : FindTile(type);
    AssertTrue(tile, "Trying to get missing tile config: {}", type);
    return tile->Config();
}

const LayerObjectConfig& GridObjectFactory::GetLayerConfig(LayerType type) const {
    const Layer* layer = FindLayer(type);
    AssertTrue(layer, "Trying to get missing layer config: {}", type);
    return layer->Config();
}

TileInstance* GridObjectFactory::CreateTile(const GroupedTileType& groupedTile, const Override* componentOverrides) {
    return CreateTile(groupedTile, true, componentOverrides);
}

TileInstance* GridObjectFactory::CreateTile(TileType type, const Override* componentOverrides) {
    return CreateTile(GroupedTileType(type), componentOverrides);
}

TileInstance* GridObjectFactory::CreateTile(const GroupedTileType& groupedTile, bool assignId,
                                            const Override* componentOverrides) {
    // The random marker has no definition to build from. It is swapped for a dealt chain, which
    // comes back through this method once as an ordinary type.
    if (groupedTile.type == TileType::MatchableRandom) return CreateRandomTile();
    const Tile* definition = FindTile(groupedTile.type);
    AssertTrue(definition, "Tile config missing for: {}", groupedTile.type);

    TileInstance* tile = m_tileInstances.New();
    // Without assignId no number is drawn from the level's id sequence, so the caller has to give
    // the tile an id if it needs one.
    if (assignId) tile->SetId(m_gamelogic.NewId());
    tile->SetTile(&m_gamelogic, definition, &groupedTile);
    AddComponents(tile, definition->Config().components, &groupedTile, componentOverrides, true);
    return tile;
}

TileInstance* GridObjectFactory::CreateRandomTile() {
    // The reference is to the working entry's own chain, not to a local, so it stays good through
    // CreateTile. Init is the spawn type that needs no source cell.
    const GroupedTileType& chain = GetRandomNewTileType(SpawnType::Init);
    // A group that deals the marker itself would never come to an end.
    AssertTrue(chain.type != TileType::None && chain.type != TileType::MatchableRandom,
               "Could not pick any random tile");
    return CreateTile(chain, nullptr);
}

LayerInstance* GridObjectFactory::CreateLayer(LayerType type, const Override* componentOverrides) {
    const Layer* definition = FindLayer(type);
    AssertTrue(definition, "Layer config missing for: {}", type);

    LayerInstance* layer = m_layerInstances.New();
    layer->SetId(m_gamelogic.NewId());
    layer->SetLayer(&m_gamelogic, definition);
    AddComponents(layer, definition->Config().components, nullptr, componentOverrides, true);
    return layer;
}

TileInstance* GridObjectFactory::CreatePlaceholderTile() {
    AssertTrue(m_placeholderTile.has_value(), "Tile config missing for: {}", TileType::Placeholder);
    TileInstance* tile = m_tileInstances.New();
    tile->SetId(m_gamelogic.NewId());
    // No chain and no components yet: both depend on the kind, which FinalizePlaceholderTile
    // settles.
    tile->SetTile(&m_gamelogic, &*m_placeholderTile);
    return tile;
}

// Turns the placeholder into a real tile in place. It is the same instance with the same id, so
// whoever tracked it while it fell still has the right object.
void GridObjectFactory::FinalizePlaceholderTile(TileInstance* placeholder, const GroupedTileType& groupedTile) {
    const GroupedTileType& chain = ResolveRandomMarker(groupedTile, placeholder->Cell());
    const Tile* definition = GetTile(chain.type);
    placeholder->SetTile(&m_gamelogic, definition, &chain);
    if (definition->CanChangeGroup()) {
        // A chain that names no colour gets a random one from those allowed in the tile's own
        // group. This draws from the level's generator, so it must stay after the draw that
        // resolved the marker.
        placeholder->SetGroup(chain.group != MatchGroup::None ? chain.group
                                                              : GetRandomAllowedMatchGroup(placeholder->TileGroup()));
    }
    placeholder->SetHitPoints(chain.hp);
    // Comes last, so that the components start on a tile that already has its final definition,
    // colour and hit points.
    AddComponents(placeholder, definition->Config().components, &chain, nullptr, true);
}

// For an ordinary type the result is the argument itself, so the caller's chain must outlive the
// use of the returned reference.
const GroupedTileType& GridObjectFactory::ResolveRandomMarker(const GroupedTileType& groupedTile, const Cell* cell) {
    if (groupedTile.type == TileType::MatchableRandomNonMatching) {
        const GroupedTileType& chain = GetNonMatchingTileType(cell, false, false, SpawnType::Init);
        // When no entry avoids a match, a tile that may complete one is taken instead of leaving
        // the cell without a choice.
        return chain.type != TileType::None ? chain : GetRandomNewTileType(SpawnType::Init);
    }
    return groupedTile.type == TileType::MatchableRandom ? GetRandomNewTileType(SpawnType::Init) : groupedTile;
}

void GridObjectFactory::InitializeComponents(GridObjectInstance* object, std::span<const ComponentConfig> configs,
                                             const GroupedTileType* groupedTile, const Override* overrides) {
    // These configs belong to the caller and may not live as long as the factory, so their
    // settings are resolved anew on each call.
    AddComponents(object, configs, groupedTile, overrides, false);
}

// The settings of a definition's component, which no cell overrides, are read once for all of its objects.
void GridObjectFactory::AddComponents(GridObjectInstance* object, std::span<const ComponentConfig> configs,
                                      const GroupedTileType* groupedTile, const Override* overrides,
                                      bool areDefinitions) {
    for (const ComponentConfig& config : configs) {
        GameComponent* component = m_componentFactory.New(config.type);
        // A component whose config has no settings gets no SetInstanceConfig call, even if a cell
        // overrides it, since an override cannot add keys.
        if (!config.config.empty()) {
            const bool isOverridden =
                overrides && std::ranges::any_of(overrides->fields, [&](const OverrideField& field) {
                    return field.componentType == config.type;
                });
            // The cache is keyed by the config's address. A caller's config could be freed and
            // another placed at the same address, which would then get the wrong settings, and
            // overridden settings are good for one object alone.
            if (isOverridden || !areDefinitions) {
                component->SetInstanceConfig(m_gamelogic.CoreConfiguration(), ResolveSettings(config, overrides));
            } else {
                auto [settings, isNew] = m_definedSettings.try_emplace(&config);
                if (isNew) settings->second = ResolveSettings(config, nullptr);
                component->SetInstanceConfig(m_gamelogic.CoreConfiguration(), settings->second);
            }
        }
        object->AddComponent(component);
        if (groupedTile) component->SetGroupedTileType(*groupedTile);
        // Init runs once the component has its settings and chain and has been added to the
        // object. Components further down the list do not exist yet at this point, so the config
        // order matters to any that look for each other.
        component->Init(*object, &m_gamelogic);
    }
}

void GridObjectFactory::DisposeTile(TileInstance* tile, bool notifyDispose) {
    // The limits and the grid are told first, while the tile still has the type, chain and id by
    // which they may know it.
    m_gamelogic.GridControl().TileRemoved(tile->Type(), tile->GroupedTile());
    m_grid.TileDestroyed(tile);
    DisposeGridObject(tile, notifyDispose);
}

void GridObjectFactory::DisposeLayer(LayerInstance* layer, bool notifyDispose) {
    m_grid.LayerDestroyed(layer);
    DisposeGridObject(layer, notifyDispose);
}

void GridObjectFactory::DisposeGridObject(GridObjectInstance* object, bool notifyDispose) {
    if (notifyDispose) {
        // The report needs the object's real id, so it goes out before the id is reset below.
        m_gamelogic.GridActionHandler().GridObjectDisposed(object->Id());
        m_gamelogic.GridActionHandler().EndAction();
    }
    object->Dispose(&m_gamelogic);
    // Last, because components may still ask for the id while they are disposed. The instance
    // stays in memory, so a pointer held elsewhere sees -1 afterwards.
    object->SetId(-1);
}

}  // namespace quillby::rules
