/*
 * Gathers the tile, layer, booster, power-up, fixer and luck assets into one StaticConfiguration,
 * and answers lookups by type or id on the same lists. It also works out which client version a
 * level needs, from the versions of the tiles and layers it uses. Validation walks several of
 * these lists and reports progress step by step, with ValidationStepCount giving the total in
 * advance.
 */
#include "game/content/data/static_data.h"

#include <set>

#include "base/log.h"
#include "game/content/data/asset_lists.h"
#include "game/content/data/consumable_data.h"
#include "game/content/data/layer_data.h"
#include "game/content/data/luck_data.h"
#include "game/content/data/power_up_data.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/tile_data.h"
#include "game/content/validation_report.h"
#include "shared/config/board/level_configuration.h"

namespace quillby::game {
namespace {

// The first entry with an id wins and later ones are logged and dropped, so the order of the list
// decides which setting is used.
std::vector<LuckConfiguration> BuildLuck(const std::vector<Ref<LuckData>>& entries) {
    std::vector<LuckConfiguration> configs;
    std::set<std::string> ids;
    for (const Ref<LuckData>& entry : Present(entries)) {
        // insert gives false in second when the id was already there, so one call both tests and
        // records it.
        if (ids.insert(entry->Id()).second) {
            configs.push_back(entry->GetConfiguration());
        } else {
            Log::Error("Duplicate luck id: {}", entry->Id());
        }
    }
    return configs;
}

template <class Data, class Kind>
GameVersion VersionOf(Ref<Data> data, std::string_view what, Kind type) {
    // Stops the whole version calculation: a level with an unknown type gets an exception, not a
    // version that is too low.
    if (!data) throw std::runtime_error(fmt::format("{} type does not exist: {}", what, NameOf(type)));
    return GameVersion(data->Version());
}

template <class Data>
void ValidateAll(const std::vector<Ref<Data>>& entries, std::string_view what, ValidationReport& report,
                 const StaticData* owner) {
    for (const Ref<Data>& entry : entries) {
        // The step is reported before the null test, so an empty entry still advances the progress
        // that ValidationStepCount promised.
        report.Step(entry ? entry->Name() : "");
        if (entry) {
            entry->Validate(report);
        } else {
            report.LogError(fmt::format("Null {} data", what), owner);
        }
    }
}

}  // namespace

ASSET(StaticData);

void StaticData::Describe(Fields<StaticData>& fields) {
    FIELD(revision);
    FIELD(tileData);
    FIELD(layerData);
    FIELD(matchConfig);
    FIELD(matchScoreMultipliers);
    FIELD(componentConfig);
    FIELD(preGameBoosterData);
    FIELD(powerUpData);
    FIELD(scoring);
    FIELD(movesFromRefill);
    FIELD(useBoosterCombos);
    FIELD(nonRewardPreGameBoosters);
    FIELD(fixerData);
    FIELD(luckConfigs);
}

// Builds a new record on each call, walking the lists and logging duplicate luck ids again, so
// callers that need it often should keep the result. The designated initializers must follow the
// order in which StaticConfiguration declares its members.
StaticConfiguration StaticData::GetConfiguration() const {
    return {
        .revision = revision,
        .tiles = GetTileConfigs(),
        .layers = BuildAll(layerData, &LayerData::data),
        .matches = matchConfig,
        .components = componentConfig,
        .preGameBoosters = BuildAll(preGameBoosterData, &PreGameBoosterData::GetConfig),
        .powerUps = BuildAll(powerUpData, &PowerUpData::GetConfig),
        .fixers = BuildAll(fixerData, &FixerData::GetConfig),
        .nonRewardPreGameBoosters = nonRewardPreGameBoosters,
        .luckConfigs = BuildLuck(luckConfigs),
        .scoring = scoring,
        .movesFromRefill = movesFromRefill,
        .useBoosterCombos = useBoosterCombos,
    };
}

std::vector<TileObjectConfig> StaticData::GetTileConfigs() const {
    return BuildAll(tileData, &TileData::data);
}

Ref<TileData> StaticData::GetTileData(TileType type) const {
    return FindAsset(tileData, [](const TileData& tile) { return tile.data.type; }, type);
}

Ref<LayerData> StaticData::GetLayerData(LayerType type) const {
    return FindAsset(layerData, [](const LayerData& layer) { return layer.data.type; }, type);
}

Ref<PowerUpData> StaticData::PowerUpData(PowerUpType type) const {
    // Inside this method PowerUpData also names the method itself, but a name before :: is looked
    // up without regard to functions, so this means the class. The header needs the game:: prefix
    // for the same clash.
    return FindAsset(powerUpData, &PowerUpData::Type, type);
}

Ref<PreGameBoosterData> StaticData::PreGameBoosterData(std::string_view id) const {
    return FindAsset(preGameBoosterData, &PreGameBoosterData::Id, id);
}

GameVersion StaticData::GetRequiredVersionForLevel(const LevelConfiguration& level) const {
    GameVersion required(0, 13, 0);
    for (const CompositeGroupedTileType& stack : level.tileTypes) {
        for (const GroupedTileType& tile : stack.tiles) {
            // None marks no tile, and looking it up could throw for want of data.
            if (tile.type == TileType::None) continue;
            required = std::max(required, VersionOf(GetTileData(tile.type), "Tile", tile.type));
        }
    }
    for (const LayerType type : level.layerTypes) {
        if (type != LayerType::None) required = std::max(required, VersionOf(GetLayerData(type), "Layer", type));
    }
    return required;
}

// Must cover the same lists as Validate; a list added to one has to be added to the other, or
// progress and total drift apart.
int StaticData::ValidationStepCount() const {
    return static_cast<int>(tileData.size() + layerData.size() + preGameBoosterData.size() + fixerData.size());
}

void StaticData::Validate(ValidationReport& report) const {
    ValidateAll(tileData, "tile", report, this);
    ValidateAll(layerData, "layer", report, this);
    ValidateAll(preGameBoosterData, "pre-game booster", report, this);
    for (const Ref<FixerData>& fixer : Present(fixerData)) report.Step(fixer->Name());
}

}  // namespace quillby::game
