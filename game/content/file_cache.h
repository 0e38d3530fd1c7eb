#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "game/prelude.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/levels/level_pool.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/event_manager.h"

namespace quillby {
class ZipReader;
}

namespace quillby::game {

struct Localization;

// Keeps downloaded content between runs and reads it back, falling back on what is built in where that is its job.
// It downloads nothing. Its index names each file, and forgets those that are gone or that another version of the
// client wrote. A read that fails gives null; a write that fails throws a FileError and leaves the old file whole.
//
//     std::shared_ptr<LevelConfiguration> level = FileCache::Instance()->GetLevel(LevelId::Make(1, 0));
class FileCache : public SingletonBehaviour<FileCache> {
public:
    NESTED_ENUMERATION(FileSource, Bundle = 0, Cache = 1);

    struct Item {
        static void Describe(Fields<Item>& fields);

        std::optional<std::string> hash;
        std::string path;
        std::optional<std::string> version;  // Of the client that wrote it.
        FileSource source = FileSource::Cache;
    };

    using Group = std::map<std::string, Item>;

    struct Cache {
        static void Describe(Fields<Cache>& fields);

        std::optional<Item> masterConfig;
        Group levelPacks;
        Group chapterConfigs;
        Group leanChapterConfigs;
        Group localizations;
        std::optional<LevelTagMeta> levelTagMeta;
        std::optional<Item> gameEventConfig;
        std::optional<Item> secretsLevelPool;
    };

    using GameEventConfiguration = meta::MetaGameEventManager::Configuration;

    FileCache();
    ~FileCache() override;

    static Path CachePath();
    // Where the services SDK keeps what it downloaded: the level packs, texts and level pool that the index names.
    static Path DownloadPath();
    static Path LevelCachePath() { return CachePath() / "levels"; }
    static Path CacheFile() { return CachePath() / "fileCache.json"; }
    static Path MasterConfigFile() { return CachePath() / "masterConfig.json"; }
    static Path GameEventConfigFile() { return CachePath() / "gameEventConfig.json"; }
    static Path GetChapterConfigFile(int chapterId);
    static Path GetLeanChapterConfigFile(int chapterId);

    void Load();
    // Never fails the caller: see the definition.
    void Save();
    // Files that the services SDK stored elsewhere stay.
    void Clear();
    void Validate();
    static bool ValidateItem(const Item& item, bool checkVersion);

    // The hash is that of the text as the server delivered it, and becomes the configuration's signature.
    void CacheMasterConfiguration(const MasterConfiguration& masterConfig, const std::string& hash);
    // The callback comes even if the file could not be written.
    void CacheMasterConfigurationAsync(std::shared_ptr<const MasterConfiguration> masterConfig, std::string hash,
                                       Callback<> callback);
    bool ValidateMasterConfig();
    // Of the cached configuration, else of the built-in one.
    std::string GetMasterConfigurationHash();
    // Null unless one is cached.
    std::shared_ptr<MasterConfiguration> GetMasterConfiguration();
    // This one leaves the signature unset.
    void GetMasterConfigurationAsync(Callback<std::shared_ptr<MasterConfiguration>> callback);
    // A configuration from the server's text, read on the JSON thread as the cached one is; null if it is not one.
    static void ParseMasterConfigurationAsync(std::string json,
                                              Callback<std::shared_ptr<MasterConfiguration>> callback);

    void CacheGameEventConfiguration(const GameEventConfiguration& config);
    std::shared_ptr<GameEventConfiguration> GetGameEventConfiguration() const;

    void CacheChapterConfiguration(const ChapterConfiguration& config, const std::string& hash);
    bool ValidateChapterConfig(int chapterId);
    bool ValidateLeanChapterConfig(int chapterId);
    std::optional<std::string> GetChapterConfigurationHash(int chapterId);
    std::optional<std::string> GetChapterConfigurationHash(const std::string& chapterConfigFileName);
    // Null unless one is cached.
    std::shared_ptr<ChapterConfiguration> GetChapterConfiguration(int chapterId);
    void GetChapterConfigurationAsync(int chapterId, Callback<std::shared_ptr<ChapterConfiguration>> callback);
    // A chapter from a downloaded file's text, read on the JSON thread as the cached ones are; null if it is not one.
    static void ParseChapterConfigurationAsync(std::string json,
                                               Callback<std::shared_ptr<ChapterConfiguration>> callback);
    std::shared_ptr<ChapterConfiguration> GetLeanChapterConfiguration(int chapterId);

