/*
 * Keeps a bundle as a table of slots by name and makes each slot's object only when a search first
 * meets it. LoadFromFile fills the slots with types and names from a zip archive, FromEntries with
 * whole entries from memory, and both hand the bundle to the AssetStore, which owns it. Find then
 * leads through Read to a template tree or to ReadAsset. What is made is noted in m_loaded, from
 * which Unload destroys it. Write and Parse turn entries into file bytes and back without opening
 * a bundle.
 */
#include "engine/assets/asset_bundle.h"

#include <algorithm>

#include "base/archive.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/tree_builder.h"
#include "engine/scene/world.h"

// A bundle file is a zip archive: "name" holds its name, and each asset has "fields/<type>/<name>", in JSON,
// and perhaps "bytes/<type>/<name>".
namespace quillby::engine {
namespace {

constexpr std::string_view NAME_ENTRY = "name";
constexpr std::string_view FIELDS_FOLDER = "fields/";
constexpr std::string_view BYTES_FOLDER = "bytes/";

// The folder brings its own slash: "fields/", "Sprite" and "ui/star" give "fields/Sprite/ui/star".
std::string EntryPath(std::string_view folder, std::string_view type, std::string_view name) {
    return fmt::format("{}{}/{}", folder, type, name);
}

// The type and name of each asset in the archive.
std::vector<BundleEntry> ListEntries(const ZipReader& archive) {
    std::vector<BundleEntry> entries;
    for (std::string_view path : archive.Names()) {
        // Each asset is listed once, by its fields entry; the bundle's name and the bytes entries
        // are passed over.
        if (!path.starts_with(FIELDS_FOLDER)) continue;
        path.remove_prefix(FIELDS_FOLDER.size());
        // The first slash ends the type, so a name may hold slashes itself: "Sprite/ui/star"
        // splits into "Sprite" and "ui/star".
        const size_t slash = path.find('/');
        entries.push_back({std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))});
    }
    return entries;
}

}  // namespace

AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    try {
        bundle->m_archive = std::make_shared<ZipReader>(ZipReader::OpenFile(path));
        const std::optional<std::string> name = bundle->m_archive->Read(NAME_ENTRY);
        if (!name) throw ArchiveError("it is not a bundle");
        bundle->m_name = *name;
    } catch (const std::runtime_error& error) {
        Log::Warning("Cannot open the bundle {}: {}", path.string(), error.what());
        return nullptr;
    }
    // Only types and names are taken here; the fields stay in the archive until Read. Assets of
    // different types may share a name, and the multimap keeps them in the archive's order, which
    // is the order in which Find tries them.
    for (BundleEntry& entry : ListEntries(*bundle->m_archive))
        bundle->m_slots.emplace(std::move(entry.name), Slot{std::move(entry.type)});
    return Service<AssetStore>().Open(std::move(bundle));
}

Ref<AssetBundle> AssetBundle::FromEntries(std::string name, std::vector<BundleEntry> entries) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    // There is no m_archive in this case, and that is how Read and ReadAsset know to take the
    // fields and bytes from the slot.
    bundle->m_name = std::move(name);
    for (BundleEntry& entry : entries) {
        bundle->m_slots.emplace(std::move(entry.name),
                                Slot{std::move(entry.type), std::move(entry.fields), std::move(entry.bytes)});
    }
    return Service<AssetStore>().Open(std::move(bundle));
}

std::string AssetBundle::Write(std::string_view name, std::span<const BundleEntry> entries) {
    std::vector<ZipEntry> files = {{std::string(NAME_ENTRY), std::string(name)}};
    for (const BundleEntry& entry : entries) {
        files.push_back({EntryPath(FIELDS_FOLDER, entry.type, entry.name), entry.fields.Dump(), false});
        // An asset without bytes gets no bytes entry, and Parse turns the missing entry back into
        // an empty string.
        if (!entry.bytes.empty())
            files.push_back({EntryPath(BYTES_FOLDER, entry.type, entry.name), entry.bytes, false});
    }
    return WriteZip(files);
}

std::vector<BundleEntry> AssetBundle::Parse(std::string bytes) {
    const ZipReader archive(std::move(bytes));
    std::vector<BundleEntry> entries = ListEntries(archive);
    for (BundleEntry& entry : entries) {
        // ListEntries found this very path, so the entry exists; damaged contents surface as an
        // exception for the caller.
        entry.fields = Json::Parse(archive.Read(EntryPath(FIELDS_FOLDER, entry.type, entry.name)).value());
        entry.bytes = archive.Read(EntryPath(BYTES_FOLDER, entry.type, entry.name)).value_or("");
    }
    return entries;
}

void AssetBundle::Unload(bool destroyLoadedObjects) {
    if (destroyLoadedObjects) {
        // The list is taken out of the member first, so that nothing a destruction sets off can
        // change it during the walk. Without destroyLoadedObjects the assets simply stay in the
        // store, which owns them.
        for (const Ref<Object>& object : std::exchange(m_loaded, {})) Service<World>().DestroyNow(object);
    }
    // This gives up the store's ownership of the bundle, so it has to be the last step.
    Service<AssetStore>().Close(*this);
}

