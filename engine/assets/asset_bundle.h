#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/json.h"
#include "engine/assets/assets.h"

namespace quillby {
class ZipReader;
}

namespace quillby::engine {

// One asset as it is stored.
struct BundleEntry {
    static constexpr std::string_view TEMPLATE = "Template";

    // A registered asset class, or TEMPLATE.
    std::string type;
    std::string name;
    Json fields;
    std::string bytes;
};

// A file of assets, each loaded when it is first asked for. While a bundle is open, Assets and the references of
// other bundles find its assets too. The engine owns it until Unload.
class AssetBundle final : public Object {
public:
    // Null, with a warning, if the file is missing or is no bundle.
    static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    // For the content builder and for tests.
    static Ref<AssetBundle> FromEntries(std::string name, std::vector<BundleEntry> entries);
    // The bytes of a bundle file. The same entries always give the same bytes.
    static std::string Write(std::string_view name, std::span<const BundleEntry> entries);
    // The reverse. Throws if the bytes are damaged.
    static std::vector<BundleEntry> Parse(std::string bytes);
    ~AssetBundle() override;

    // The plain name, without a hash.
    const std::string& Name() const { return m_name; }
    bool Contains(std::string_view name) const { return m_slots.contains(name); }
    // As Assets::Load, from this bundle alone.
    template <class T>
    Ref<T> Load(std::string_view name) {
        return dynamic_cast<T*>(Find(name, detail::IsA<T>));
    }
    // What was loaded from it is either destroyed, so that Refs to it turn false, or stays for the rest of the run.
    void Unload(bool destroyLoadedObjects);

private:
    friend class AssetStore;

    // An entry, and what was made of it.
    struct Slot {
        std::string type;
        Json fields;
        std::string bytes;
        bool wasRead = false;
        Ref<Object> object;
    };

    AssetBundle() = default;

    Object* Find(std::string_view name, detail::ObjectTest test);
    void Read(const std::string& name, Slot& slot);
    void ReadAsset(const std::string& name, Slot& slot, const Json& fields);

    std::string m_name;
    std::shared_ptr<ZipReader> m_archive;
    std::multimap<std::string, Slot, std::less<>> m_slots;
    // The assets, the inline assets and the template roots that came from it.
    std::vector<Ref<Object>> m_loaded;
};

// Lists the bundles of a build by their built names: the plain name, "_" and the hash of the content.
class AssetBundleManifest final : public Asset {
public:
    struct Bundle {
        static void Describe(Fields<Bundle>& fields);

        // 32 hexadecimal digits.
        std::string hash;
        // Built names, the indirect ones too.
        std::vector<std::string> dependencies;
    };

    static void Describe(Fields<AssetBundleManifest>& fields);

    std::vector<std::string> AllBundles() const;
    // Both are empty for an unknown name.
    std::string HashOf(std::string_view builtName) const;
    std::vector<std::string> DependenciesOf(std::string_view builtName) const;

    std::map<std::string, Bundle, std::less<>> bundles;
};

}  // namespace quillby::engine
