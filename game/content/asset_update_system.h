#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/net/vantor_wrapper.h"
#include "game/backend/system_dependency_manager.h"
#include "game/prelude.h"

namespace quillby {
struct MasterConfiguration;
}

namespace quillby::game {

// Where the master configuration in use comes from.
ENUMERATION(AppConfigStatus, None = 0, Bundled = 1, Cached = 2, Fetched = 3);

// The start-up system that brings the device's content up to date once the services SDK has logged in: the master
// configuration, texts, the coming chapter and the level packs around the player. Its first failure lets start-up go
// on with what the device has, while it keeps trying. Afterwards it refreshes as the player makes progress.
class AssetUpdateSystem : public StartupSystem<AssetUpdateSystem> {
public:
    struct AssetInfo {
        int64_t size = 0;
        std::string hash;
    };

    static constexpr std::string_view SECRETS_POOL_ASSET = "SecretsLevelPool.json";
    static constexpr std::string_view VANTOR_LOCALIZATION_FILE_PREFIX = "localization_";

    void Initialize(SystemDependencyManager& dependencyManager) override;
    void ResetSystem();

    bool IsBlocking() const { return m_isBlocking; }
    game::AppConfigStatus AppConfigStatus() const { return m_appConfigStatus; }

    void UpdateLevelAndChapterAssets(bool immediate);

    // Finds out anew which bundles the server has in a version that the device lacks.
    Routine CheckUpdatedAssets();
    // By plain or built name; nothing for a bundle that is up to date.
    std::optional<AssetInfo> GetAssetUpdateInfo(const std::string& name) const;
    void DetermineBundleDownloadSize(const std::string& name, Callback<bool, int64_t> callback);
    Routine GetAssetBundle(const std::string& name, bool allowDownload, Callback<Ref<AssetBundle>> callback,
                           Callback<int64_t> onDownloadProgress = {});

    // Appends the names of a chapter's configuration and texts.
    static void AddChapterAssets(AssetNames& names, int chapterId, const std::string& locale);
    // Caches and loads delivered chapter files, and tells whether all of them were sound.
    void ProcessChapterAssetsAsync(AssetPaths assets, Callback<bool> callback);

    AssetNames GetChapterAssetsToDownload() const;
    static AssetNames GetLevelPackAssetsToDownload();

    // A text for the start-up screen, and the progress from 0 to 1.
    Signal<const std::string&, float> OnLoginProgress;

protected:
    void OnAwake() override;

private:
    // Deals with the files that one attempt delivered.
    using AssetHandler = Steps (AssetUpdateSystem::*)(AssetPaths assets);

    Steps CoInitialize();
    Steps CoGetAppConfig();
    Steps CoCacheFetchedConfig();
    void Finish(float startTime);
    void ReleaseBlocking();
    void ProgressIncreased();
    void QuestsUpdated();

    Steps CoDownload(AssetNames names, AssetHandler handle);
    Yield WaitForIdle() const;
    Steps CoDownloadClientAssets();
    Steps CoLoadClientAssets(AssetPaths assets);
    Steps CoDownloadChapterAssets(bool waitForIdle);
    Steps CoLoadChapterAssets(AssetPaths assets);
    Steps CoProcessChapterAssets(AssetPaths assets, Callback<bool> callback);
    Steps CoDownloadLevelAssets(bool waitForIdle);
    Steps CoCacheLevelPacks(AssetPaths assets);

    Steps CoCheckUpdatedAssets();
    Steps CoDownloadAssetBundle(std::string name, Callback<Ref<AssetBundle>> callback,
                                Callback<int64_t> onDownloadProgress);

    bool m_isBlocking = true;
    bool m_requireFullUpdate = false;
    std::string m_fetchedMasterConfigJson;
    std::shared_ptr<MasterConfiguration> m_fetchedMasterConfig;
    std::map<std::string, AssetInfo> m_assetsRequiringUpdate;  // By built name.
    int m_assetLoadsInProgress = 0;
    Routine m_levelPackRefreshInvoke;
    game::AppConfigStatus m_appConfigStatus = game::AppConfigStatus::Bundled;
};

}  // namespace quillby::game
