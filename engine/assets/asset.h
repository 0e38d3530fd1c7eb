#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/reflection.h"

namespace quillby::engine {

// Content that objects share: a sprite, a clip, a material, a table of game data. It is a record, whose class lists
// its fields in Describe and registers with ASSET(Class), and it may come with bytes, such as an image or a font.
// Hold it by Ref: it lives until its bundle is unloaded or, if it was made at run time, until it is destroyed.
class Asset : public Object {
public:
    static void Describe(Fields<Asset>&) {}

    const std::string& Name() const { return m_assetName; }
    void SetName(std::string name) { m_assetName = std::move(name); }
    // Reads the bytes from the bundle at each call; empty if there are none.
    std::string ReadBytes() const;

    // The content builder calls it on each asset, to learn what would go wrong at run time.
    virtual void CheckContent(ContentCheck& /*check*/) {}

protected:
    // The fields have been read. If it throws, the error is logged and the asset is absent.
    virtual void OnLoaded() {}
    // Let go of what can be made again from the bundle, unless it has been in use since that frame.
    virtual void ReleaseUnused(int /*usedSinceFrame*/) {}

private:
    friend class AssetBundle;
    friend class AssetStore;

    std::string m_assetName;
    std::function<std::string()> m_readBytes;
};

// A file as it was: JSON, a table, an archive.
class TextAsset final : public Asset {
public:
    std::string Text() const { return ReadBytes(); }
};

namespace detail {
void AdoptAsset(std::unique_ptr<Asset> asset);
}

// Makes an asset that belongs to no bundle. It lives until Destroy, or as long as the application.
template <class T, class... Args>
Ref<T> CreateAsset(Args&&... args) {
    auto asset = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> created = asset.get();
    detail::AdoptAsset(std::move(asset));
    return created;
}

}  // namespace quillby::engine
