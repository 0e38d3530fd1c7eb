/*
 * Hands out full chapter configurations and keeps each one, so that later requests share the same
 * object. A request looks among the kept ones, then in the file cache, then in the bundled
 * archive; the asynchronous path takes the same steps through callbacks. Both paths end in Store,
 * which keeps the configuration, sets the levels of its collection items and rebuilds the combined
 * tutorial triggers. The master configuration is held weakly, and once it is gone those last two
 * steps do nothing.
 */
#include "game/content/chapter_configuration_loader.h"

#include "base/log.h"
#include "framework/data/json_processor.h"
#include "game/content/file_cache.h"
#include "shared/config/lookup.h"

namespace quillby::game {
namespace {

using ConfigPointer = std::shared_ptr<ChapterConfiguration>;

std::optional<std::string> ReadBundledConfig(int chapterId) {
    std::optional<std::string> json = FileCache::LoadTextFileFromAppAssetsZip(
        ChapterConfigurationLoader::BUNDLED_ARCHIVE, fmt::format("chapter{}.json", chapterId));
    if (json) {
        Log::Info("Loading chapter config (bundled): {}", chapterId);
    } else {
        Log::Error("Could not load bundled chapter config: {}", chapterId);
    }
    return json;
}

// The levels of everything that the order puts before `id`.
template <class Content>
int LevelsBefore(int id, const std::vector<int>& order, const std::vector<Content>& contents) {
    // With the order 3, 1, 2 and end progress 10 for id 3 and 15 for id 1, id 2 gives 25 and id 3
    // gives 0. An ordered id without content adds nothing, and an id that is not in the order gets
    // the sum of them all.
    int levels = 0;
    for (const int earlierId : order) {
        if (earlierId == id) break;
        if (const Content* earlier = FindBy(contents, &Content::id, earlierId)) levels += earlier->endProgress;
    }
    return levels;
}

// Starting at 25, a quest with a level count of 3 and 2 subtasks moves the running level to 28 and
// puts its reward items at 30; the next quest counts on from 28. An item rewarded by several
// quests takes the level of the last, and one rewarded by none keeps the level it had.
void SetItemLevels(StoryContent& content, int runningLevel) {
    std::map<int, int> levelOfItem;
    for (const Quest& quest : content.Quests()) {
        runningLevel += quest.LevelCount();
        for (const int id : quest.RewardItems())
            levelOfItem[id] = runningLevel + static_cast<int>(quest.subTasks.size());
    }
    const auto place = [&](Collection& collection) {
        for (CollectionItem& item : collection.items) {
            if (const int* level = FindValue(levelOfItem, item.id)) item.level = *level;
        }
    };
    if (content.collections) std::ranges::for_each(*content.collections, place);
    if (content.collection) place(*content.collection);
}

}  // namespace

ChapterConfigurationLoader::ChapterConfigurationLoader(std::weak_ptr<MasterConfiguration> masterConfig,
                                                       TutorialTriggers::Loader loadTriggers)
    : m_masterConfig(std::move(masterConfig)), m_loadTriggers(std::move(loadTriggers)) {}

std::optional<Chapter> ChapterConfigurationLoader::LoadChapter(int chapterId) {
    const ConfigPointer config = GetChapterConfig(chapterId);
    return CopyOf(config ? &config->chapter : nullptr);
}

// Empty both when the configuration cannot be loaded and when it holds no secret report.
std::optional<SecretReport> ChapterConfigurationLoader::LoadSecretReport(int chapterId) {
    const ConfigPointer config = GetChapterConfig(chapterId);
    return config ? config->secretReport : std::nullopt;
}

// A failure is not remembered, so the next request searches the cache and the archive again.
ConfigPointer ChapterConfigurationLoader::GetChapterConfig(int chapterId) {
    if (const ConfigPointer* loaded = FindValue(m_loadedFullConfigs, chapterId)) return *loaded;
    ConfigPointer config = FileCache::Instance()->GetChapterConfiguration(chapterId);
    if (!config) config = LoadBundledConfig(chapterId);
    if (!config) return nullptr;
    Log::Info("Loaded chapter config: {}", chapterId);
    return Store(chapterId, std::move(config));
}

void ChapterConfigurationLoader::LoadChapterConfigAsync(int chapterId, ConfigCallback callback) {
    // For a configuration already kept, the callback runs before this method returns.
    if (const ConfigPointer* loaded = FindValue(m_loadedFullConfigs, chapterId)) return callback(*loaded);

    // The player may replace the loader meanwhile, and whoever asked still waits for an answer.
    const auto finish = [self = Ref(this), chapterId, callback](ConfigPointer config, std::string_view source) {
        if (config) Log::Info("Loaded chapter config async{}: {}", source, chapterId);
        // A failed load passes null on, so the caller still hears of it. Once the loader is gone,
        // the configuration is passed on as it was read, without item levels or a trigger update.
        callback(config && self ? self->Store(chapterId, config) : config);
    };
    FileCache::Instance()->GetChapterConfigurationAsync(chapterId, [chapterId, finish](ConfigPointer cached) {
        if (cached) return finish(cached, "");
        LoadBundledConfigAsync(chapterId, [finish](ConfigPointer bundled) { finish(bundled, " (bundled)"); });
    });
}

// The callback learns only that loading has ended, not whether it succeeded.
void ChapterConfigurationLoader::LoadChapterAsync(int chapterId, Callback<> callback) {
    LoadChapterConfigAsync(chapterId, [callback](ConfigPointer) { callback(); });
}

ConfigPointer ChapterConfigurationLoader::LoadBundledConfig(int chapterId) {
    const std::optional<std::string> json = ReadBundledConfig(chapterId);
    return json ? FromJson<ConfigPointer>(*json, BUNDLED_ARCHIVE) : nullptr;
}

// The archive is read during this call, and only the parsing goes to the JsonProcessor. If the
// file is missing, the callback gets null before this returns.
void ChapterConfigurationLoader::LoadBundledConfigAsync(int chapterId, ConfigCallback callback) {
    std::optional<std::string> json = ReadBundledConfig(chapterId);
    if (!json) return callback(nullptr);
    JsonProcessor::Deserialize<ChapterConfiguration>(std::move(*json), std::move(callback));
}

// The configuration must not be null. When two loads of a chapter overlap, the first to arrive
// stays and the second is dropped, so callers keep sharing one object.
ConfigPointer ChapterConfigurationLoader::Store(int chapterId, ConfigPointer config) {
    if (const ConfigPointer* loaded = FindValue(m_loadedFullConfigs, chapterId)) return *loaded;
    // Has to come before the triggers are reloaded, as that step walks this map.
    m_loadedFullConfigs[chapterId] = config;
    InitChapterConfig(*config);
    ReloadFTUETriggers();
    return config;
}

void ChapterConfigurationLoader::InitChapterConfig(ChapterConfiguration& config) const {
    const auto master = m_masterConfig.lock();
    if (!master) return;
    const ProgressionConfiguration& story = master->progressionConfig;
    SetItemLevels(config.chapter, LevelsBefore(config.chapter.id, story.chapterOrder, story.chapters));
    if (config.secretReport) {
        // A missing order counts as empty, so the report's levels start from 0.
        const std::vector<int> order = story.secretReportOrder.value_or(std::vector<int>());
        SetItemLevels(*config.secretReport, LevelsBefore(config.secretReport->id, order, story.secretReports));
    }
}

void ChapterConfigurationLoader::ReloadFTUETriggers() const {
    const auto master = m_masterConfig.lock();
    if (!master) return;
    std::vector<FTUETrigger>& combined = master->clientConfig.combinedFTUETriggers;
    // Starts afresh from the client's own triggers each time; appending to the previous result
    // would repeat those of chapters loaded earlier.
    combined = master->clientConfig.ftueTriggers;
    for (const auto& [id, config] : m_loadedFullConfigs) {
        std::ranges::copy(config->ftueTriggers, std::back_inserter(combined));
    }
    if (m_loadTriggers) m_loadTriggers(combined);
}

}  // namespace quillby::game
