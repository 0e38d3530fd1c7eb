#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/content/validation_report.h"
#include "game/prelude.h"
#include "shared/config/master_configuration.h"
#include "shared/rules/bot/tobbin_configuration.h"

namespace quillby::game {

class ClientData;
class CollectionItemTemplates;
class EconomyData;
class EventTypeData;
class FTUEData;
class LevelABTestData;
class ProgressionData;
class MapView;
class QuestHotspot;
class QuestListView;
class StaticData;
class TobbinData;

// The one way to the configuration. Each call answers from the player's master configuration once that is loaded, and
// from the built-in data assets before. What it hands out keeps its source alive.
//
//     const bool tapToActivate = GameData::Get()->GetClientConfiguration()->tapToActivate;
//     const Ref<TileData> crate = GameData::Get()->staticConfig->GetTileData(TileType::CascadingBox);
class GameData : public Asset {
public:
    using ValidationReport = game::ValidationReport;

    // The names of the services SDK's rules for each kind of remote content.
    struct VantorRules {
        static void Describe(Fields<VantorRules>& fields);

        // Keeps the experiment variant.
        void Clear() { *this = {.experimentVariant = experimentVariant}; }

        std::string progression;
        std::string economy;
        std::string client;
        std::string chapter;
        std::string levels;
        std::string shop;
        std::string assetBundles;
        std::string experimentVariant;
    };

    struct ExcelImporterSettings {
        static void Describe(Fields<ExcelImporterSettings>& fields);

        int maxChapterNumber = 0;
        int maxSecretReportNumber = 0;
        int currentReleaseMaxChapter = 0;
        int currentReleaseMaxSecretReport = 0;
    };

    struct LevelPoolGenerationConfig {
        static void Describe(Fields<LevelPoolGenerationConfig>& fields);

        int sagaLevelsToSkip = 0;
    };

    static constexpr std::string_view LEVELS_PARENT_PATH = "Assets/GameData/";
    static constexpr std::string_view LEVELS_PATH = "Assets/GameData/Levels";

    static void Describe(Fields<GameData>& fields);

    // Throws when the built-in content lacks it.
    static Ref<GameData> Get();

    // Null only while the application is ending.
    std::shared_ptr<const ClientConfiguration> GetClientConfiguration() const;
    // `useVariant` picks the built-in asset with the suffix `_20`.
    std::shared_ptr<const EconomyConfiguration> GetEconomyConfiguration(bool useVariant = false) const;
    std::shared_ptr<const ProgressionConfiguration> GetProgressionConfig() const;
    std::shared_ptr<const StaticConfiguration> GetStaticConfiguration(bool useVariant = false) const;
    std::shared_ptr<const StaticConfiguration> GetBundledStaticConfiguration(bool useVariant = false) const;
    // An empty id is the default. Null when there is no such entry.
    std::shared_ptr<const LuckConfiguration> GetTournamentLuckConfiguration(std::string_view id,
                                                                            bool isLevelEditor) const;
    // Throws for an index outside the list.
    rules::TobbinBehaviourConfig GetTobbinConfiguration(int index) const;
    const CoreConfiguration& GetAnalyzerCoreConfiguration() const { return analyzerCoreConfig; }
    // Null until the player has loaded one.
    std::shared_ptr<const MasterConfiguration> GetMasterConfiguration() const;
    bool IsLegacy() const;

    std::string version;
    std::string serverVersion;
    VantorRules vantorRulesDev;
    VantorRules vantorRulesStaging;
    VantorRules vantorRulesProduction;
    std::string vantorLevelAssetTagId;
    std::string vantorClientAssetTagId;
    std::string vantorChapterAssetTagId;
    Ref<LevelABTestData> levelABTestData;
    bool allowUploadToProduction = false;
    ExcelImporterSettings excelImporter;
    std::string forceUpdateVersion;
    Ref<EconomyData> economyConfig;
    Ref<ProgressionData> progressionConfig;
    LevelPoolGenerationConfig levelPoolGenerationConfig;
    Ref<StaticData> staticConfig;
    Ref<ClientData> clientConfig;
    Ref<FTUEData> ftueData;
    Ref<CollectionItemTemplates> collectionItemTemplates;
    std::vector<Ref<EventTypeData>> eventTypes;
    std::vector<Ref<TobbinData>> tobbinConfigs;
    CoreConfiguration analyzerCoreConfig;
    Ref<Sprite> collectionItemPlaceholderIcon;
    // What a piece of evidence not yet found, and a report's portrait of a case not yet solved, show in place of their
    // own picture: one picture for all of them, so that a cover tells nothing of what lies under it.
    Ref<Sprite> coverIcon;
    Ref<Sprite> evidenceVisualsPlaceholderImage;
    Ref<Texture> locationPlaceholderBackground;
    Ref<MapView> mapViewTemplate;
    Ref<QuestHotspot> evidenceHotspotTemplate;
    Ref<QuestHotspot> labeledEvidenceHotspotTemplate;
    Ref<QuestListView> questTargetViewValidationQuestListView;

    VantorRules vantorRulesDev_20;
    VantorRules vantorRulesStaging_20;
    VantorRules vantorRulesProduction_20;
    std::string vantorLevelAssetTagId_20;
    std::string vantorClientAssetTagId_20;
    std::string vantorChapterAssetTagId_20;
    Ref<LevelABTestData> levelABTestData_20;
    Ref<EconomyData> economyConfig_20;
    Ref<ProgressionData> progressionConfig_20;
    LevelPoolGenerationConfig levelPoolGenerationConfig_20;
    Ref<StaticData> staticConfig_20;
    Ref<ClientData> clientConfig_20;

private:
    static inline Ref<GameData> s_instance;

    bool m_isPlaying = false;  // It was reached through `Get`, so there is a player to ask.
};

namespace GameDataUtil {

// The part of a path below `GameData::LEVELS_PARENT_PATH`. For any other path: nothing, and the path itself.
std::optional<std::string> ExtractLevelPath(std::string_view path);
std::string TryExtractLevelPath(std::string_view path);

}  // namespace GameDataUtil

}  // namespace quillby::game
