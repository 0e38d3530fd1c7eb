/*
 * Keeps an index of downloaded files in memory and on disk, and reads those files back as typed
 * objects. Load reads the index, turns its relative names into whole paths and drops entries that
 * fail validation; the caching methods write or adopt a file, then enter it in m_cache and save.
 * Chapter and event configurations are written into the cache's own folder, while localizations
 * and the level pool stay where the download put them and are only pointed at. A read that fails
 * gives null, and several readers then drop the entry as well.
 */
#include "game/content/file_cache.h"

#include <ranges>
#include <utility>

#include "base/archive.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/platform/folders.h"
#include "framework/data/build_info.h"
#include "framework/data/json_processor.h"
#include "framework/util/string_utils.h"
#include "framework/util/text_pattern.h"
#include "game/backend/sdk/vantor/assets.h"
#include "game/content/downloads/download_switches.h"
#include "game/content/game_data.h"
#include "game/content/localization/localization.h"
#include "shared/config/levels/level_id.h"

namespace quillby::game {
namespace {

// A downloaded file, like the index, can be fetched again, so it is written whole but not flushed to the disk, which
// would hold the launch back for each file: what a crash cuts short reads as damaged and is fetched again. A write that
// fails, as on a full disk, takes its half-written draft away with it and leaves the old file as it was.
void Replace(const Path& file, std::string_view bytes) {
    // The draft lies in the same folder as its target, so the rename never has to cross file
    // systems: chapter3.json is first written as chapter3.json.tmp.
    const Path draft = file.string() + ".tmp";
    try {
        WriteFile(draft, bytes);
        RenameFile(draft, file);
    } catch (const FileError&) {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed removal cannot take the
        // place of the FileError that the caller is to see.
        remove(draft, ignored);
        throw;
    }
}

// The same folder, spelt the same way, whether the data folder was given as a relative path or not.
Path Whole(const Path& path) {
    std::error_code ignored;
    // Works on the text of the path, so the file need not exist. Run from /game, "data/./cache"
    // becomes "/game/data/cache". Paths must have this one form before lexically_relative can
    // compare them.
    return std::filesystem::absolute(path, ignored).lexically_normal();
}

// The change may edit the item in place and returns whether to keep it. The result is the number
// of items dropped, so an empty slot gives 0.
template <class Change>
size_t EditFiles(std::optional<FileCache::Item>& item, const Path& folder, Change change) {
    if (!item || change(*item, folder)) return 0;
    item.reset();
    return 1;
}

template <class Change>
size_t EditFiles(FileCache::Group& items, const Path& folder, Change change) {
    size_t dropped = 0;
    // The loop moves on by hand, because erasing an entry invalidates its iterator and the next
    // one has to come from erase itself.
    for (auto entry = items.begin(); entry != items.end();) {
        if (change(entry->second, folder)) {
            ++entry;
        } else {
            entry = items.erase(entry);
            ++dropped;
        }
    }
    return dropped;
}

// Each kind of entry with the folder that its files lie in.
template <class Cache, class Change>
size_t EditFiles(Cache& cache, Change change) {
    const Path own = FileCache::CachePath();
    const Path downloads = FileCache::DownloadPath();
    // The level tag is not an Item and names no file, so it is not visited. An entry paired with
    // the wrong folder here would be taken for one outside it and dropped by PlaceFiles.
    return EditFiles(cache.masterConfig, own, change) + EditFiles(cache.chapterConfigs, own, change) +
           EditFiles(cache.leanChapterConfigs, own, change) + EditFiles(cache.gameEventConfig, own, change) +
           EditFiles(cache.levelPacks, downloads, change) + EditFiles(cache.localizations, downloads, change) +
           EditFiles(cache.secretsLevelPool, downloads, change);
}

size_t DropInvalid(std::optional<FileCache::Item>& item, bool checkVersion) {
    if (!item || FileCache::ValidateItem(*item, checkVersion)) return 0;
    item.reset();
    return 1;
}

size_t DropInvalid(FileCache::Group& items, bool checkVersion) {
    return std::erase_if(items,
                         [&](const auto& entry) { return !FileCache::ValidateItem(entry.second, checkVersion); });
}

}  // namespace

COMPONENT(FileCache);

FileCache::FileCache() = default;
FileCache::~FileCache() = default;

std::string FileCache::ClientVersion() {
    const BuildInfo* build = BuildInfo::Get();
    return build ? build->Version() : "";
}

bool FileCache::FileExists(const Path& path) {
    std::error_code ignored;
    // With the error code, a missing or unreachable path gives false instead of an exception. A
    // folder of that name does not count as a file.
    return is_regular_file(path, ignored);
}

FileCache::Item FileCache::WriteVersioned(const Path& file, std::string_view json, const std::string& hash) {
    // The write comes first: if it throws, no item is made, and the index cannot come to name a
    // file that was not written.
    Replace(file, json);
    return {.hash = hash, .path = Whole(file).string(), .version = ClientVersion()};
}

void FileCache::Item::Describe(Fields<Item>& fields) {
    FIELD(hash);
    FIELD(path);
    FIELD(version);
    FIELD(source);
}

void FileCache::Cache::Describe(Fields<Cache>& fields) {
    FIELD(masterConfig);
    FIELD(levelPacks);
    FIELD(chapterConfigs);
    FIELD(leanChapterConfigs);
    FIELD(localizations);
    FIELD(levelTagMeta);
    FIELD(gameEventConfig);
    FIELD(secretsLevelPool);
}

Path FileCache::CachePath() {
    return Folders::TemporaryCache() / "cache";
}

Path FileCache::DownloadPath() {
    return Vantor::Assets::Folder();
}

std::optional<std::string> FileCache::Placed(const std::string& stored, const Path& folder) {
    const Path path(stored);
    // An absolute name is made relative to the folder, and a relative one is taken as it is. With
    // the folder /data/cache, /data/cache/chapter3.json gives chapter3.json, while
    // /data/other.json gives ../other.json, which climbs out of the folder and is refused.
    const Path relative = path.is_absolute() ? path.lexically_normal().lexically_relative(Whole(folder)) : path;
    if (!IsContainedPath(relative.generic_string())) return std::nullopt;
    return (Whole(folder) / relative).string();
}

size_t FileCache::PlaceFiles() {
    return EditFiles(m_cache, [](Item& item, const Path& folder) {
        std::optional<std::string> placed = Placed(item.path, folder);
        if (!placed) {
            Log::Warning("The download cache names a file outside its folder, and forgets it: {}", item.path);
            return false;
        }
        // From here on the path is whole, as ValidateItem and the readers open it just as it
        // stands.
        item.path = std::move(*placed);
        return true;
    });
}

// The reverse of PlaceFiles, done on a copy so that m_cache keeps its whole paths.
// /data/cache/chapter3.json is stored as chapter3.json, with forward slashes on every platform.
// The change always returns true, so nothing is dropped and the count can be ignored.
FileCache::Cache FileCache::Stored() const {
    Cache stored = m_cache;
    EditFiles(stored, [](Item& item, const Path& folder) {
        item.path = Path(item.path).lexically_relative(Whole(folder)).generic_string();
        return true;
    });
    return stored;
}

Path FileCache::GetChapterConfigFile(int chapterId) {
    return CachePath() / fmt::format("chapter{}.json", chapterId);
}

Path FileCache::GetLeanChapterConfigFile(int chapterId) {
    return CachePath() / fmt::format("chapter{}_lean.json", chapterId);
}

void FileCache::Load() {
    try {
        m_cache = FromJson<Cache>(ReadFile(CacheFile()), CacheFile().string());
        // Has to come before Validate, which looks for the files on disk: a relative name would be
        // sought from the working folder, not found, and its entry dropped.
        const size_t refused = PlaceFiles();
        Validate();
        // Validate saves only if it drops something itself, so entries refused by PlaceFiles need
        // this save to leave the stored index too.
        if (refused > 0) Save();
    } catch (const std::runtime_error& error) {
        // A missing index, as on a first start, and one that cannot be parsed both end here. Clear
        // then also creates the folders that later writes need.
        Log::Info("Could not load file cache: {}", error.what());
        Clear();
    }
}

// The index stays in memory when it cannot be written, as on a full disk, and the next save writes it whole. Until
// then the next start knows less of what is cached, and fetches that again.
void FileCache::Save() {
    try {
        Replace(CacheFile(), ToJson(Stored()));
        m_hasFailedToSave = false;
    } catch (const FileError& error) {
        // The exchange returns the old flag, so a row of failed saves warns once. A save that
        // succeeds resets the flag, and the next failure is reported again.
        if (!std::exchange(m_hasFailedToSave, true)) Log::Warning("Could not save file cache: {}", error.what());
    }
}

std::optional<std::string> FileCache::PlacedDownload(const std::string& path) {
    // A download's path is named from where the game runs, as a data folder given as "data" names it, and not from
    // the downloads' folder as the index's names are.
    std::optional<std::string> placed = Placed(Whole(path).string(), DownloadPath());
    if (!placed) Log::Warning("A download outside the downloads' folder is not cached: {}", path);
    return placed;
}

void FileCache::SetAsideUnreadable(const Path& file) {
    Log::Warning("A downloaded file could not be read, and is set aside to be fetched again: {}", file.string());
    try {
        if (std::filesystem::exists(file)) SetAside(file);
    } catch (const FileError& error) {
        Log::Warning("Could not set the file aside: {}", error.what());
    }
    // The callers erase the entry before they call, and this save records that, even if moving the
    // file failed with a FileError.
    Save();
}

void FileCache::Clear() {
    Log::Info("Clearing file cache");
    std::error_code ignored;
    remove_all(CachePath(), ignored);
    // Creating the levels folder creates the cache folder above it as well, which Save below needs
    // for writing the index.
    create_directories(LevelCachePath(), ignored);
    m_cache = {};
    // What was read from the removed files has to go with them, or it would go on answering for
    // content that is no longer there. The hashes of the built-in packs stay, as those packs are
    // untouched.
    m_readMasterConfig.reset();
    m_levelPackManifests.clear();
    Save();
}

void FileCache::Validate() {
    size_t dropped = DropInvalid(m_cache.masterConfig, true);
    dropped += DropInvalid(m_cache.chapterConfigs, true);
    // Must follow the check of the full configurations: a lean one is valid only beside its full
    // one, so a chapter dropped on the line above takes its lean entry along here.
    dropped += std::erase_if(m_cache.leanChapterConfigs,
                             [&](const auto& entry) { return !IsValidLeanConfig(entry.first, entry.second); });
    dropped += DropInvalid(m_cache.localizations, true);
    // Packs, the event configuration and the level pool are stored without a client version, so
    // they are checked only for presence and outlive a client update.
    dropped += DropInvalid(m_cache.levelPacks, false);
    dropped += DropInvalid(m_cache.gameEventConfig, false);
    dropped += DropInvalid(m_cache.secretsLevelPool, false);
    if (dropped > 0) Save();
}

bool FileCache::ValidateItem(const Item& item, bool checkVersion) {
    // An item that is not from the cache passes without a look at the disk or its version.
    if (item.source != FileSource::Cache) return true;
    // Where the version is checked, an item that has none fails, since an empty optional never
    // equals a string.
    return FileExists(item.path) && (!checkVersion || item.version == ClientVersion());
}

bool FileCache::IsValidLeanConfig(const std::string& chapterKey, const Item& lean) const {
    const Item* full = FindValue(m_cache.chapterConfigs, chapterKey);
    // The lean file is derived from the full one and shares its hash. If the full entry has moved
    // on to hash "b" while the lean one still says "a", the lean one is out of date and refused.
    return full && full->hash == lean.hash && ValidateItem(lean, true);
}

void FileCache::CacheGameEventConfiguration(const GameEventConfiguration& config) {
    if (DownloadSwitches::IsCachingDisabled()) return;
    const std::string json = ToJson(config);
    // The hash is taken from the very text that would be written, so an unchanged configuration
    // costs neither a file write nor a save of the index.
    const std::string hash = StringUtils::MD5(json);
    if (m_cache.gameEventConfig && m_cache.gameEventConfig->hash == hash) return;
    Replace(GameEventConfigFile(), json);
    m_cache.gameEventConfig = Item{.hash = hash, .path = Whole(GameEventConfigFile()).string()};
    Save();
}

std::shared_ptr<FileCache::GameEventConfiguration> FileCache::GetGameEventConfiguration() const {
    if (!m_cache.gameEventConfig) return nullptr;
    const auto config = TryRead<GameEventConfiguration>(m_cache.gameEventConfig->path);
    if (!config) Log::Info("Could not load game event configuration from cache: {}", m_cache.gameEventConfig->path);
    return config;
}

void FileCache::CacheChapterConfiguration(const ChapterConfiguration& config, const std::string& hash) {
    if (DownloadSwitches::IsCachingDisabled()) return;
    const int id = config.chapter.id;
    // Both files are written before either entry is set, so a write that throws leaves the index
    // as it was. Both get the same hash, which IsValidLeanConfig later compares.
    const Item full = WriteVersioned(GetChapterConfigFile(id), ToJson(config), hash);
    const Item lean = WriteVersioned(GetLeanChapterConfigFile(id), ToJson(config.CreateLeanConfig()), hash);
    m_cache.chapterConfigs[std::to_string(id)] = full;
    m_cache.leanChapterConfigs[std::to_string(id)] = lean;
    Save();
}

// More than a question: an entry that fails is erased from the index in memory. It is not saved
// here, so the stored index keeps it until the next Save. Pointers to the entry must not be held
// across this call.
bool FileCache::ValidateChapterConfig(int chapterId) {
    const std::string key = std::to_string(chapterId);
    if (const Item* item = FindValue(m_cache.chapterConfigs, key); item && ValidateItem(*item, true)) return true;
    m_cache.chapterConfigs.erase(key);
    return false;
}

bool FileCache::ValidateLeanChapterConfig(int chapterId) {
    const std::string key = std::to_string(chapterId);
    // Only the lean entry is at stake here; the full one may stay valid after the lean one is
    // erased.
    if (const Item* item = FindValue(m_cache.leanChapterConfigs, key); item && IsValidLeanConfig(key, *item))
        return true;
    m_cache.leanChapterConfigs.erase(key);
    return false;
}

std::optional<std::string> FileCache::GetChapterConfigurationHash(int chapterId) {
    if (!ValidateChapterConfig(chapterId)) return std::nullopt;
    // The entry is sure to exist, as the check above has just found it, so at() does not throw.
    return m_cache.chapterConfigs.at(std::to_string(chapterId)).hash;
}

std::optional<std::string> FileCache::GetChapterConfigurationHash(const std::string& chapterConfigFileName) {
    // Takes the digits that follow "chapter", so both "chapter12.json" and "chapter12_lean.json"
    // give 12. A name without such digits, or with a number that ParseNumber refuses, gives no
    // hash.
    static const TextPattern CHAPTER_NAME(R"(chapter(\d+))");
    const auto match = CHAPTER_NAME.Search(chapterConfigFileName);
    if (!match) return std::nullopt;
    const std::optional<int> id = ParseNumber<int>((*match)[1]);
    return id ? GetChapterConfigurationHash(*id) : std::nullopt;
}

std::shared_ptr<ChapterConfiguration> FileCache::GetChapterConfiguration(int chapterId) {
    if (!ValidateChapterConfig(chapterId)) return nullptr;
    const Path file = GetChapterConfigFile(chapterId);
    const auto config = TryRead<ChapterConfiguration>(file);
    if (!config) {
        // Left in the index, its hash would have every later download of the chapter passed over as unchanged.
        m_cache.chapterConfigs.erase(std::to_string(chapterId));
        SetAsideUnreadable(file);
    }
    return config;
}

void FileCache::GetChapterConfigurationAsync(int chapterId, Callback<std::shared_ptr<ChapterConfiguration>> callback) {
    // Without a valid entry the callback runs before this method returns, so a caller must be
    // ready for an answer during the call as well as later.
    if (!ValidateChapterConfig(chapterId)) return callback(nullptr);
    const auto read = [this, chapterId, callback](std::shared_ptr<ChapterConfiguration> config) {
        // The index may have changed while the file was being read, for instance through Clear, so
        // the entry is checked again and the file set aside only if it is still listed.
        if (!config && ValidateChapterConfig(chapterId)) {
            m_cache.chapterConfigs.erase(std::to_string(chapterId));
            SetAsideUnreadable(GetChapterConfigFile(chapterId));
        }
        callback(std::move(config));
    };
    JsonProcessor::DeserializeFromFile<ChapterConfiguration>(GetChapterConfigFile(chapterId), {this, read});
}

void FileCache::ParseChapterConfigurationAsync(std::string json,
                                               Callback<std::shared_ptr<ChapterConfiguration>> callback) {
    JsonProcessor::Deserialize<ChapterConfiguration>(std::move(json), std::move(callback));
}

std::shared_ptr<ChapterConfiguration> FileCache::GetLeanChapterConfiguration(int chapterId) {
    if (ValidateLeanChapterConfig(chapterId)) {
        const Path file = GetLeanChapterConfigFile(chapterId);
        if (const auto config = TryRead<ChapterConfiguration>(file)) return config;
        Log::Info("Could not load lean chapter {} configuration from cache: {}", chapterId, file.string());
    }
    // Reached when the lean file is missing, out of date or unreadable. The caller then gets the
    // full configuration, or null if that cannot be had either.
    return GetChapterConfiguration(chapterId);
}

void FileCache::CacheLocalization(const std::string& id, const std::string& filePath) {
    const std::optional<std::string> file = PlacedDownload(filePath);
    if (!file) return;
    // Replaces the whole entry. No hash is kept, but the client version is, so Validate drops the
    // text after a client update.
    m_cache.localizations[id] = {.path = *file, .version = ClientVersion()};
    Save();
}

std::shared_ptr<Localization> FileCache::GetLocalization(const std::string& id) {
    const Item* item = FindValue(m_cache.localizations, id);
    if (!item) return nullptr;
    const auto table = TryRead<Localization>(item->path);
    if (!table) {
        Log::Error("Failed to deserialize cached localization: {}", id);
        // Ends the life of what item points to, so item must not be used after this.
        m_cache.localizations.erase(id);
        Save();
    }
    return table;
}

void FileCache::GetLocalizationAsync(const std::string& id, Callback<std::shared_ptr<Localization>> callback) {
    const Item* item = FindValue(m_cache.localizations, id);
    if (!item) return callback(nullptr);
    JsonProcessor::DeserializeFromFile<Localization>(item->path, std::move(callback));
}

void FileCache::CacheSecretsLevelPool(const std::string& path, const std::string& hash) {
    const std::optional<std::string> file = PlacedDownload(path);
    if (!file) return;
    m_cache.secretsLevelPool = Item{.hash = hash, .path = *file};
    Save();
}

std::shared_ptr<LevelFTUEDifficultyPool> FileCache::GetSecretsLevelPool() {
    if (!m_cache.secretsLevelPool) return nullptr;
    const auto pool = TryRead<LevelFTUEDifficultyPool>(m_cache.secretsLevelPool->path);
    if (!pool) {
        Log::Error("Failed to deserialize end game level pool");
        m_cache.secretsLevelPool.reset();
        Save();
    }
    return pool;
}

LevelFTUEDifficultyPool FileCache::CreateDebugSecretsLevelPool() {
    LevelDifficultyPool pool{{{200, 300, 400}, {201}, {202, 302, 402}, {203, 303, 403}, {204}, {205}, {206}, {207}}};
    // Turns the plain numbers into ids of Saga levels. The join walks the inner lists as one
    // sequence, and the reference makes each id replace its number in place.
    for (int& level : pool.levels | std::views::join) level = LevelId::Make(LevelPackOrderId::Saga, level);
    return {.ftueLevels = {LevelId::Make(LevelPackOrderId::Saga, 100)}, .ftueLabels = {0}, .pool = std::move(pool)};
}

// Passing no value forgets the downloaded tag, and LevelTag and LevelTagHash go back to their
// answers for built-in levels.
void FileCache::SetLevelTagMeta(std::optional<LevelTagMeta> meta) {
    m_cache.levelTagMeta = std::move(meta);
    Save();
}

std::string FileCache::LevelTag() const {
    // Without a downloaded tag, game data of version "1.2" gives "Bundled-1.2".
    return m_cache.levelTagMeta ? m_cache.levelTagMeta->tag : "Bundled-" + GameData::Get()->version;
}

std::string FileCache::LevelTagHash() const {
    return m_cache.levelTagMeta ? m_cache.levelTagMeta->hash : "NONE";
}

std::optional<std::string> FileCache::LoadTextFileFromAppAssets(std::string_view path) {
    // A path that leads out of the content folder gives null, just as a missing file does.
    return IsContainedPath(path) ? TryReadFile(Folders::Content() / path) : std::nullopt;
}

std::optional<std::string> FileCache::LoadTextFileFromAppAssetsZip(std::string_view zipPath,
                                                                   std::string_view filePath) {
    std::optional<std::string> zipBytes = LoadTextFileFromAppAssets(zipPath);
    return zipBytes ? LoadTextFileFromZip(std::move(*zipBytes), filePath) : std::nullopt;
}

std::optional<std::string> FileCache::LoadTextFileFromZip(std::string zipBytes, std::string_view filePath) {
    return ZipReader(std::move(zipBytes)).Read(filePath);
}

}  // namespace quillby::game
