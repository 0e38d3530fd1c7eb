/*
 * Finds out which bundles the server has in a newer version, and fetches single bundles from the
 * downloaded copies, the server or the app. CoCheckUpdatedAssets fills m_assetsRequiringUpdate
 * from the server's metadata, and GetAssetBundle consults that map to decide whether a downloaded
 * copy may still be used. CoDownloadAssetBundle takes an entry out again once the new file has
 * loaded. The free functions forward to the system's instance for callers that do not include its
 * header.
 */
#include "base/log.h"
#include "base/text.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/asset_update_system.h"
#include "game/content/bundle_updates.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/content_database.h"
#include "game/content/downloads/asset_requests.h"
#include "shared/config/lookup.h"

namespace quillby::game {
namespace {

// Takes its arguments by value, because the routine goes on after the caller's own are gone. It
// yields once first, so that neither the load nor the callback happens in its first step.
Steps CoLoadAssetBundleFromFile(Path file, Callback<Ref<AssetBundle>> callback) {
    co_yield {};
    callback(AssetBundle::LoadFromFile(file));
}

// Answers with whether the metadata arrived and how many bytes are to be loaded. With a server
// size of 5000, differing checksums give (true, 5000) and equal ones (true, 0). An asset that the
// metadata does not list gives 0 too, and a failed request (false, 0).
Steps CoDetermineDownloadSize(std::string name, Callback<bool, int64_t> callback) {
    const std::string checksum = DownloadedChecksum(name);
    const auto request = RequestAssetsMetadata({name});
    co_yield Co::Wait(request);
    if (!request->result) Log::Warning("Error loading asset metadata: {}", request->message);
    const Vantor::Assets::Info* info = request->result ? FindValue(*request->result, name) : nullptr;
    callback(request->result.has_value(), info && info->Hash != checksum ? info->Size : 0);
}

}  // namespace

Routine AssetUpdateSystem::CheckUpdatedAssets() {
    // Until the new check is through, GetAssetUpdateInfo finds nothing, and if the request fails
    // the map stays empty.
    m_assetsRequiringUpdate.clear();
    return RunRoutine(this, CoCheckUpdatedAssets());
}

Steps AssetUpdateSystem::CoCheckUpdatedAssets() {
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    const Ref<AssetBundleDownloader> downloader = AssetBundleManager::Downloader();
    // The remote names are built from the downloader's hash map, which a configuration still on
    // its way may replace. Asking earlier could compare against outdated names.
    co_yield Co::WaitUntil([&] { return !downloader->IsDownloadingConfig(); });
    const AssetBundleManager::BuiltNames bundles = manager->GetAllFilesToDownloadOrUpdate();
    if (bundles.empty()) co_return;

    const auto request = RequestAssetsMetadata(downloader->RemoteFileNames({bundles.begin(), bundles.end()}));
    co_yield Co::Wait(request);
    if (!request->result) {
        Log::Warning("Error loading asset metadata: {}\n{}", request->message, Join(request->missing, "\n"));
        co_return;
    }
    for (const std::string& bundle : bundles) {
        const std::string remoteName = downloader->GetRemoteFileName(bundle);
        const Vantor::Assets::Info* info = FindValue(*request->result, remoteName);
        // Skips what the server does not list, what the app includes and what is already
        // downloaded. GetDowloadedFilePath is more than a query: it forgets and deletes a download
        // whose file name no longer fits the current remote name.
        if (!info || manager->IsAssetBundleIncluded(bundle) || downloader->GetDowloadedFilePath(bundle)) continue;
        Log::Info("Asset {} requires update: {}", bundle, remoteName);
        m_assetsRequiringUpdate[bundle] = {info->Size, info->Hash};
    }
}

std::optional<AssetUpdateSystem::AssetInfo> AssetUpdateSystem::GetAssetUpdateInfo(const std::string& name) const {
    return CopyOf(FindValue(m_assetsRequiringUpdate, AssetBundleManager::Instance()->GetAssetBundleNameWithHash(name)));
}

std::optional<int64_t> BundleUpdateSize(const std::string& name) {
    const std::optional<AssetUpdateSystem::AssetInfo> update = AssetUpdateSystem::Instance()->GetAssetUpdateInfo(name);
    return update ? std::optional(update->size) : std::nullopt;
}

Routine CheckBundleUpdates() {
    return AssetUpdateSystem::Instance()->CheckUpdatedAssets();
}

void AssetUpdateSystem::DetermineBundleDownloadSize(const std::string& name, Callback<bool, int64_t> callback) {
    RunRoutine(this, CoDetermineDownloadSize(name, std::move(callback)));
}

Routine AssetUpdateSystem::GetAssetBundle(const std::string& name, bool allowDownload,
                                          Callback<Ref<AssetBundle>> callback, Callback<int64_t> onDownloadProgress) {
    const std::optional<std::string> cached = SessionManager::Instance()->Assets().Get(name);
    // The map is searched for the name as given, with no translation from a plain name as in
    // GetAssetUpdateInfo, so an update is noticed only under the built name.
    if (cached && !m_assetsRequiringUpdate.contains(name)) {
        Log::Info("Found cached copy from Vantor assets: {}", name);
        return RunRoutine(this, CoLoadAssetBundleFromFile(*cached, callback));
    }
    // Once a download is allowed, the bundled copy is not tried: if the download fails, the
    // callback gets null. The bundled copy serves only callers that forbid downloads.
    if (allowDownload) return RunRoutine(this, CoDownloadAssetBundle(name, callback, onDownloadProgress));

    const Path bundled = ContentDatabase::GetAppAssetBundlePath(name);
    if (!exists(bundled)) {
        // Here the callback runs before the method returns, and the returned Routine is empty.
        callback(nullptr);
        return {};
    }
    Log::Info("Found bundled copy from app assets: {}", name);
    return RunRoutine(this, CoLoadAssetBundleFromFile(bundled, callback));
}

Steps AssetUpdateSystem::CoDownloadAssetBundle(std::string name, Callback<Ref<AssetBundle>> callback,
                                               Callback<int64_t> onDownloadProgress) {
    Log::Info("Downloading asset bundle: {}", name);
    const auto request = RequestAssets({name}, [=](const AssetPaths&, const AssetNames&, double, double bytesLoaded) {
        onDownloadProgress(static_cast<int64_t>(bytesLoaded));
    });
    co_yield Co::Wait(request);
    if (!request->result) {
        Log::Error("Failed to download asset bundle {}: {} - {}", name, NameOf(*request->errorCode), request->message);
        callback(nullptr);
        co_return;
    }
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(request->result->at(name));
    // The entry goes only if the file could be loaded. Otherwise the bundle stays marked, and
    // GetAssetBundle keeps passing over the cached copy.
    if (bundle) {
        Log::Info("Asset bundle downloaded: {}", name);
        m_assetsRequiringUpdate.erase(name);
    }
    callback(bundle);
}

}  // namespace quillby::game
