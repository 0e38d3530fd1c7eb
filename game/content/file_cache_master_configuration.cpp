// The cached master configuration: written as the server sent it, checked against the client's version, and read
// once a launch.

#include "game/content/file_cache.h"

#include "base/log.h"
#include "framework/data/json_processor.h"
#include "game/content/downloads/download_switches.h"

namespace quillby::game {

// Serializes on the calling thread and stores the text under `hash`. With caching switched off it
// does nothing, so an entry that is already in the index stays there.
void FileCache::CacheMasterConfiguration(const MasterConfiguration& masterConfig, const std::string& hash) {
    if (!DownloadSwitches::IsCachingDisabled()) StoreMasterConfiguration(ToJson(masterConfig), hash);
}

// Calls back on each path: at once when caching is off or the cached copy already matches,
// otherwise once serialization has answered. The order of the tests matters:
// `ValidateMasterConfig` may reset the entry, so the path is read only after it returned true.
void FileCache::CacheMasterConfigurationAsync(std::shared_ptr<const MasterConfiguration> masterConfig, std::string hash,
                                              Callback<> callback) {
    if (DownloadSwitches::IsCachingDisabled()) return callback();
    // The same text as the cached file, read whole at this launch, would be written again byte for byte.
    if (m_cache.masterConfig && m_cache.masterConfig->hash == hash && ValidateMasterConfig() &&
        ReadMasterConfiguration(m_cache.masterConfig->path)) {
        return callback();
    }
    // `hash` and `callback` are captured by copy because this may run after the function has
    // returned. A missing `json` stores nothing and leaves the earlier entry in place.
    const auto store = [this, hash, callback](std::optional<std::string> json) {
        if (json) Guarded([&] { StoreMasterConfiguration(*json, hash); });
        callback();
    };
    JsonProcessor::Serialize(std::move(masterConfig), {this, store});
}

// The parsed copy is dropped before the file is rewritten. A new text of equal length, written
// within one tick of the file clock, would otherwise pass for the old one in
// `ReadMasterConfiguration`.
void FileCache::StoreMasterConfiguration(const std::string& json, const std::string& hash) {
    m_readMasterConfig.reset();
    m_cache.masterConfig = WriteVersioned(MasterConfigFile(), json, hash);
    Save();
}

// Changes state as well as testing it: an entry of another client version, older or newer, is
// deleted and the index saved. Keep no reference into `m_cache.masterConfig` across a call. A
// missing file only answers false.
bool FileCache::ValidateMasterConfig() {
    if (!m_cache.masterConfig || !FileExists(m_cache.masterConfig->path)) return false;
    if (m_cache.masterConfig->version == ClientVersion()) return true;

    Log::Info("Client updated, deleting cached master config");
    std::error_code ignored;
    remove(MasterConfigFile(), ignored);
    m_cache.masterConfig.reset();
    Save();
    return false;
}

std::string FileCache::GetMasterConfigurationHash() {
    if (ValidateMasterConfig()) return m_cache.masterConfig->hash.value_or("");
    const Ref<TextAsset> bundled = Assets::Load<TextAsset>("MasterConfigurationHash");
    if (!bundled) throw std::runtime_error("Missing master config hash file");
    return bundled->Text();
}

// Hands out a copy the caller may change, since the parsed original is shared with later reads.
std::shared_ptr<MasterConfiguration> FileCache::GetMasterConfiguration() {
    if (!ValidateMasterConfig()) return nullptr;
    const std::shared_ptr<const MasterConfiguration> read = ReadMasterConfiguration(m_cache.masterConfig->path);
    if (!read) {
        // Copied first, because the reset destroys the string it comes from.
        const Path file = m_cache.masterConfig->path;
        m_cache.masterConfig.reset();
        SetAsideUnreadable(file);
        return nullptr;
    }
    auto config = std::make_shared<MasterConfiguration>(*read);
    config->signature = GetMasterConfigurationHash();
    return config;
}

// Parses only when path, write time or size differ from the last successful read.
std::shared_ptr<const MasterConfiguration> FileCache::ReadMasterConfiguration(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    // A successful `file_size` would clear the error of the line before, so it is not called after
    // a failure.
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) return nullptr;
    if (const ReadConfiguration* read = m_readMasterConfig ? &*m_readMasterConfig : nullptr;
        read && read->path == path && read->written == written && read->size == size) {
        return read->config;
    }
    std::shared_ptr<const MasterConfiguration> config = TryRead<MasterConfiguration>(path);
    if (config) {
        m_readMasterConfig = ReadConfiguration{.path = path, .written = written, .size = size, .config = config};
    } else {
        m_readMasterConfig.reset();
    }
    return config;
}

void FileCache::GetMasterConfigurationAsync(Callback<std::shared_ptr<MasterConfiguration>> callback) {
    if (!ValidateMasterConfig()) return callback(nullptr);
    // The path is captured by value, as the index may change during the read. Comparing it keeps a
    // failed read from discarding an entry that points to another file.
    const auto read = [this, path = m_cache.masterConfig->path, callback](std::shared_ptr<MasterConfiguration> config) {
        // Without it in the index the server is asked for the configuration anew, against the bundled hash.
        if (!config && m_cache.masterConfig && m_cache.masterConfig->path == path) {
            m_cache.masterConfig.reset();
            SetAsideUnreadable(path);
        }
        callback(std::move(config));
    };
    JsonProcessor::DeserializeFromFile<MasterConfiguration>(m_cache.masterConfig->path, {this, read});
}

void FileCache::ParseMasterConfigurationAsync(std::string json,
                                              Callback<std::shared_ptr<MasterConfiguration>> callback) {
    JsonProcessor::Deserialize<MasterConfiguration>(std::move(json), std::move(callback));
}

}  // namespace quillby::game
