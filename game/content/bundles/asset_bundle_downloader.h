#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "framework/net/asset_bundle_policy.h"
#include "framework/net/vantor_wrapper.h"
#include "game/prelude.h"

namespace quillby::game {

// One download of some bundles, for its callers to watch.
struct DownloadingOperation {
    enum class States { Active, Complete, Failed };

    std::string operationId;
    std::vector<std::string> fileNames;
    std::vector<std::string> remoteFileNames;
    float progress = 0;
    States state = States::Active;
};

// Downloads bundles and remembers where each copy lies. The bundle configuration gives every built name the hash of
// its current content, which is part of its name on the server; so when the server publishes a new configuration, the
// old copies no longer match and are thrown away.
class AssetBundleDownloader : public Behaviour {
public:
    using BundleHashMap = IAssetBundlePolicy::BundleHashMap;

    static constexpr std::string_view ASSET_BUNDLE_CONFIG_RESOURCE = "assetBundleConfig";
    static constexpr std::string_view ASSET_BUNDLE_CONFIG_FILE_NAME = "assetBundleConfig.json";

    void Init();

    // While an operation of that id runs, this joins it.
    std::shared_ptr<DownloadingOperation> DownloadFiles(const std::string& operationId,
                                                        const std::vector<std::string>& builtNames);
    std::shared_ptr<DownloadingOperation> GetDownloadingOperation(const std::string& operationId) const;

    // Nothing unless the current version is on the device.
    std::optional<Path> GetDowloadedFilePath(const std::string& builtName);
    void HandleBrokenFilePath(const std::string& builtName);
    // The server has changed it since the game was built, and it has not been downloaded in this run.
    bool HasAssetBundleBeenUpdated(const std::string& builtName) const;
    std::string GetRemoteFileName(const std::string& builtName) const;
    std::vector<std::string> RemoteFileNames(const std::vector<std::string>& builtNames) const;
    bool IsDownloadingConfig() const { return m_isDownloadingConfig; }

    static void DebugDeleteDowloadedFiles();

protected:
    void OnAwake() override { Init(); }

private:
    static void CheckVersionUpdate();
    void LoadLocalData();
    void UpdateAssetBundleConfig(const std::string& json);
    void OnLogin();
    void StoreDownloadedConfig(const Path& file);
    void Finish(DownloadingOperation& operation, const AssetPaths& files);
    void Save() const;

    std::map<std::string, std::string> m_downloadedFiles;
    std::map<std::string, std::shared_ptr<DownloadingOperation>> m_operations;
    BundleHashMap m_originalBundleHashMap;
    BundleHashMap m_bundleHashMap;
    BundleHashMap m_changedBundleHashMap;
    Ref<IVantorWrapper> m_vantor;
    Ref<IAssetBundlePolicy> m_bundlePolicy;
    bool m_isDownloadingConfig = false;
    bool m_hasFailedToStoreConfig = false;  // Since the last store that went through.
    std::string m_bundleHashMapCheckSum = "data-missing";
    bool m_isInitialized = false;
};

}  // namespace quillby::game