Object* AssetBundle::Find(std::string_view name, detail::ObjectTest test) {
    for (auto [entry, end] = m_slots.equal_range(name); entry != end; ++entry) {
        Slot& slot = entry->second;
        // Every slot of the name is read until one fits, whatever its type: a search for a sprite
        // "star" also loads a template "star" that comes before it.
        if (!slot.wasRead) Read(entry->first, slot);
        // A slot whose reading failed holds nothing, so the search goes on to the next one of that
        // name.
        if (Object* found = detail::SelectFrom(slot.object.Get(), test)) return found;
    }
    return nullptr;
}

// The slot is filled before any field is read, so that assets can refer to each other in a circle.
void AssetBundle::Read(const std::string& name, Slot& slot) {
    // Set before anything can fail or call back into Find. A broken asset is therefore tried and
    // reported once, and a circle ends: if A names B and B names A, the second search for A finds
    // the slot read and takes its object, though A's fields are not complete yet.
    slot.wasRead = true;
    try {
        if (m_archive) slot.fields = Json::Parse(m_archive->Read(EntryPath(FIELDS_FOLDER, slot.type, name)).value());
        // The fields are needed only once, so the slot does not keep them.
        const Json fields = std::exchange(slot.fields, nullptr);
        if (slot.type == BundleEntry::TEMPLATE) {
            TreeBuilder builder(name, *this);
            slot.object = m_loaded.emplace_back(builder.BuildTemplate(fields));
            // Comes after the slot has the root, so that a reference inside the template can lead
            // back to it.
            builder.ReadFields();
        } else {
            ReadAsset(name, slot, fields);
        }
    } catch (const std::exception& error) {
        // Nothing half-read may stay reachable. The error ends here, and to Find the asset is
        // merely absent.
        Service<World>().DestroyNow(slot.object);
        Service<AssetStore>().ReportError(name, error);
    }
}

void AssetBundle::ReadAsset(const std::string& name, Slot& slot, const Json& fields) {
    const ObjectClass* assetClass = ObjectClass::Find(slot.type);
    // Component classes are found by the same lookup, but the unchecked cast below holds only for
    // assets.
    if (!assetClass || assetClass->isComponent) {
        throw RecordError({}, {}, fmt::format("there is no kind of asset named {}", slot.type), fields.Origin());
    }
    std::unique_ptr<Asset> created(static_cast<Asset*>(assetClass->create().release()));
    Asset& asset = *created;
    // The store owns the asset before its fields are read; if reading throws, Read destroys it
    // through the slot.
    Service<AssetStore>().Adopt(std::move(created));
    slot.object = m_loaded.emplace_back(&asset);

    asset.SetName(name);
    // Either function holds what it needs, a share of the archive or the bytes themselves, so
    // ReadBytes goes on working for an asset that outlives its bundle.
    if (m_archive) {
        // Read at each call, so a damaged entry shows only now: the asset then has no bytes, as one without any.
        asset.m_readBytes = [archive = m_archive, path = EntryPath(BYTES_FOLDER, slot.type, name), name] {
            try {
                return archive->Read(path).value_or("");
            } catch (const ArchiveError& error) {
                Log::Error("Cannot read the bytes of {}: {}", name, error.what());
                return std::string();
            }
        };
    } else {
        asset.m_readBytes = [bytes = std::move(slot.bytes)] { return bytes; };
    }
    // Reaches ReadRef as the context, so that names in the fields are looked for in this bundle
    // before the others.
    ReadScope scope{.bundle = this};
    if (!fields.IsNull()) {
        // The cast to void* gives the start of the whole object, of whatever class, which is what
        // a reader that goes by the type needs. With null fields the asset keeps its defaults.
        ReadValue(assetClass->type(), dynamic_cast<void*>(&asset), fields, {}, {.strict = true, .context = &scope});
    }
    // Comes last, so that the hook can rely on the name, the bytes and the fields.
    asset.OnLoaded();
}

ASSET(AssetBundleManifest);

void AssetBundleManifest::Bundle::Describe(Fields<Bundle>& fields) {
    FIELD(hash);
    FIELD(dependencies);
}

void AssetBundleManifest::Describe(Fields<AssetBundleManifest>& fields) {
    FIELD(bundles);
}

std::vector<std::string> AssetBundleManifest::AllBundles() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, bundle] : bundles) names.push_back(name);
    return names;
}

std::string AssetBundleManifest::HashOf(std::string_view builtName) const {
    const Bundle* bundle = FindValue(bundles, builtName);
    return bundle ? bundle->hash : std::string();
}

std::vector<std::string> AssetBundleManifest::DependenciesOf(std::string_view builtName) const {
    // One lookup is enough, with no walk from bundle to bundle, because the stored list includes
    // the indirect dependencies.
    const Bundle* bundle = FindValue(bundles, builtName);
    return bundle ? bundle->dependencies : std::vector<std::string>();
}

}  // namespace quillby::engine
