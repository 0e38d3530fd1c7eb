// The asset bundles that the database holds: loaded once, downloaded first where the server has a newer one.

#include "base/log.h"
#include "game/content/asset_update_system.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/content_database.h"

namespace quillby::game {

// Loaded bundles and loads still running are held in two maps on the database, and GetBundle
// chooses between them. It answers from the first, joins a running routine from the second, or
// starts CoLoadBundle. That routine downloads if it may and must, loads the bundle, lets its root
// register its content and clears its own entry before it answers. LoadBundle is the same path
// with the bundle reduced to a bool. UnloadBundle undoes it, and only for a bundle that is held.
bool ContentDatabase::IsBundleLoaded(const std::string& name) {
    return Instance()->m_assetBundles.contains(name);
}

Routine ContentDatabase::LoadBundle(const std::string& name, bool allowDownload, Callback<bool> callback,
                                    Callback<float> onProgress) {
    const auto report = [callback](Ref<AssetBundle> bundle) { callback(static_cast<bool>(bundle)); };
    return GetBundle(name, allowDownload, report, std::move(onProgress));
}

Routine ContentDatabase::GetBundle(const std::string& name, bool allowDownload, Callback<Ref<AssetBundle>> callback,
                                   Callback<float> onProgress) {
    const Ref<ContentDatabase> database = Instance();
    if (const LoadedAssetBundle* loaded = FindValue(database->m_assetBundles, name)) {
        callback(loaded->bundle);
        return {};
    }
    // A later request joins the load under way, so its own allowDownload and onProgress have no
    // effect.
    if (const Routine* loading = FindValue(database->m_loadingAssetBundles, name); loading && loading->IsRunning()) {
        return RunRoutine(database, database->CoWaitLoading(name, *loading, callback));
    }
    const Routine load = RunRoutine(database, database->CoLoadBundle(name, allowDownload, callback, onProgress));
    // A load may be over when RunRoutine returns. It has then erased its entry already, and
    // storing it now would leave a finished routine in the map.
    if (load.IsRunning()) database->m_loadingAssetBundles[name] = load;
    return load;
}

Steps ContentDatabase::CoLoadBundle(std::string name, bool allowDownload, Callback<Ref<AssetBundle>> callback,
                                    Callback<float> onProgress) {
    using States = DownloadingOperation::States;
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    bool isOnDevice = true;
    if (allowDownload && AssetUpdateSystem::Instance()->GetAssetUpdateInfo(name)) {
        const auto download = manager->Downloader()->DownloadFiles(name, {manager->GetAssetBundleNameWithHash(name)});
        while (download->state == States::Active) {
            onProgress(download->progress);
            co_yield {};
        }
        isOnDevice = download->state == States::Complete;
    }

    // After a failed download no load is tried, and the callback gets null.
    const Ref<AssetBundle> bundle = isOnDevice ? manager->LoadAssetBundle(name) : nullptr;
    if (!bundle) {
        Log::Error("Failed to {} asset bundle: {}", isOnDevice ? "load" : "download", name);
    } else if (!m_assetBundles.contains(bundle->Name())) {
        LoadBundleRoot(bundle);
    }
    // Erased before the callback, which may ask for the same name again. After a failure it would
    // otherwise wait on the very routine that is calling it.
    m_loadingAssetBundles.erase(name);
    callback(bundle);
}

Steps ContentDatabase::CoWaitLoading(std::string name, Routine loading, Callback<Ref<AssetBundle>> callback) {
    co_yield Co::Wait(loading);
    // The routine carries no result, so success is read from the map.
    const LoadedAssetBundle* loaded = FindValue(m_assetBundles, name);
    if (!loaded) Log::Error("Bundle loading failed: {}", name);
    callback(loaded ? loaded->bundle : nullptr);
}

void ContentDatabase::LoadBundleRoot(Ref<AssetBundle> bundle) {
    const Ref<IAssetBundleRoot> root = bundle->Load<IAssetBundleRoot>(IAssetBundleRoot::ASSET_NAME);
    if (root) root->BundleLoaded();
    // Stored even when the root is null. UnloadBundle then skips the root's call.
    m_assetBundles[bundle->Name()] = {bundle, root};
    Log::Info("Loaded asset bundle: {}", bundle->Name());
}

void ContentDatabase::UnloadBundle(const std::string& name) {
    // Taking the entry out first makes the bundle count as not loaded during BundleUnloading,
    // while the extracted node still holds both references.
    const auto loaded = Instance()->m_assetBundles.extract(name);
    if (!loaded) return;
    if (loaded.mapped().root) loaded.mapped().root->BundleUnloading();
    AssetBundleManager::Instance()->UnloadBundle(name, true);
    Log::Info("Released asset bundle: {}", name);
}

std::string ContentDatabase::CaseBundleName(int chapterId) {
    return fmt::format("case{}", chapterId);
}

std::string ContentDatabase::SecretsBundleName(int reportId) {
    return fmt::format("secrets{}", reportId);
}

}  // namespace quillby::game
