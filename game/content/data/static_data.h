#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "shared/config/board/game_version.h"
#include "shared/config/static_configuration.h"

namespace quillby {
struct LevelConfiguration;
}

namespace quillby::game {

class FixerData;
class LayerData;
class LuckData;
class PowerUpData;
class PreGameBoosterData;
class TileData;
class ValidationReport;

// The rules of the board together with how each element looks. The builder derives it from config/rules.json.
class StaticData : public Asset {
public:
    static void Describe(Fields<StaticData>& fields);

    StaticConfiguration GetConfiguration() const;
    std::vector<TileObjectConfig> GetTileConfigs() const;

    // Each gives null when there is none.
    Ref<TileData> GetTileData(TileType type) const;
    Ref<LayerData> GetLayerData(LayerType type) const;
    Ref<game::PowerUpData> PowerUpData(PowerUpType type) const;
    Ref<game::PreGameBoosterData> PreGameBoosterData(std::string_view id) const;

    // The oldest client that can play it. Throws for a tile or layer type that has no data.
    GameVersion GetRequiredVersionForLevel(const LevelConfiguration& level) const;

    int ValidationStepCount() const;
    void Validate(ValidationReport& report) const;

    int revision = 0;
    std::vector<Ref<TileData>> tileData;
    std::vector<Ref<LayerData>> layerData;
    std::vector<MatchConfig> matchConfig;
    std::vector<MatchScoreMultiplierConfig> matchScoreMultipliers;
    std::vector<ComponentConfig> componentConfig;
    std::vector<Ref<game::PreGameBoosterData>> preGameBoosterData;
    std::vector<Ref<game::PowerUpData>> powerUpData;
    Scoring scoring;
    int movesFromRefill = 0;
    bool useBoosterCombos = false;
    std::vector<std::string> nonRewardPreGameBoosters;
    std::vector<Ref<FixerData>> fixerData;
    std::vector<Ref<LuckData>> luckConfigs;
};

}  // namespace quillby::game
