// Loads the data assets and the story's bundles as the game would, and has them build the master configuration and
// each chapter's file. Chapter N is the bundle "caseN", and its secret report, if it has one, "secretsN".

#include <algorithm>

#include "base/archive.h"
#include "base/crypto.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/chapter_configuration_loader.h"
#include "game/content/data/asset_lists.h"
#include "game/content/data/configuration_data.h"
#include "game/content/story/content_bundle.h"
#include "game/content/story/location_data.h"
#include "game/content/story/story_data.h"
#include "game/tutorial/ftue_data.h"
#include "game/tutorial/ftue_tutorial.h"
#include "shared/config/levels/level_id.h"
#include "tools/pack/game/served.h"
#include "tools/pack/game/story_check.h"

namespace quillby::pack {
namespace {

using namespace game;

constexpr char CONFIGURATION_GROUP[] = "configuration";
constexpr char STAR_SYSTEM_PROGRESSION[] = "ProgressionDataStarSystem";

class MasterBuilder {
public:
    explicit MasterBuilder(ContentBuild& build) : m_build(build) {
        // The check at the end of the build reports these, with their places.
        Service<AssetStore>().SetErrorHandler([](uint32_t, std::string_view, std::string_view) {});
        for (const auto& [group, entries] : build.BuiltInGroups()) AssetBundle::FromEntries(group, entries);
    }

    void Run() {
        const Json gameData = m_build.EditAsset(CONFIGURATION_GROUP, "GameData", "GameData");
        m_master.version = gameData.At("version").AsString();
        m_master.forceUpdateVersion = gameData.At("forceUpdateVersion").AsString();
        m_master.economyConfig = Assets::Require<EconomyData>("EconomyData")->BuildConfig();
        m_master.staticConfig =
            FromJson<StaticConfiguration>(Assets::Require<TextAsset>("StaticConfiguration_2.0")->Text());
        AddClientConfiguration();
        AddStory();
        Publish(m_master, "MasterConfiguration", "appConfig.json");
        if (const Ref<ProgressionData> stars = Assets::Load<ProgressionData>(STAR_SYSTEM_PROGRESSION)) {
            AddStarSystem(*stars);
        }
    }

private:
    void Publish(const MasterConfiguration& master, const std::string& name, const std::string& servedFile) {
        const std::string json = ToJson(master, {.omitDefaults = true});
        m_build.AddText(CONFIGURATION_GROUP, name, json);
        m_build.AddText(CONFIGURATION_GROUP, name + "Hash", ToHex(Md5(json)));
        m_build.WriteOutput("Served/" + servedFile, json);
    }

    // The same story and saga, with quests opened by the stars that levels earn. A player may play ahead of the
    // story, so the saga must have levels to spare.
    void AddStarSystem(const ProgressionData& stars) {
        const ProgressionConfiguration rules = stars.BuildConfig();
        MasterConfiguration starSystem = m_master;
        starSystem.progressionConfig.useStarSystem = rules.useStarSystem;
        starSystem.progressionConfig.starSystemMaxLevel = rules.starSystemMaxLevel;
        if (m_storyLength >= m_sagaLength) {
            m_build.Error(fmt::format("The star system leaves no level to play ahead: the story takes {} of the {}",
                                      m_storyLength, m_sagaLength));
        }
        starSystem.progressionConfig.levelCounts = {{LevelPackOrderId::Saga, m_sagaLength}};
        Publish(starSystem, "MasterConfigurationStarSystem", "appConfigStarSystem.json");
    }

    void AddClientConfiguration() {
        const Ref<ClientData> client = Assets::Require<ClientData>("ClientData");
        const Ref<FTUEData> tutorials = Assets::Load<FTUEData>("FTUEData");
        for (const FTUEConfig& config : tutorials ? tutorials->Configs() : std::vector<FTUEConfig>()) {
            FTUETrigger& trigger = client->data->ftueTriggers.emplace_back(config.trigger);
            if (config.tutorial) trigger.tutorial = config.tutorial->BuildConfig();
        }
        m_master.clientConfig = *client->BuildConfig();
    }

    void AddStory() {
        const Ref<ProgressionData> data = Assets::Require<ProgressionData>("ProgressionData");
        ProgressionConfiguration& story = m_master.progressionConfig = data->BuildConfig();
        story.chapterOrder = data->ChapterOrder();
        const auto levelCount = static_cast<int>(ListFiles(m_build.Source("levels/saga"), ".json").size());
        story.levelCounts = {{LevelPackOrderId::Saga, levelCount}};

        std::vector<ChapterConfiguration> leanChapters;
        std::vector<ZipEntry> archive;
        int storyLength = 0;
        for (const int id : story.chapterOrder) {
            const ChapterConfiguration chapter = BuildChapter(id);
            const ZipEntry file = {fmt::format("chapter{}.json", id), ToJson(chapter)};
            leanChapters.push_back(chapter.CreateLeanConfig());
            archive.push_back({fmt::format("chapter{}_lean.json", id), ToJson(leanChapters.back())});
            archive.push_back(file);
            Serve(m_build, file.name, file.bytes);
            m_master.chapterConfigHashes.push_back({file.name, ToHex(Md5(file.bytes))});
            storyLength += chapter.chapter.endProgress;
        }
        m_storyLength = storyLength;
        m_sagaLength = levelCount;
        if (storyLength > levelCount) {
            m_build.Error(fmt::format("The story takes {} levels, and there are {}", storyLength, levelCount));
        }
        // Played the classic way, the saga ends where the story does; the levels to spare are the star system's.
        story.levelCounts = {{LevelPackOrderId::Saga, std::min(storyLength, levelCount)}};
        m_build.WriteOutput(ChapterConfigurationLoader::BUNDLED_ARCHIVE, WriteZip(archive));
        m_master.ApplyChapterConfigurations(leanChapters);
    }

