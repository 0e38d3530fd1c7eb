/*
 * Holds textures by id, along with the ids still being made. A maker calls PreLoad and later
 * Cache, which ends the announcement; in between, WaitPreLoad starts a routine that waits for that
 * and then passes on the texture. Release hands a texture over, while those still held are
 * destroyed with the cache.
 */
#include "framework/ui/visual/texture_cache.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {
namespace {

// The parameters are taken by value because the routine outlives the call; references could dangle
// once it has yielded.
Steps CoWaitPreLoad(Ref<TextureCache> cache, std::string id, Callback<Ref<Texture>> callback) {
    co_yield Co::WaitUntil([&] { return !cache->IsPreLoading(id); });
    callback(cache->Get(id));
}

}  // namespace

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

void TextureCache::Cache(const std::string& id, Ref<Texture> texture) {
    // Erased first, so that waiters go on even when the id is taken and the call throws.
    m_preLoading.erase(id);
    if (!m_cache.emplace(id, texture).second) throw std::invalid_argument("The texture cache already holds " + id);
    LogChange("Cached", id);
}

Ref<Texture> TextureCache::Get(const std::string& id) const {
    const Ref<Texture>* texture = FindValue(m_cache, id);
    return texture ? *texture : Ref<Texture>();
}

Routine TextureCache::WaitPreLoad(const std::string& id, Callback<Ref<Texture>> callback) {
    if (IsPreLoading(id)) return RunRoutine(this, CoWaitPreLoad(this, id, std::move(callback)));
    callback(Get(id));
    return {};
}

Ref<Texture> TextureCache::Release(const std::string& id) {
    const Ref<Texture> texture = Get(id);
    if (m_cache.erase(id) > 0) LogChange("Released", id);
    return texture;
}

void TextureCache::Destroy(const std::string& id) {
    engine::Destroy(Get(id));
    if (m_cache.erase(id) > 0) LogChange("Freed", id);
}

void TextureCache::Clear() {
    // Announcements are left alone, so a texture still being made can be cached afterwards.
    for (const auto& [id, texture] : std::exchange(m_cache, {})) engine::Destroy(texture);
    Log::Info("Cleared texture cache");
}

int64_t TextureCache::CacheSize() const {
    int64_t bytes = 0;
    for (const auto& [id, texture] : m_cache) {
        // Widening the first factor keeps the whole product in 64 bits.
        if (texture) bytes += int64_t{sizeof(Pixel)} * texture->Width() * texture->Height();
    }
    return bytes;
}

void TextureCache::OnDestroyed() {
    Clear();
    SingletonBehaviour::OnDestroyed();
}

void TextureCache::LogChange(std::string_view what, const std::string& id) const {
    Log::Info("{} texture {}, cache size: {} MB", what, id, static_cast<float>(CacheSize()) / MEGABYTE);
}

}  // namespace quillby::korvel
