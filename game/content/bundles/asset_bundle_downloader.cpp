/*
 * Keeps track of the hash that each bundle currently has and of the bundle files already
 * downloaded. The hash map starts as the built-in configuration, is replaced by a stored one that
 * fits it, and is renewed from the server after login. Remote file names are derived from this
 * map, so a changed hash makes an older download count as missing. DownloadFiles runs downloads by
 * operation id, and Finish records their files in the preferences for later starts. Init has to
 * come first, as it loads this state and sets the components that the other methods use.
 */
#include "game/content/bundles/asset_bundle_downloader.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "framework/data/build_info.h"
#include "framework/runtime/korvel_config.h"
#include "framework/util/string_utils.h"
#include "game/content/bundles/asset_bundle_manager.h"

namespace quillby::game {
namespace {

using BundleHashMap = AssetBundleDownloader::BundleHashMap;

// The checksum of the built-in configuration that the stored one replaces.
constexpr char ASSET_BUNDLE_DOWNLOADER_CHECK_SUM_KEY[] = "AssetBundleDownloaderCheckSum";
constexpr char DOWNLOADED_ASSET_BUNDLES_KEY[] = "DownloadedAssetBundles";
constexpr char VERSION_KEY[] = "AssetBundleGameVersion";

Path LocalConfigFile() {
    return Folders::PersistentData() / AssetBundleDownloader::ASSET_BUNDLE_CONFIG_FILE_NAME;
}

std::map<std::string, std::string> ReadDownloadedFiles() {
    try {
        return FromJson<std::map<std::string, std::string>>(Preferences::GetString(DOWNLOADED_ASSET_BUNDLES_KEY, "{}"));
    } catch (const JsonError&) {
        // An unreadable entry counts as no downloads at all, so that the bundles are fetched again
        // instead of the start failing.
        return {};
    }
}

void DeleteFile(const Path& file, std::string_view errorPrefix) {
    std::error_code error;
    // The overload with an error code does not throw, and a file that is not there is no error to
    // it, so only real failures are logged.
    remove(file, error);
    if (error) Log::Error("{} failed: {}", errorPrefix, error.message());
}

// What speaks against replacing `original` with `updated`, if anything does.
std::optional<std::string_view> FindMismatch(const BundleHashMap& original, const BundleHashMap& updated) {
    // Equal counts together with known names mean that both maps have exactly the same keys.
    // Against {a, b}, an update with {a, c} passes the count but fails on c.
    // UpdateAssetBundleConfig relies on this when it looks up every name in the original map.
    if (updated.size() != original.size()) return "Updated assetBundleConfig key count doesn't match";
    for (const auto& [name, hash] : updated) {
        if (!original.contains(name)) return "Updated assetBundleConfig references an unknown bundle";
        if (!IsPlainFileName(hash)) return "Updated assetBundleConfig has a hash that is no file name";
    }
    return std::nullopt;
}

}  // namespace

COMPONENT(AssetBundleDownloader);

void AssetBundleDownloader::Init() {
    // A second call does nothing, which also keeps OnLogin from being added to the login signal
    // twice.
    if (std::exchange(m_isInitialized, true)) return;
    m_downloadedFiles = ReadDownloadedFiles();
    // Has to precede LoadLocalData, so that a configuration stored under another game version is
    // gone before it could be read.
    CheckVersionUpdate();
    if (const Ref<TextAsset> builtIn = Assets::Load<TextAsset>(ASSET_BUNDLE_CONFIG_RESOURCE)) {
        // The original map stays as built in and serves as the measure for later configurations,
        // while m_bundleHashMap is replaced by them.
        m_bundleHashMap = m_originalBundleHashMap = FromJson<BundleHashMap>(builtIn->Text(), builtIn->Name());
        m_bundleHashMapCheckSum = ToUpper(StringUtils::MD5(builtIn->Text()));
    }
    LoadLocalData();

    m_vantor = GetComponent<IVantorWrapper>();
    m_bundlePolicy = GetComponent<IAssetBundlePolicy>();
    // Called once directly in case the login has already happened, and it returns at once if not.
    // The signal covers logins from here on.
    OnLogin();
    m_vantor->OnLogin().Add(this, &AssetBundleDownloader::OnLogin);
}

// Drops only the stored configuration and its checksum. The list of downloaded bundles survives a
// version change, and GetDowloadedFilePath decides file by file whether each still fits.
void AssetBundleDownloader::CheckVersionUpdate() {
    const std::string version = BuildInfo::Get()->VersionWithoutEnv();
    if (Preferences::GetString(VERSION_KEY) == version) return;
    DeleteFile(LocalConfigFile(), "AssetBundleDownloader.CheckVersionUpdate");
    Preferences::DeleteKey(ASSET_BUNDLE_DOWNLOADER_CHECK_SUM_KEY);
    Preferences::SetString(VERSION_KEY, version);
}

void AssetBundleDownloader::LoadLocalData() {
    // A stored configuration applies only on top of the built-in one it was stored with. If the
    // app brings a different built-in configuration, the checksums differ and the stored file is
    // ignored.
    if (Preferences::GetString(ASSET_BUNDLE_DOWNLOADER_CHECK_SUM_KEY) != m_bundleHashMapCheckSum) return;
    if (const std::optional<std::string> json = TryReadFile(LocalConfigFile())) UpdateAssetBundleConfig(*json);
}

// Takes over a configuration as a whole or not at all: if the text does not parse or does not fit
// the built-in one, all maps stay as they were.
void AssetBundleDownloader::UpdateAssetBundleConfig(const std::string& json) {
    BundleHashMap hashes;
    try {
        hashes = FromJson<BundleHashMap>(json);
    } catch (const JsonError& error) {
        return Log::Warning("Failed to load local assetBundleConfig ex:{}", error.what());
    }
    if (const auto mismatch = FindMismatch(m_originalBundleHashMap, hashes)) {
        Log::Info("{}", *mismatch);
        return Log::Warning("Invalid assetBundleConfig");
    }
    // Leaves only the bundles that differ from the built-in version in the changed map. With {a:
    // 1, b: 2} built in and {a: 1, b: 3} new, it holds just b. The lookup with at() cannot throw,
    // as FindMismatch has made sure that every name is known.
    m_bundleHashMap = m_changedBundleHashMap = hashes;
    std::erase_if(m_changedBundleHashMap,
                  [&](const auto& entry) { return m_originalBundleHashMap.at(entry.first) == entry.second; });
}

void AssetBundleDownloader::OnLogin() {
    // Lets only one configuration download run at a time. CoCheckUpdatedAssets waits on the same
    // flag, so success and failure both have to clear it.
    if (!m_vantor->IsLoggedIn() || m_isDownloadingConfig) return;
    m_isDownloadingConfig = true;
    Log::Info("Downloading assetBundleConfig");
    const std::string name = m_bundlePolicy->GetRemoteFileName(std::string(ASSET_BUNDLE_CONFIG_FILE_NAME), {});
    const auto onSuccess = [this, name](const AssetPaths& files) {
        // Cleared before the file is stored, so that an error while storing cannot leave the flag
        // set.
        m_isDownloadingConfig = false;
        Guarded([&] { StoreDownloadedConfig(files.at(name)); });
    };
    const auto onFailure = [this](const AssetNames&, const AssetNames&, const std::string&,
                                  const std::string& message) {
        m_isDownloadingConfig = false;
        Log::Info("Failed to download assetBundleConfig: {}", message);
    };
    m_vantor->LoadAssets({name}, {this, onSuccess}, {this, onFailure}, {});
}

// A configuration that the disk has no room for is used in this run all the same. The one stored before stays whole,
// with the checksum that it was stored under, and serves the next start as it did this one.
void AssetBundleDownloader::StoreDownloadedConfig(const Path& file) {
    const std::string json = ReadFile(file);
    Log::Info("Downloaded assetBundleConfig:\n{}", json);
    try {
        WriteFileAtomically(LocalConfigFile(), json);
    } catch (const FileError& error) {
        // Warns once for a row of failures and not after every login. A store that succeeds arms
        // the warning again.
        if (!std::exchange(m_hasFailedToStoreConfig, true)) {
            Log::Warning("The downloaded assetBundleConfig could not be stored, and is used until the game ends: {}",
                         error.what());
        }
        return UpdateAssetBundleConfig(json);
    }
    m_hasFailedToStoreConfig = false;
    // Written only after the file is in place, and before LoadLocalData, which would otherwise
    // ignore the file. The configuration then goes through the same checks as at a start.
    Preferences::SetString(ASSET_BUNDLE_DOWNLOADER_CHECK_SUM_KEY, m_bundleHashMapCheckSum);
    Preferences::Save();
    LoadLocalData();
}

std::shared_ptr<DownloadingOperation> AssetBundleDownloader::DownloadFiles(const std::string& operationId,
                                                                           const std::vector<std::string>& builtNames) {
    // A second request under a running id joins the first one, and its own list of names is not
    // looked at.
    if (const auto running = GetDownloadingOperation(operationId)) return running;
    const auto operation = std::make_shared<DownloadingOperation>(
        DownloadingOperation{operationId, builtNames, RemoteFileNames(builtNames)});
    // Nothing to load counts as complete at once. The operation never enters m_operations, so it
    // needs no callback to remove it.
    if (builtNames.empty()) {
        operation->progress = 1;
        operation->state = DownloadingOperation::States::Complete;
        return operation;
    }

    // Entered before the request goes out, since both callbacks remove the entry again. Entered
    // afterwards, an operation that ended at once would stay listed as running.
    m_operations[operationId] = operation;
    const auto onSuccess = [this, operation](const AssetPaths& files) { Finish(*operation, files); };
    const auto onFailure = [this, operation](const AssetNames&, const AssetNames& missing, const std::string& status,
                                             const std::string& message) {
        Log::Write(KorvelConfig::cheats ? LogLevel::Error : LogLevel::Warning,
                   fmt::format("Failed to download asset bundle file. Status: {} {} Missing: {}", status, message,
                               Join(missing, ",")));
        // Nothing is recorded as downloaded. With the entry gone, the same id can be used for a
        // new try, while holders of the operation still see the failed state.
        operation->state = DownloadingOperation::States::Failed;
        m_operations.erase(operation->operationId);
    };
    const auto onProgress = [operation](const AssetPaths&, const AssetNames&, double total, double downloaded) {
        // 50 of 200 bytes give 0.25. As long as the total is 0, the progress stays 0 and no
        // division takes place.
        operation->progress = total > 0 ? static_cast<float>(downloaded / total) : 0;
    };
    m_vantor->LoadAssets(operation->remoteFileNames, {this, onSuccess}, {this, onFailure}, onProgress);
    return operation;
}

// The operation outlives its removal from the map, because the callback that calls this holds a
// pointer to it.
void AssetBundleDownloader::Finish(DownloadingOperation& operation, const AssetPaths& files) {
    operation.state = DownloadingOperation::States::Complete;
    m_operations.erase(operation.operationId);
    // Both lists have the same order, so index i pairs a built name with the remote name it was
    // requested under. Those names were fixed at the start, so a configuration that arrives
    // meanwhile does not upset the lookup.
    for (size_t i = 0; i < operation.fileNames.size(); ++i) {
        m_downloadedFiles[operation.fileNames[i]] = files.at(operation.remoteFileNames[i]);
        m_changedBundleHashMap.erase(operation.fileNames[i]);
    }
    Save();
}

std::shared_ptr<DownloadingOperation> AssetBundleDownloader::GetDownloadingOperation(
    const std::string& operationId) const {
    const auto* operation = FindValue(m_operations, operationId);
    return operation ? *operation : nullptr;
}

// Returns a path only if the file exists under the name that the current hash map asks for.
// Otherwise it changes the state: the entry is dropped, the list saved and the file deleted, so
// the next call finds no entry.
std::optional<Path> AssetBundleDownloader::GetDowloadedFilePath(const std::string& builtName) {
    const std::string* entry = FindValue(m_downloadedFiles, builtName);
    if (!entry) return std::nullopt;
    // A copy, as HandleBrokenFilePath erases the entry that the pointer leads to, and the path is
    // still needed for the deletion after it.
    const Path file = *entry;
    if (std::error_code ignored; exists(file, ignored) && file.filename() == GetRemoteFileName(builtName)) return file;
    HandleBrokenFilePath(builtName);
    DeleteFile(file, "AssetBundleDownloader");
    return std::nullopt;
}

void AssetBundleDownloader::HandleBrokenFilePath(const std::string& builtName) {
    m_downloadedFiles.erase(builtName);
    Save();
}

// True for a bundle whose hash differs from the built-in one, until Finish has recorded its
// download.
bool AssetBundleDownloader::HasAssetBundleBeenUpdated(const std::string& builtName) const {
    return m_changedBundleHashMap.contains(builtName);
}

std::string AssetBundleDownloader::GetRemoteFileName(const std::string& builtName) const {
    return m_bundlePolicy->GetRemoteFileName(builtName, m_bundleHashMap);
}

std::vector<std::string> AssetBundleDownloader::RemoteFileNames(const std::vector<std::string>& builtNames) const {
    std::vector<std::string> names;
    for (const std::string& name : builtNames) names.push_back(GetRemoteFileName(name));
    return names;
}

void AssetBundleDownloader::DebugDeleteDowloadedFiles() {
    const Ref<AssetBundleDownloader> downloader = AssetBundleManager::Downloader();
    // Empties the list first and walks through the former content, so that the Save below stores
    // an empty list even if some file could not be deleted.
    for (const auto& [name, file] : std::exchange(downloader->m_downloadedFiles, {})) {
        DeleteFile(file, "AssetBundleDownloader");
        Log::Info("Delete {}", name);
    }
    downloader->Save();
    AssetBundleManager::Instance()->DebugUnloadAllBundles();
}

void AssetBundleDownloader::Save() const {
    Preferences::SetString(DOWNLOADED_ASSET_BUNDLES_KEY, ToJson(m_downloadedFiles));
    // Flushes at once, so that the record of downloaded files does not depend on the game ending
    // in an orderly way.
    Preferences::Save();
}

}  // namespace quillby::game
