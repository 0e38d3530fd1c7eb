/*
 * Holds the open bundles in the order of their opening and the assets by instance id, and answers
 * a search by asking the bundles in turn. The built-in bundles are opened by the first call of
 * Open, Find or Names. Assets come in through Adopt, whether from a bundle, an inline record or
 * the running game, and what is closed or destroyed is passed to detail::Bury.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>
#include <ranges>
#include <set>

#include "base/files.h"
#include "base/log.h"
#include "engine/application.h"
#include "engine/platform/folders.h"

namespace quillby::engine {

Ref<AssetBundle> AssetStore::Open(std::unique_ptr<AssetBundle> bundle) {
    // The built-in bundles must take the first places: Find starts from the back, so a bundle
    // opened later can replace a built-in name.
    OpenBuiltInBundles();
    return m_bundles.emplace_back(std::move(bundle)).get();
}

void AssetStore::OpenBuiltInBundles() {
    // The flag is set before the loop because LoadFromFile calls Open, which comes back here;
    // otherwise the two would call each other without end.
    if (std::exchange(m_hasBuiltInBundles, true)) return;
    for (const Path& file : ListFiles(Folders::Content() / "builtin", ".bundle")) {
        if (!AssetBundle::LoadFromFile(file)) Log::Error("The game's content is damaged: {}", file.string());
    }
}

void AssetStore::Close(AssetBundle& bundle) {
    const auto found = std::ranges::find(m_bundles, &bundle, &std::unique_ptr<AssetBundle>::get);
    if (found == m_bundles.end()) return;
    detail::Bury(std::move(*found));
    m_bundles.erase(found);
}

Object* AssetStore::Find(std::string_view name, detail::ObjectTest test, AssetBundle* preferred) {
    OpenBuiltInBundles();
    if (Object* found = preferred ? preferred->Find(name, test) : nullptr) return found;
    // Counts down without passing below zero: three bundles give 2, 1, 0, and none gives no round.
    for (size_t i = m_bundles.size(); i-- > 0;) {
        if (Object* found = m_bundles[i]->Find(name, test)) return found;
    }
    return nullptr;
}

std::vector<std::string> AssetStore::Names(std::string_view prefix, std::string_view type) {
    OpenBuiltInBundles();
    // The set sorts the names and lists one only once, even if several bundles or types have it.
    std::set<std::string> names;
    for (const auto& bundle : m_bundles) {
        for (const auto& [name, slot] : bundle->m_slots) {
            if (name.starts_with(prefix) && (type.empty() || slot.type == type)) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

void AssetStore::Adopt(std::unique_ptr<Asset> asset) {
    const int id = asset->InstanceId();
    m_assets.emplace(id, std::move(asset));
}

void AssetStore::Destroy(Asset& asset) {
    // An asset that the store does not hold gives an empty node, and nothing happens.
    if (auto node = m_assets.extract(asset.InstanceId())) detail::Bury(std::move(node.mapped()));
}

Asset* AssetStore::ReadInline(const Json& fields, const ObjectClass& assetClass, const ReadOptions& options) {
    std::unique_ptr<Asset> created(static_cast<Asset*>(assetClass.create().release()));
    Asset* asset = created.get();
    ReadValue(assetClass.type(), dynamic_cast<void*>(asset), fields, {}, options);
    asset->OnLoaded();
    // Adopted only once it is complete, so if reading or OnLoaded throws, the asset goes with the
    // local pointer.
    Adopt(std::move(created));
    const auto* scope = static_cast<const ReadScope*>(options.context);
    // Listed with the bundle's own assets, so that Unload can destroy it along with them.
    if (scope && scope->bundle) scope->bundle->m_loaded.emplace_back(asset);
    return asset;
}

void AssetStore::ReleaseUnused(int usedSinceFrame) {
    for (const auto& [id, asset] : m_assets) asset->ReleaseUnused(usedSinceFrame);
}

// Bundles go first, the latest opened leading, each with what it loaded; then whatever assets
// remain. Unload and Destroy each remove an element, which is what ends the loops.
void AssetStore::Clear() {
    while (!m_bundles.empty()) m_bundles.back()->Unload(true);
    while (!m_assets.empty()) Destroy(*m_assets.rbegin()->second);
}

void AssetStore::ReportError(std::string_view asset, const std::exception& error, uint32_t origin) {
    if (!m_errorHandler) return Log::Error("Cannot load {}: {}", asset, error.what());
    const auto* located = dynamic_cast<const RecordError*>(&error);
    // The place recorded in the error wins over the caller's, and 0 counts as no place.
    m_errorHandler(located && located->Origin() ? located->Origin() : origin, asset, error.what());
}

}  // namespace quillby::engine
