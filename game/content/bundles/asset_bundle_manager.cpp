/*
 * Turns a request for a bundle into a loaded one: the manifest maps the plain name to the built
 * name, and the bundle then comes from memory, from a downloaded copy or from the game's own
 * folder, tried in that order. Waking prepares the downloader, the manifest and the list of
 * shipped bundles, and preloading waits for the start. Loading and unloading share one map keyed
 * by built name. The download queries filter the manifest's bundles by the shipped list, the
 * preload list and what the downloader reports.
 */
#include "game/content/bundles/asset_bundle_manager.h"

#include "base/log.h"
#include "engine/platform/folders.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/data/asset_lists.h"

namespace quillby::game {
namespace {

// Loading a bundle is routine, so its traces are information: a warning would cry wolf at every launch.
Ref<AssetBundle> LoadAssetBundleFromPath(const Path& file) {
    Log::Info("Loading the bundle at {}", file.string());
    return AssetBundle::LoadFromFile(file);
}

}  // namespace

COMPONENT(AssetBundleManager);

AssetBundleManager::AssetBundleManager() = default;
AssetBundleManager::~AssetBundleManager() = default;

void AssetBundleManager::Describe(Fields<AssetBundleManager>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_preload);
}

Ref<AssetBundleDownloader> AssetBundleManager::Downloader() {
    return Instance()->m_downloader;
}

Ref<IAssetBundlePolicy> AssetBundleManager::BundlePolicy() {
    return Instance()->m_bundlePolicy;
}

Path AssetBundleManager::InternalBundlesPath() {
    return Folders::Content() / "Bundles";
}

// The downloader is initialised here as well as in its own OnAwake, so it is ready whichever
// component wakes first. The manifest comes before the included list, whose fallback needs the
// name map to find the built name of "shared".
void AssetBundleManager::OnAwake() {
    m_downloader = GetComponent<AssetBundleDownloader>();
    m_bundlePolicy = GetComponent<IAssetBundlePolicy>();
    m_downloader->Init();
    LoadManifest();
    LoadIncludedBundles();
}

// The results are dropped because the map of loaded bundles keeps them. A bundle that fails to
// load does not stop the ones after it.
void AssetBundleManager::OnStart() {
    for (const std::string& name : m_preload) LoadAssetBundle(name);
}

std::string AssetBundleManager::GetManifestAssetBundleName() const {
    return m_bundlePolicy->GetPlatformName(RuntimePlatform::LinuxDesktop).value_or("");
}

// A name without an entry comes back unchanged, so built names pass through and a plain name stays
// plain until the manifest is loaded. With the hash "9f3", both "case1" and "case1_9f3" give
// "case1_9f3".
std::string AssetBundleManager::GetAssetBundleNameWithHash(const std::string& name) const {
    const std::string* builtName = FindValue(m_nameToHashedName, name);
    return builtName ? *builtName : name;
}

// Returns at once after the first success; after a failure each call tries the file again.
bool AssetBundleManager::LoadManifest() {
    if (m_manifest) return true;
    const Path file = InternalBundlesPath() / GetManifestAssetBundleName();
    // This bundle is not entered in m_loadedAssetBundles, so the unload methods do not reach it.
    if (const auto bundle = LoadAssetBundleFromPath(file))
        m_manifest = bundle->Load<AssetBundleManifest>("AssetBundleManifest");
    if (!m_manifest) {
        Log::Error("Failed to load AssetBundle manifest bundle from {}", file.string());
        return false;
    }
    for (const auto& [builtName, bundle] : m_manifest->bundles) {
        // For the built name "case1_9f3" with the hash "9f3", the suffix "_9f3" has 4 of the 9
        // characters, which leaves "case1" as the key. A name that does not end in its own hash
        // gets no entry and is found only by its full name.
        const std::string suffix = "_" + bundle.hash;
        if (builtName.ends_with(suffix))
            m_nameToHashedName[builtName.substr(0, builtName.size() - suffix.size())] = builtName;
    }
    return true;
}

void AssetBundleManager::LoadIncludedBundles() {
    const Ref<TextAsset> list = Assets::Load<TextAsset>(INCLUDED_ASSET_BUNDLES_RESOURCE);
    if (!list) {
        Log::Error("Failed to load IncludedAssetBundles.json. Use defaults.");
        m_includedBundles = {GetManifestAssetBundleName(), GetAssetBundleNameWithHash("shared")};
        return;
    }
    const Json document = Json::Parse(list->Text(), list->Name());
    // Names are stored as written and later compared with built names, so the list has to hold
    // built names. Entries that are not strings are skipped.
    for (const Json& name : document.At("included").Items()) {
        if (name.IsString()) m_includedBundles.insert(name.AsString());
    }
}

Ref<AssetBundle> AssetBundleManager::LoadAssetBundle(const std::string& name) {
    if (!LoadManifest()) {
        Log::Warning("Failed to Load Asset Bundle Manifest: {}", GetManifestAssetBundleName());
        return nullptr;
    }
    const std::string builtName = GetAssetBundleNameWithHash(name);
    Log::Info("Loading bundle {}", builtName);
    const Ref<AssetBundle> bundle = LoadAssetBundleWithoutDependencies(builtName);
    if (!bundle) return nullptr;
    // When a dependency is missing the caller gets null, but the bundle and the dependencies
    // before it stay in the map, so a later call finds them there and loads only what is lacking.
    for (const std::string& dependency : m_manifest->DependenciesOf(builtName)) {
        if (LoadAssetBundleWithoutDependencies(dependency)) continue;
        Log::Error("Failed to load bundle {} due to missing dependency: {}", builtName, dependency);
        return nullptr;
    }
    return bundle;
}

