#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "framework/runtime/clock.h"
#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// Owns copies of materials until its scene ends, so that many renderers can share one that is changed at run time.
class SharedMaterialCache : public SingletonBehaviour<SharedMaterialCache, SingletonScopeScene> {
public:
    SharedMaterialCache();
    ~SharedMaterialCache() override;

    // The one shared copy. The first request decides how its texture scrolls, in texture sizes a second.
    Ref<Material> Get(Ref<Material> source);
    Ref<Material> Get(Ref<Material> source, Vec2 offset, Vec2 offsetSpeed, const Clock* updateClock = nullptr);

    // The copy in use under an id. Released copies are handed out again as they were left.
    Ref<Material> Get(Ref<Material> source, const std::string& id);
    void Release(Ref<Material> source, const std::string& id);

    void Clear();
    void OnUpdate() override;

protected:
    void OnAwake() override { RegisterUpdate(); }
    void OnDestroyed() override;

private:
    struct ScrollingMaterial {
        Ref<Material> material;
        Vec2 offset;
        Vec2 offsetSpeed;
        const Clock* clock;
    };

    std::unordered_map<Ref<Material>, Ref<Material>> m_sharedMaterialToInstance;
    std::unordered_map<Ref<Material>, std::deque<Ref<Material>>> m_sharedMaterialPoolById;
    std::map<std::string, Ref<Material>> m_sharedMaterialsById;
    std::vector<ScrollingMaterial> m_materialsToUpdate;
};

}  // namespace quillby::korvel
