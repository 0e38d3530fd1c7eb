#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/asset_bundle.h"

namespace quillby::engine {

// Where a record that is being read stands; the context of its ReadOptions.
struct ReadScope {
    AssetBundle* bundle = nullptr;
    // The object whose component is being read, if it is one.
    SceneObject* object = nullptr;
};

// Owns the open bundles and every asset. The engine's own, and the content builder's.
class AssetStore {
public:
    using ErrorHandler = std::function<void(uint32_t origin, std::string_view asset, std::string_view message)>;

    Ref<AssetBundle> Open(std::unique_ptr<AssetBundle> bundle);
    void Close(AssetBundle& bundle);
    // The preferred bundle first, then the others from the latest opened.
    Object* Find(std::string_view name, detail::ObjectTest test, AssetBundle* preferred = nullptr);
    std::vector<std::string> Names(std::string_view prefix, std::string_view type);

    void Adopt(std::unique_ptr<Asset> asset);
    void Destroy(Asset& asset);
    // Makes the asset that a field spells out in place of a name. It lives as long as what holds the field.
    Asset* ReadInline(const Json& fields, const ObjectClass& assetClass, const ReadOptions& options);
    // What each asset can make again from its bundle and is not using; the assets themselves all stay.
    void ReleaseUnused(int usedSinceFrame);
    // Every asset of the class that is loaded or was made at run time.
    template <class T>
    std::vector<Ref<T>> Loaded() const {
        std::vector<Ref<T>> found;
        for (const auto& [id, asset] : m_assets) {
            if (auto* typed = dynamic_cast<T*>(asset.get())) found.emplace_back(typed);
        }
        return found;
    }
    void Clear();

    // Content that cannot be read is a logged error, unless a handler takes it.
    void SetErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }
    void ReportError(std::string_view asset, const std::exception& error, uint32_t origin = 0);
    // The game takes the nearest object of a name; the content builder refuses a name that two objects fit as near.
    void RefuseAmbiguousNames(bool refuse) { m_refusesAmbiguousNames = refuse; }
    bool RefusesAmbiguousNames() const { return m_refusesAmbiguousNames; }

private:
    void OpenBuiltInBundles();

    bool m_hasBuiltInBundles = false;
    bool m_refusesAmbiguousNames = false;
    std::vector<std::unique_ptr<AssetBundle>> m_bundles;
    std::map<int, std::unique_ptr<Asset>> m_assets;
    ErrorHandler m_errorHandler;
};

}  // namespace quillby::engine