Ref<AssetBundle> AssetBundleManager::LoadAssetBundleWithoutDependencies(const std::string& builtName) {
    Log::Info("Load bundle: {}", builtName);
    if (const Ref<AssetBundle> loaded = FindRef(m_loadedAssetBundles, builtName)) return loaded;
    Ref<AssetBundle> bundle = LoadDownloadedCopy(builtName);
    // Reached when there is no downloaded copy or it would not load. Only shipped bundles have a
    // file in the game's folder to fall back on.
    if (!bundle && m_includedBundles.contains(builtName))
        bundle = LoadAssetBundleFromPath(InternalBundlesPath() / builtName);
    if (!bundle) return nullptr;
    // Entered before the signal goes out, so a handler that asks for the same bundle gets this one
    // and does not start a second load.
    m_loadedAssetBundles[builtName] = bundle;
    OnAssetBundleLoaded(bundle);
    return bundle;
}

// A broken download is deleted, so that it is fetched again. The game's own files never are.
Ref<AssetBundle> AssetBundleManager::LoadDownloadedCopy(const std::string& builtName) {
    const std::optional<Path> file = m_downloader->GetDowloadedFilePath(builtName);
    Log::Info("Loading a bundle without its dependencies from {}", file.value_or("").string());
    if (!file) return nullptr;
    if (const Ref<AssetBundle> bundle = LoadAssetBundleFromPath(*file)) return bundle;

    std::error_code error;
    // With an error code the removal reports failure without throwing, and the downloader is told
    // of the broken file either way.
    remove(*file, error);
    if (error)
        Log::Error("Failed to delete broken asset bundle file: {}\n{}", file->filename().string(), error.message());
    m_downloader->HandleBrokenFilePath(builtName);
    return nullptr;
}

// Extracting takes the entry out of the map before the bundle is unloaded. A name that is not
// loaded yields an empty node and nothing happens. Dependencies stay loaded.
void AssetBundleManager::UnloadBundle(const std::string& name, bool unloadAllLoadedObjects) {
    const auto loaded = m_loadedAssetBundles.extract(GetAssetBundleNameWithHash(name));
    if (loaded && loaded.mapped()) loaded.mapped()->Unload(unloadAllLoadedObjects);
}

// Starts from the first entry each time, since UnloadBundle removes the very entry an iterator
// would stand on.
void AssetBundleManager::DebugUnloadAllBundles() {
    while (!m_loadedAssetBundles.empty()) UnloadBundle(m_loadedAssetBundles.begin()->first, false);
}

// Without a manifest the dependencies are unknown, and only the bundle itself is checked.
bool AssetBundleManager::IsAssetBundleIncluded(const std::string& name) const {
    const std::string builtName = GetAssetBundleNameWithHash(name);
    const auto isIncluded = [&](const std::string& bundle) { return m_includedBundles.contains(bundle); };
    return isIncluded(builtName) &&
           (!m_manifest || std::ranges::all_of(m_manifest->DependenciesOf(builtName), isIncluded));
}

bool AssetBundleManager::IsDownloaded(const std::string& builtName) const {
    return m_downloader->GetDowloadedFilePath(builtName).has_value();
}

template <class Predicate>
AssetBundleManager::BuiltNames AssetBundleManager::SelectBundles(Predicate isWanted) {
    if (!LoadManifest()) {
        Log::Info("No Asset Bundle Manifest available");
        return {};
    }
    BuiltNames names;
    std::ranges::copy_if(m_manifest->AllBundles(), std::inserter(names, names.end()), isWanted);
    return names;
}

// The two sets cannot overlap, as one holds only bundles outside the shipped list and the other
// only those in it. Without the exclusion the result is the whole manifest except the shipped
// bundles that are preloaded.
AssetBundleManager::BuiltNames AssetBundleManager::GetAllFilesToDownload(bool excludeDownloaded) {
    BuiltNames names = SelectBundles([&](const std::string& name) {
        return !m_includedBundles.contains(name) && !(excludeDownloaded && IsDownloaded(name));
    });
    names.merge(GetUpdatedIncludedFilesToDownload(excludeDownloaded));
    return names;
}

AssetBundleManager::BuiltNames AssetBundleManager::GetUpdatedIncludedFilesToDownload(bool excludeDownloaded) {
    return SelectBundles([&](const std::string& name) {
        // The preload list may hold plain names, so each is mapped before it is compared with the
        // manifest's built name.
        const auto isThis = [&](const std::string& preloaded) { return GetAssetBundleNameWithHash(preloaded) == name; };
        if (!m_includedBundles.contains(name) || std::ranges::any_of(m_preload, isThis)) return false;
        // Without the exclusion every shipped bundle that is not preloaded qualifies, changed or
        // not.
        return !excludeDownloaded || (m_downloader->HasAssetBundleBeenUpdated(name) && !IsDownloaded(name));
    });
}

// Unlike GetAllFilesToDownload, this leaves shipped bundles out altogether.
AssetBundleManager::BuiltNames AssetBundleManager::GetAllFilesToDownloadOrUpdate() {
    return SelectBundles([&](const std::string& name) {
        return !m_includedBundles.contains(name) &&
               (m_downloader->HasAssetBundleBeenUpdated(name) || !IsDownloaded(name));
    });
}

}  // namespace quillby::game
