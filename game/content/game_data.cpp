/*
 * Answers questions about the game's configuration, from the player's loaded master configuration
 * or else from the built-in data assets. `Get` loads the asset once and marks it as playing, and
 * that mark is what lets the getters turn to `Player`. Parts of the master configuration are
 * handed out as pointers that share its ownership, while most built-in answers are built anew on
 * request. The `Describe` functions list the fields of the asset and its nested records, and two
 * helpers at the end shorten level paths.
 */
#include "game/content/game_data.h"

#include "base/text.h"
#include "game/backend/player.h"
#include "game/content/data/asset_lists.h"
#include "game/content/data/catalogs.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/level_ab_test_data.h"
#include "game/content/data/luck_data.h"
#include "game/content/data/static_data.h"
#include "game/content/data/tobbin_data.h"

namespace quillby {

// The lessons, the map's view and the story's are complete only in their rooms, where their fields' types are
// made.
extern template const Type& TypeOf<engine::Ref<game::FTUEData>>();
extern template const Type& TypeOf<engine::Ref<game::MapView>>();
extern template const Type& TypeOf<engine::Ref<game::QuestHotspot>>();
extern template const Type& TypeOf<engine::Ref<game::QuestListView>>();

namespace game {

ASSET(GameData);

void GameData::VantorRules::Describe(Fields<VantorRules>& fields) {
    FIELD(progression);
    FIELD(economy);
    FIELD(client);
    FIELD(chapter);
    FIELD(levels);
    FIELD(shop);
    FIELD(assetBundles);
    FIELD(experimentVariant);
}

void GameData::ExcelImporterSettings::Describe(Fields<ExcelImporterSettings>& fields) {
    FIELD(maxChapterNumber);
    FIELD(maxSecretReportNumber);
    FIELD(currentReleaseMaxChapter);
    FIELD(currentReleaseMaxSecretReport);
}

void GameData::LevelPoolGenerationConfig::Describe(Fields<LevelPoolGenerationConfig>& fields) {
    FIELD(sagaLevelsToSkip);
}

// A new field of the asset has to be listed here as well as declared in the class. `m_isPlaying`
// is left out because `Get` sets it at run time.
void GameData::Describe(Fields<GameData>& fields) {
    FIELD(version);
    FIELD(serverVersion);
    FIELD(vantorRulesDev);
    FIELD(vantorRulesStaging);
    FIELD(vantorRulesProduction);
    FIELD(vantorLevelAssetTagId);
    FIELD(vantorClientAssetTagId);
    FIELD(vantorChapterAssetTagId);
    FIELD(levelABTestData);
    FIELD(allowUploadToProduction);
    FIELD(excelImporter);
    FIELD(forceUpdateVersion);
    FIELD(economyConfig);
    FIELD(progressionConfig);
    FIELD(levelPoolGenerationConfig);
    FIELD(staticConfig);
    FIELD(clientConfig);
    FIELD(ftueData);
    FIELD(collectionItemTemplates);
    FIELD(eventTypes);
    FIELD(tobbinConfigs);
    FIELD(analyzerCoreConfig);
    FIELD(collectionItemPlaceholderIcon);
    FIELD(coverIcon);
    FIELD(evidenceVisualsPlaceholderImage);
    FIELD(locationPlaceholderBackground);
    FIELD(mapViewTemplate);
    FIELD(evidenceHotspotTemplate);
    FIELD(labeledEvidenceHotspotTemplate);
    FIELD(questTargetViewValidationQuestListView);
    // From this second set, `useVariant` can pick `economyConfig_20` and `staticConfig_20`. The
    // getters for the client and progression configurations read the first set only.
    FIELD(vantorRulesDev_20);
    FIELD(vantorRulesStaging_20);
    FIELD(vantorRulesProduction_20);
    FIELD(vantorLevelAssetTagId_20);
    FIELD(vantorClientAssetTagId_20);
    FIELD(vantorChapterAssetTagId_20);
    FIELD(levelABTestData_20);
    FIELD(economyConfig_20);
    FIELD(progressionConfig_20);
    FIELD(levelPoolGenerationConfig_20);
    FIELD(staticConfig_20);
    FIELD(clientConfig_20);
}

// Loads on the first call and keeps the asset in a static reference. If loading throws, the
// reference stays empty and the next call tries again.
Ref<GameData> GameData::Get() {
    if (!s_instance) {
        s_instance = Assets::Require<GameData>("GameData");
        s_instance->m_isPlaying = true;
    }
    return s_instance;
}

// Null for an asset that was not reached through `Get`, even when a player exists, so such an
// asset answers from its own data.
std::shared_ptr<const MasterConfiguration> GameData::GetMasterConfiguration() const {
    const Ref<Player> player = m_isPlaying ? Player::Instance() : nullptr;
    return player ? player->MasterConfiguration() : nullptr;
}

// While playing, a missing player gives null and not the built-in data. A player without a master
// configuration does fall through to the built-in data.
std::shared_ptr<const ClientConfiguration> GameData::GetClientConfiguration() const {
    if (m_isPlaying && !Player::Instance()) return nullptr;
    // The pointer leads to the member but counts as an owner of the whole master configuration. A
    // caller can therefore keep it after the player has let go of that configuration.
    if (const auto master = GetMasterConfiguration()) return {master, &master->clientConfig};
    return clientConfig->BuildConfig();
}

// `useVariant` has no effect once a master configuration is loaded. Without one, each call builds
// a new object, so keep the result when it is needed repeatedly, and do not compare pointers to
// detect a change.
std::shared_ptr<const EconomyConfiguration> GameData::GetEconomyConfiguration(bool useVariant) const {
    if (const auto master = GetMasterConfiguration()) return {master, &master->economyConfig};
    return std::make_shared<EconomyConfiguration>((useVariant ? economyConfig_20 : economyConfig)->BuildConfig());
}

std::shared_ptr<const ProgressionConfiguration> GameData::GetProgressionConfig() const {
    if (const auto master = GetMasterConfiguration()) return {master, &master->progressionConfig};
    return std::make_shared<ProgressionConfiguration>(progressionConfig->BuildConfig());
}

std::shared_ptr<const StaticConfiguration> GameData::GetStaticConfiguration(bool useVariant) const {
    if (const auto master = GetMasterConfiguration()) return {master, &master->staticConfig};
    return GetBundledStaticConfiguration(useVariant);
}

// Bypasses the master configuration even while playing, for callers that need the built-in values
// themselves.
std::shared_ptr<const StaticConfiguration> GameData::GetBundledStaticConfiguration(bool useVariant) const {
    return std::make_shared<StaticConfiguration>((useVariant ? staticConfig_20 : staticConfig)->GetConfiguration());
}

// Looks in one source only: an id missing from the master configuration gives null without a
// second search in the assets. The level editor goes straight to the assets.
std::shared_ptr<const LuckConfiguration> GameData::GetTournamentLuckConfiguration(std::string_view id,
                                                                                  bool isLevelEditor) const {
    if (id.empty()) id = "tournamentDefault";
    const LuckConfiguration* luck = nullptr;
    if (const auto master = isLevelEditor ? nullptr : GetMasterConfiguration()) {
        luck = master->GetLuckConfiguration(MasterConfiguration::LevelType::Tournament, id);
    } else {
        // Both sides are lowered, so the default id is compared as "tournamentdefault". The lookup
        // in the master configuration gets the id with its case unchanged.
        const auto lowerCaseId = [](const LuckData& data) { return ToLower(data.Id()); };
        if (const auto data = FindAsset(staticConfig->luckConfigs, lowerCaseId, ToLower(id))) {
            luck = &data->GetConfiguration();
        }
    }
    return luck ? std::make_shared<LuckConfiguration>(*luck) : nullptr;
}

// A non-empty list from the player replaces the built-in one as a whole. If the player has two
// entries and the asset five, index 3 throws and does not reach the asset.
rules::TobbinBehaviourConfig GameData::GetTobbinConfiguration(int index) const {
    const Ref<Player> player = m_isPlaying ? Player::Instance() : nullptr;
    if (player && !player->TobbinConfigurations().empty()) return player->TobbinConfigurations().at(index);
    return tobbinConfigs.at(index)->data;
}

// Having no client configuration counts as legacy.
bool GameData::IsLegacy() const {
    const auto client = GetClientConfiguration();
    return !client || client->legacyGameplay;
}

// The prefix is matched with its case and its final slash: "Assets/GameData/Levels/a.json" gives
// "Levels/a.json". The bare prefix gives an empty string, which differs from nothing.
std::optional<std::string> GameDataUtil::ExtractLevelPath(std::string_view path) {
    if (!path.starts_with(GameData::LEVELS_PARENT_PATH)) return std::nullopt;
    return std::string(path.substr(GameData::LEVELS_PARENT_PATH.size()));
}

// A path that was already shortened, such as "Levels/a.json", comes back as it is.
std::string GameDataUtil::TryExtractLevelPath(std::string_view path) {
    return ExtractLevelPath(path).value_or(std::string(path));
}

}  // namespace game
}  // namespace quillby