    ChapterConfiguration BuildChapter(int id) {
        const std::string caseBundle = fmt::format("case{}", id);
        const std::string secretsBundle = fmt::format("secrets{}", id);
        const Ref<ChapterData> chapter = OpenRoot<ChapterContentBundle>(caseBundle)->ChapterData();
        if (!chapter || chapter->Id() != id)
            throw std::runtime_error(fmt::format("{} lacks chapter {}", caseBundle, id));
        const Ref<SecretReportData> report =
            m_build.Bundles().contains(secretsBundle)
                ? OpenRoot<SecretReportContentBundle>(secretsBundle)->SecretReportData()
                : nullptr;

        ChapterConfiguration config = chapter->BuildChapterConfig(report, m_master.clientConfig.ftueStepIndices);
        config.chapter.requiredBundles = WithDependencies(m_build.Bundles(), caseBundle);
        if (const auto fault = CheckQuestOrder(config.chapter, false, caseBundle)) m_build.Error(*fault);
        if (report) {
            config.secretReport->requiredBundles = WithDependencies(m_build.Bundles(), secretsBundle);
            CheckReport(*config.secretReport, secretsBundle);
        }
        return config;
    }

    void CheckReport(const SecretReport& report, const std::string& bundle) {
        if (const auto fault = CheckQuestOrder(report, true, bundle)) m_build.Error(*fault);
        const auto quests = report.Quests();
        // A secret is paid for on the trail of its level popup; a dig's popup has none, and would come back after
        // every close for as long as the player could pay.
        for (const Quest& quest : quests) {
            if (quest.type == QuestType::SecretsDig && !quest.RewardItems().empty())
                m_build.Error(fmt::format("{}: quest {} is a dig, and no popup pays for a dig", bundle, quest.id));
        }
        // A collection counts as collected with every item but its last found, and a week that ends on a collected
        // last collection closes the report. So the report's last item has to be the one its key quest reveals.
        const auto key = std::ranges::find(quests, QuestType::SecretsKey, &Quest::type);
        const auto collections = report.Collections();
        if (key == quests.end() || collections.empty()) return;
        const CollectionItem* last = collections.back().FinalItem();
        const std::span<const int> revealed = key->RewardItems();
        if (last && last->questId == key->id && std::ranges::find(revealed, last->id) != revealed.end()) return;
        m_build.Error(fmt::format("{}: the last item of collection {} is not revealed by the key quest {}", bundle,
                                  collections.back().id, key->id));
    }

    // Also puts the locations of the bundle, and of those that it needs, on the map.
    template <class Root>
    Ref<Root> OpenRoot(const std::string& name) {
        if (!m_build.Bundles().contains(name)) throw std::runtime_error("The story needs the bundle " + name);
        Ref<ContentBundle> root;
        for (const std::string& needed : WithDependencies(m_build.Bundles(), name)) {
            const auto bundle = AssetBundle::FromEntries(needed, m_build.Bundles().at(needed).entries);
            root = bundle->Load<ContentBundle>(IAssetBundleRoot::ASSET_NAME);
            if (!root) continue;
            for (const Location& location : BuildAll(root->Locations(), &LocationData::BuildConfig)) {
                m_master.progressionConfig.locations[location.id] = location;
            }
        }
        if (!root.Is<Root>())
            throw std::runtime_error(fmt::format("The root of {} is no {}", name, ClassNameOf(typeid(Root))));
        return root.As<Root>();
    }

    ContentBuild& m_build;
    const Application m_application{{.contentFolder = m_build.Output("none"), .fixedStep = 0}};
    MasterConfiguration m_master;
    int m_storyLength = 0;
    int m_sagaLength = 0;
};

}  // namespace

PACK_STEP(MasterConfiguration, Derive) {
    if (exists(build.Source("config"))) MasterBuilder(build).Run();
}

// On the server a bundle goes by its built name and the hash of its current content.
PACK_STEP(BundleConfiguration, Publish) {
    if (!exists(build.Source("config"))) return;
    AssetBundleDownloader::BundleHashMap hashes;
    for (const auto& [name, bundle] : build.Bundles()) {
        hashes[bundle.builtName] = bundle.hash;
        Serve(build, bundle.builtName + "_" + bundle.hash, bundle.bytes);
    }
    build.AddText("bundles", std::string(AssetBundleDownloader::ASSET_BUNDLE_CONFIG_RESOURCE), ToJson(hashes));
    Serve(build, AssetBundleDownloader::ASSET_BUNDLE_CONFIG_FILE_NAME, ToJson(hashes));
}

}  // namespace quillby::pack
