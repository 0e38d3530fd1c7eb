/*
 * Reads levels, their names and their difficulty labels out of zipped level packs. A getter passes
 * a reader method to ReadFromPack, which tries the downloaded pack first and the built-in one if
 * that yields nothing. The reader parses the pack's levels.json, finds the level's entry by its
 * index and, for a whole level, reads the file named there from the same archive. Parsed manifests
 * are kept in m_levelPackManifests, from which GetLevelPath can answer without opening a pack.
 */
#include "base/archive.h"
#include "base/log.h"
#include "game/content/data/level_pack_data.h"
#include "game/content/data/static_data.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/lookup.h"

namespace quillby::game {
namespace {

// The level's entry in one of the manifest's lists.
template <class T>
std::optional<T> EntryFor(int levelId, const LevelPack& pack, const std::vector<T>& list, std::string_view listName) {
    // An index past the end of the list gives a null pointer, which is logged and passed on as an
    // empty optional.
    const T* entry = ElementAt(list, LevelId::GetIndexInLevelPack(levelId));
    if (!entry) {
        Log::Error("Level {} is outside {} array in {} pack {}", levelId, listName,
                   LevelPackOrderId::Name(pack.levelPackOrderId), pack.packNumber);
    }
    return CopyOf(entry);
}

std::optional<std::string> GetLevelPathFromManifest(const LevelPack& pack, int levelId) {
    return EntryFor(levelId, pack, pack.levels, "levels");
}

}  // namespace

// Result must have an empty value that tests as false, such as a null pointer or an empty
// optional, since that is how a reader says that it found nothing.
template <class Result>
Result FileCache::ReadFromPack(int levelId, Result (FileCache::*read)(int, const ZipReader&)) {
    if (levelId <= 0) return {};
    const std::string name = LevelId::GetLevelPackName(levelId);
    if (const Item* downloaded = FindDownloadedPack(name)) {
        try {
            // An empty result only moves on to the built-in pack and keeps the downloaded one in
            // the index. An exception, as from a damaged archive, also removes the entry.
            if (Result result = (this->*read)(levelId, ZipReader(ReadFile(downloaded->path)))) return result;
        } catch (const std::runtime_error& error) {
            Log::Error("Could not read downloaded level pack {}: {}", name, error.what());
            // Once it is forgotten, the next update fetches it again.
            m_cache.levelPacks.erase(name);
            Save();
        }
    }
    std::optional<std::string> bundled = LoadBundledLevelPack(name);
    return bundled ? (this->*read)(levelId, ZipReader(std::move(*bundled))) : Result();
}

std::shared_ptr<LevelConfiguration> FileCache::GetLevel(int levelId) {
    return ReadFromPack(levelId, &FileCache::LoadLevelConfigurationFromZip);
}

std::optional<std::string> FileCache::GetLevelPath(int levelId) {
    if (levelId <= 0) return std::nullopt;
    if (const LevelPack* manifest = FindValue(m_levelPackManifests, LevelId::GetLevelPackName(levelId))) {
        return GetLevelPathFromManifest(*manifest, levelId);
    }
    return ReadFromPack(levelId, &FileCache::FindLevelPathFromZip);
}

std::optional<std::string> FileCache::GetLevelName(int levelId) {
    const std::optional<std::string> path = GetLevelPath(levelId);
    // The path "levels/abc.json" gives the name "abc".
    return path ? std::optional(Path(*path).stem().string()) : std::nullopt;
}

LevelDifficultyLabel FileCache::GetLevelDifficultyLabel(int levelId) {
    // The fallback serves ids of zero or less and levels for which no pack could be opened.
    return ReadFromPack(levelId, &FileCache::LoadLevelDifficultyLabelFromZip).value_or(LevelDifficultyLabel::None);
}

bool FileCache::LevelPackExists(const std::string& levelPackName) const {
    // The downloaded pack is asked for first because that takes an index lookup and a file check,
    // while the built-in test reads the whole pack into memory.
    return !levelPackName.empty() && (FindDownloadedPack(levelPackName) || BundledLevelPackExists(levelPackName));
}

bool FileCache::BundledLevelPackExists(const std::string& levelPackName) {
    return LoadBundledLevelPack(levelPackName).has_value();
}

std::optional<std::string> FileCache::LoadBundledLevelPack(const std::string& levelPackName) {
    return LoadTextFileFromAppAssets(levelPackName + ".bytes");
}

std::optional<std::string> FileCache::GetLevelPackHash(const std::string& levelPackName) {
    if (const Item* item = FindValue(m_cache.levelPacks, levelPackName)) return item->hash;
    // The table of built-in hashes is loaded on first need and then kept. If the asset is missing,
    // nothing is remembered and the next call tries again.
    if (!m_bundledLevelPackHashes) {
        const Ref<TextAsset> hashes = Assets::Load<TextAsset>("LevelHashes");
        if (!hashes) return std::nullopt;
        m_bundledLevelPackHashes = FromJson<std::map<std::string, std::string>>(hashes->Text(), hashes->Name());
    }
    return CopyOf(FindValue(*m_bundledLevelPackHashes, levelPackName));
}

void FileCache::CacheLevelPack(const std::string& levelPackName, const std::string& path, const std::string& hash) {
    const std::optional<std::string> file = PlacedDownload(path);
    if (!file) return;
    Item& item = m_cache.levelPacks[levelPackName];
    // The entry may be new or left from an earlier download. Either way it has to be marked as
    // cached, or FindDownloadedPack would pass it over.
    item.source = FileSource::Cache;
    item.hash = hash;
    item.path = *file;
    Save();
}

const FileCache::Item* FileCache::FindDownloadedPack(const std::string& levelPackName) const {
    const Item* item = FindValue(m_cache.levelPacks, levelPackName);
    // An entry whose file is gone counts as no download. The pointer leads into m_cache.levelPacks
    // and is dead once that entry is erased.
    return item && item->source == FileSource::Cache && ValidateItem(*item, false) ? item : nullptr;
}

const LevelPack* FileCache::ReadLevelPackManifest(const std::string& levelPackName, const ZipReader& archive) {
    const std::optional<std::string> json = archive.Read("levels.json");
    if (!json) return nullptr;
    try {
        // Overwrites an earlier manifest of the same name, so the map holds the one parsed last,
        // downloaded or built-in. The returned pointer survives later insertions, as map entries
        // do not move, but not Clear.
        return &m_levelPackManifests.insert_or_assign(levelPackName, FromJson<LevelPack>(*json)).first->second;
    } catch (const JsonError&) {
        const Item* item = FindValue(m_cache.levelPacks, levelPackName);
        Log::Error("Could not load level pack manifest from cache: {}", item ? item->path : levelPackName);
        return nullptr;
    }
}

std::optional<std::string> FileCache::FindLevelPathFromZip(int levelId, const ZipReader& archive) {
    const LevelPack* manifest = ReadLevelPackManifest(LevelId::GetLevelPackName(levelId), archive);
    return manifest ? GetLevelPathFromManifest(*manifest, levelId) : std::nullopt;
}

std::shared_ptr<LevelConfiguration> FileCache::LoadLevelConfigurationFromZip(int levelId, const ZipReader& archive) {
    // The manifest is read from this archive and not taken from memory, so the path fits the pack
    // in hand: the downloaded and the built-in copy may name their files differently.
    const std::optional<std::string> path = FindLevelPathFromZip(levelId, archive);
    if (!path) return nullptr;
    // The name is only looked up in the archive, so one with folders in it reaches nothing else.
    const std::optional<std::string> json = archive.Read(*path);
    if (!json) {
        Log::Error("Level {} is missing from its pack", *path);
        return nullptr;
    }
    try {
        const auto level = std::make_shared<LevelConfiguration>(FromJson<LevelConfiguration>(*json));
        std::string error;
        // A level that parses but fails validation counts as not found, so ReadFromPack goes on
        // from a downloaded pack to the built-in one.
        if (level->Validate(GameData::Get()->staticConfig->GetTileConfigs(), error)) return level;
        Log::Error("Level {} validation failed: {}", *path, error);
    } catch (const JsonError&) {
        Log::Warning("Could not load level file from cache: {}", levelId);
    }
    return nullptr;
}

// Always an answer, so that that of a downloaded pack stands.
std::optional<LevelDifficultyLabel> FileCache::LoadLevelDifficultyLabelFromZip(int levelId, const ZipReader& archive) {
    const LevelPack* manifest = ReadLevelPackManifest(LevelId::GetLevelPackName(levelId), archive);
    if (!manifest) return LevelDifficultyLabel::None;
    if (!manifest->labels.empty()) {
        // With the labels {0, 2}, index 1 gives the label of value 2, while index 5 is logged and
        // gives that of value 0.
        return static_cast<LevelDifficultyLabel>(EntryFor(levelId, *manifest, manifest->labels, "labels").value_or(0));
    }
    // A pack without labels has its label worked out from the level's own difficulty, at the cost
    // of reading the whole level. One that cannot be read counts as difficulty 0.
    const auto level = LoadLevelConfigurationFromZip(levelId, archive);
    return LevelPackData::LevelData::LevelDifficultyToLabel(
        static_cast<LevelDifficulty>(level ? level->difficulty : 0));
}

}  // namespace quillby::game
