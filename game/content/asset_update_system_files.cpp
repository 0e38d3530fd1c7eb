// The downloads of texts and chapters, and the tries that every download goes through.

#include "base/log.h"
#include "base/text.h"
#include "framework/data/csv.h"
#include "framework/runtime/korvel_config.h"
#include "framework/util/text_pattern.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/common/answer.h"
#include "game/content/asset_update_system.h"
#include "game/content/downloads/asset_requests.h"
#include "game/content/downloads/download_switches.h"
#include "game/content/file_cache.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/steps/quest_queries.h"
#include "shared/rules/bot/tobbin_configuration.h"

namespace quillby::game {
namespace {

constexpr char TOBBIN_CONFIGS_ASSET[] = "tobbinConfigs.csv";

bool IsLocalization(const std::string& assetName) {
    return assetName.starts_with(AssetUpdateSystem::VANTOR_LOCALIZATION_FILE_PREFIX);
}

// Turns a file name into the id that its texts are cached under. "localization_chapter12_en.json"
// yields chapter 12 and "en", hence a chapter id. In "localization_en.json" the chapter group is
// empty, so no number is parsed and the base id for "en" results. Other names give nothing.
std::optional<std::string> LocalizationIdOf(const std::string& assetName) {
    using Provider = QuillbyRuntimeLocalizationProvider;
    static const TextPattern NAME(R"(localization(?:_chapter(\d+))?_([^.]+)\.json)");
    const auto match = NAME.Search(assetName);
    if (!match) return std::nullopt;
    const std::optional<int> chapterId = ParseNumber<int>((*match)[1]);
    return chapterId ? Provider::GetChapterLocalizationId((*match)[2], *chapterId)
                     : Provider::GetBaseLocalizationId((*match)[2]);
}

// The result speaks of the load alone. A file that the Localizer refuses is not cached, while
// trouble with the caching does not turn a successful load into a failure.
bool LoadLocalization(const std::string& assetName, const std::string& filePath) {
    if (!Localizer::Instance()->LoadExternalLocalization(Path(filePath))) return false;
    if (const auto id = LocalizationIdOf(assetName)) {
        Guarded([&] { FileCache::Instance()->CacheLocalization(*id, filePath); });
    }
    return true;
}

// Chooses the treatment by asset name and ignores a name it does not know, so each name added to
// CoDownloadClientAssets needs a branch here too.
void LoadClientAsset(const std::string& name, const std::string& path) {
    if (IsLocalization(name)) {
        LoadLocalization(name, path);
    } else if (name == TOBBIN_CONFIGS_ASSET) {
        Player::Instance()->LoadTobbinConfigurations(
            CSV::Deserialize<rules::TobbinBehaviourConfig>(ReadFile(path), true, name));
    } else if (name == LevelTagMeta::FILE_NAME) {
        FileCache::Instance()->SetLevelTagMeta(FromJson<LevelTagMeta>(ReadFile(path), name));
    } else if (name == AssetUpdateSystem::SECRETS_POOL_ASSET) {
        FileCache::Instance()->CacheSecretsLevelPool(path, DownloadedChecksum(name));
    }
}

// It answers only if the chapter is in the cache afterwards.
Steps CoCacheChapterConfiguration(std::string assetName, std::string filePath, std::string hash,
                                  Callback<bool> onCached) {
    const Answer<std::shared_ptr<ChapterConfiguration>> parsed;
    try {
        FileCache::ParseChapterConfigurationAsync(ReadFile(filePath), parsed.Receiver());
    } catch (const FileError& error) {
        Log::Error("Failed to read chapter data {} ({}): {}", assetName, filePath, error.what());
        // Leaves without calling onCached, as the failed parse below does. The caller reads a
        // missing answer as false.
        co_return;
    }
    co_yield parsed.Wait();
    // A file can parse and still carry no usable chapter, so an id of 0 or below counts as a
    // failure as well.
    if (const auto config = *parsed; config && config->chapter.id > 0) {
        FileCache::Instance()->CacheChapterConfiguration(*config, hash);
        onCached(true);
    } else {
        Log::Error("Failed to deserialize chapter data {} ({})", assetName, filePath);
    }
}

// Asks the meta game if there is one. Chapter downloads already run during start-up, when it may
// not exist yet, and then the progress comes from the saved state: storyProgress if the star
// system is active, sagaProgress if not.
int StoryProgress(const MasterConfiguration& master) {
    const Ref<Player> player = Player::Instance();
    if (player->MetaGame()) return player->MetaGame()->StoryProgress();
    const meta::OfflineMetaGameState& state = player->Data().metaGameState;
    return meta::IsStarSystemActive(master, state) ? state.storyProgress : state.sagaProgress;
}

}  // namespace

// Tries until each asset has arrived or is reported missing.
Steps AssetUpdateSystem::CoDownload(AssetNames names, AssetHandler handle) {
    if (names.empty()) co_return;
    OnLoginProgress("Downloading assets...", 0.7f);
    // Stays raised during the pauses between tries too, so a refresh that waits in WaitForIdle
    // starts only after this download has ended.
    ++m_assetLoadsInProgress;
    // Each pass asks only for what is still open. From A, B and C, a failure that reports B
    // missing leaves A and C for the next try, and once both arrive the loop ends without another
    // pause.
    while (!names.empty()) {
        const auto request = RequestAssets(names);
        co_yield Co::Wait(request);
        if (request->result) {
            // The handler runs as a routine of its own, so that what it throws cannot skip the
            // lines below and leave the counter raised. Delivered names are struck off even if
            // handling them failed, so this loop does not load them again.
            co_yield Co::WaitOrContinue(RunRoutine(this, (this->*handle)(*request->result)));
            for (const auto& [name, path] : *request->result) std::erase(names, name);
        } else {
            Log::Warning("Error loading asset: {}", request->message);
            ReleaseBlocking();
            for (const std::string& name : request->missing) std::erase(names, name);
        }
        if (!names.empty()) co_yield VantorLoginSystem::Instance()->WaitBeforeRetry();
    }
    --m_assetLoadsInProgress;
}

Yield AssetUpdateSystem::WaitForIdle() const {
    return Co::WaitUntil([this] { return m_assetLoadsInProgress == 0; });
}

Steps AssetUpdateSystem::CoDownloadClientAssets() {
    AssetNames names = {
        fmt::format("{}{}.json", VANTOR_LOCALIZATION_FILE_PREFIX, Localizer::Instance()->CurrentLocale()),
        LevelTagMeta::FILE_NAME,
        std::string(SECRETS_POOL_ASSET),
    };
    // The file is requested only with cheats on, though LoadClientAsset would handle it at any
    // time.
    if (KorvelConfig::cheats) names.push_back(TOBBIN_CONFIGS_ASSET);
    co_yield CoDownload(std::move(names), &AssetUpdateSystem::CoLoadClientAssets);
}

Steps AssetUpdateSystem::CoLoadClientAssets(AssetPaths assets) {
    // Each asset is guarded by itself, so that one broken file does not keep the others from being
    // loaded.
    for (const auto& [name, path] : assets) Guarded([&] { LoadClientAsset(name, path); });
    co_return;
}

// Chapter 7 with locale "en" gives "chapter7.json" and "localization_chapter7_en.json".
// IsLocalization and LocalizationIdOf rely on the form of the second name, so the two must change
// together.
void AssetUpdateSystem::AddChapterAssets(AssetNames& names, int chapterId, const std::string& locale) {
    names.push_back(fmt::format("chapter{}.json", chapterId));
    names.push_back(fmt::format("{}chapter{}_{}.json", VANTOR_LOCALIZATION_FILE_PREFIX, chapterId, locale));
}

// Looks one level ahead, so that the next chapter is there when this one ends.
AssetNames AssetUpdateSystem::GetChapterAssetsToDownload() const {
    if (!m_fetchedMasterConfig) return {};
    const ProgressionConfiguration& story = m_fetchedMasterConfig->progressionConfig;
    // With a progress of 40 this looks up level 41. If that lies in chapter number 3, the id is
    // the entry at index 2 of chapterOrder, since chapter numbers count from 1. Where there is no
    // further level or no such entry, the list stays empty and CoDownload returns at once.
    const std::optional<ChapterLevel> next = story.GetChapterLevel(StoryProgress(*m_fetchedMasterConfig) + 1);
    AssetNames names;
    if (const int* id = next ? ElementAt(story.chapterOrder, next->chapterNumber - 1) : nullptr) {
        AddChapterAssets(names, *id, Localizer::Instance()->CurrentLocale());
    }
    return names;
}

Steps AssetUpdateSystem::CoDownloadChapterAssets(bool waitForIdle) {
    // Waits before the names are worked out, so that they follow the progress at the time of the
    // download and not at the time of the call.
    if (waitForIdle) co_yield WaitForIdle();
    if (DownloadSwitches::AreChapterDownloadsDisabled()) co_return;
    co_yield CoDownload(GetChapterAssetsToDownload(), &AssetUpdateSystem::CoLoadChapterAssets);
}

Steps AssetUpdateSystem::CoLoadChapterAssets(AssetPaths assets) {
    return CoProcessChapterAssets(std::move(assets), {});
}

void AssetUpdateSystem::ProcessChapterAssetsAsync(AssetPaths assets, Callback<bool> callback) {
    RunRoutine(this, CoProcessChapterAssets(std::move(assets), std::move(callback)));
}

// Handles all files even after one has failed, and calls back once at the end. An empty set of
// files counts as sound.
Steps AssetUpdateSystem::CoProcessChapterAssets(AssetPaths assets, Callback<bool> callback) {
    bool areAllSound = true;
    for (const auto& [name, path] : assets) {
        if (IsLocalization(name)) {
            areAllSound &= LoadLocalization(name, path);
        } else if (const std::string checksum = DownloadedChecksum(name);
                   FileCache::Instance()->GetChapterConfigurationHash(name) != checksum) {
            // Reached only if the cached chapter's hash differs from the checksum of the download.
            // A chapter that is already cached in this version is skipped and counts as sound.
            Log::Info("Caching new version of {}", name);
            const Answer<bool> isCached;
            // The routine must have ended before the answer is read. ValueOr(false) covers the
            // paths on which it ends without answering.
            co_yield Co::Wait(RunRoutine(this, CoCacheChapterConfiguration(name, path, checksum, isCached.Receiver())));
            areAllSound &= isCached.ValueOr(false);
        }
    }
    callback(areAllSound);
}

}  // namespace quillby::game