    void CacheLocalization(const std::string& id, const std::string& filePath);
    std::shared_ptr<Localization> GetLocalization(const std::string& id);
    void GetLocalizationAsync(const std::string& id, Callback<std::shared_ptr<Localization>> callback);

    void CacheSecretsLevelPool(const std::string& path, const std::string& hash);
    std::shared_ptr<LevelFTUEDifficultyPool> GetSecretsLevelPool();
    static LevelFTUEDifficultyPool CreateDebugSecretsLevelPool();

    void SetLevelTagMeta(std::optional<LevelTagMeta> meta);
    std::string LevelTag() const;
    std::string LevelTagHash() const;

    // Levels come from the downloaded pack if it has them whole, else from the built-in one. Each call reads anew.
    std::shared_ptr<LevelConfiguration> GetLevel(int levelId);
    // The level's file inside its pack, and that name without folder and extension.
    std::optional<std::string> GetLevelPath(int levelId);
    std::optional<std::string> GetLevelName(int levelId);
    LevelDifficultyLabel GetLevelDifficultyLabel(int levelId);
    bool LevelPackExists(const std::string& levelPackName) const;
    static bool BundledLevelPackExists(const std::string& levelPackName);
    static std::optional<std::string> LoadBundledLevelPack(const std::string& levelPackName);
    std::optional<std::string> GetLevelPackHash(const std::string& levelPackName);
    void CacheLevelPack(const std::string& levelPackName, const std::string& path, const std::string& hash);

    // Files that ship with the game, by their path in the content folder.
    static std::optional<std::string> LoadTextFileFromAppAssets(std::string_view path);
    static std::optional<std::string> LoadTextFileFromAppAssetsZip(std::string_view zipPath, std::string_view filePath);
    static std::optional<std::string> LoadTextFileFromZip(std::string zipBytes, std::string_view filePath);

protected:
    void OnAwake() override { Load(); }

private:
    static std::string ClientVersion();
    static bool FileExists(const Path& path);
    // Null when the file is gone or holds something else.
    template <class Record>
    static std::shared_ptr<Record> TryRead(const Path& file) {
        try {
            return FromJson<std::shared_ptr<Record>>(ReadFile(file));
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }
    static Item WriteVersioned(const Path& file, std::string_view json, const std::string& hash);

    // The index names each file relative to the folder that it lies in, so that a data folder moved or copied reads
    // its own cache, and it names nothing outside that folder. In memory the names are whole paths. An index written
    // before held whole paths: one inside the folder is taken, any other entry dropped.
    static std::optional<std::string> Placed(const std::string& stored, const Path& folder);
    // Drops what lies outside; the number dropped.
    size_t PlaceFiles();
    // Null, and a warning, for a file outside the downloads' folder.
    static std::optional<std::string> PlacedDownload(const std::string& path);
    Cache Stored() const;

    // A downloaded file that cannot be read: kept aside as "NAME.damaged" and no longer in the index, so that the
    // next sync fetches it again.
    void SetAsideUnreadable(const Path& file);
    void StoreMasterConfiguration(const std::string& json, const std::string& hash);
    bool IsValidLeanConfig(const std::string& chapterKey, const Item& lean) const;

    const Item* FindDownloadedPack(const std::string& levelPackName) const;
    // What `read` makes of the downloaded copy of the level's pack, or of the built-in one where that gives nothing.
    template <class Result>
    Result ReadFromPack(int levelId, Result (FileCache::*read)(int levelId, const ZipReader& archive));
    const LevelPack* ReadLevelPackManifest(const std::string& levelPackName, const ZipReader& archive);
    std::optional<std::string> FindLevelPathFromZip(int levelId, const ZipReader& archive);
    std::shared_ptr<LevelConfiguration> LoadLevelConfigurationFromZip(int levelId, const ZipReader& archive);
    std::optional<LevelDifficultyLabel> LoadLevelDifficultyLabelFromZip(int levelId, const ZipReader& archive);

    // The cached master configuration as it was last read, with what its file was then: a launch asks for it more
    // than once, and each caller is given a copy of its own to prepare.
    struct ReadConfiguration {
        std::string path;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const MasterConfiguration> config;
    };
    std::shared_ptr<const MasterConfiguration> ReadMasterConfiguration(const std::string& path);

    Cache m_cache;
    bool m_hasFailedToSave = false;
    std::optional<ReadConfiguration> m_readMasterConfig;
    std::map<std::string, LevelPack> m_levelPackManifests;
    std::optional<std::map<std::string, std::string>> m_bundledLevelPackHashes;
};

}  // namespace quillby::game
