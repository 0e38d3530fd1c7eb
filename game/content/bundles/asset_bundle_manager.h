#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "engine/assets/asset_bundle.h"
#include "framework/net/asset_bundle_policy.h"
#include "game/prelude.h"

namespace quillby::game {

class AssetBundleDownloader;

// The asset "BundleRoot" of a content bundle, which makes known what the bundle carries.
class IAssetBundleRoot {
public:
    static constexpr std::string_view ASSET_NAME = "BundleRoot";

    virtual ~IAssetBundleRoot() = default;
    virtual void BundleLoaded() = 0;
    virtual void BundleUnloading() = 0;
};

// Loads bundles with their dependencies and keeps them until they are unloaded, preferring a downloaded copy to the
// one that ships with the game. A bundle has a plain name ("case1") and a built name, which adds "_" and its hash;
// either will do wherever a name is asked for. Its scene object carries the downloader and the policy too.
class AssetBundleManager : public SingletonBehaviour<AssetBundleManager> {
public:
    AssetBundleManager();
    ~AssetBundleManager() override;

    using BuiltNames = std::set<std::string>;

    static constexpr std::string_view INCLUDED_ASSET_BUNDLES_RESOURCE = "IncludedAssetBundles";

    static void Describe(Fields<AssetBundleManager>& fields);

    static Ref<AssetBundleDownloader> Downloader();
    static Ref<IAssetBundlePolicy> BundlePolicy();
    static Path InternalBundlesPath();

    // Null when the game's own is missing.
    Ref<AssetBundleManifest> Manifest() const { return m_manifest; }
    bool HasAssetBundles() const { return true; }
    std::string GetManifestAssetBundleName() const;
    std::string GetAssetBundleNameWithHash(const std::string& name) const;

    // Null when it, or one that it depends on, is not on the device.
    Ref<AssetBundle> LoadAssetBundle(const std::string& name);
    void UnloadBundle(const std::string& name, bool unloadAllLoadedObjects);
    void DebugUnloadAllBundles();

    // It ships with the game, as does all that it depends on.
    bool IsAssetBundleIncluded(const std::string& name) const;
    BuiltNames GetAllFilesToDownload(bool excludeDownloaded);
    BuiltNames GetUpdatedIncludedFilesToDownload(bool excludeDownloaded);
    BuiltNames GetAllFilesToDownloadOrUpdate();

    Signal<Ref<AssetBundle>> OnAssetBundleLoaded;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    bool LoadManifest();
    void LoadIncludedBundles();
    Ref<AssetBundle> LoadAssetBundleWithoutDependencies(const std::string& builtName);
    Ref<AssetBundle> LoadDownloadedCopy(const std::string& builtName);
    bool IsDownloaded(const std::string& builtName) const;
    template <class Predicate>
    BuiltNames SelectBundles(Predicate isWanted);

    std::vector<std::string> m_preload;
    Ref<AssetBundleManifest> m_manifest;
    std::map<std::string, Ref<AssetBundle>> m_loadedAssetBundles;
    std::map<std::string, std::string> m_nameToHashedName;
    BuiltNames m_includedBundles;
    Ref<AssetBundleDownloader> m_downloader;
    Ref<IAssetBundlePolicy> m_bundlePolicy;
};

}  // namespace quillby::game
