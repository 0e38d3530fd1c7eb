#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/render/texture.h"
#include "framework/runtime/routine.h"
#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// Owns generated textures by id until its scene ends. Whoever starts making one announces it, so that others can wait
// for it instead of making it again.
class TextureCache : public SingletonBehaviour<TextureCache, SingletonScopeScene> {
public:
    TextureCache();
    ~TextureCache() override;

    // Ends the announcement. Throws when the id is taken.
    void Cache(const std::string& id, Ref<Texture> texture);
    Ref<Texture> Get(const std::string& id) const;

    void PreLoad(const std::string& id) { m_preLoading.insert(id); }
    bool IsPreLoading(const std::string& id) const { return m_preLoading.contains(id); }
    // Calls back at once, and gives no routine, unless the id is announced.
    Routine WaitPreLoad(const std::string& id, Callback<Ref<Texture>> callback);

    // The caller now owns it.
    Ref<Texture> Release(const std::string& id);
    void Destroy(const std::string& id);
    void Clear();

    int64_t CacheSize() const;

protected:
    void OnDestroyed() override;

private:
    static constexpr float MEGABYTE = 1024 * 1024;

    void LogChange(std::string_view what, const std::string& id) const;

    std::map<std::string, Ref<Texture>> m_cache;
    std::set<std::string> m_preLoading;
};

}  // namespace quillby::korvel
