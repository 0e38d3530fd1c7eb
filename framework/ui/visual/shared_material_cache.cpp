/*
 * Hands out copies of materials in two ways: one per source, which may scroll its texture, or one
 * per id, which Release puts into a pool for its source. OnUpdate moves the scrolling copies. Both
 * kinds stay owned here until Clear destroys them.
 */
#include "framework/ui/visual/shared_material_cache.h"

#include <cmath>

namespace quillby::korvel {

SharedMaterialCache::SharedMaterialCache() = default;
SharedMaterialCache::~SharedMaterialCache() = default;

Ref<Material> SharedMaterialCache::Get(Ref<Material> source) {
    return Get(source, Vec2::ZERO, Vec2::ZERO);
}

Ref<Material> SharedMaterialCache::Get(Ref<Material> source, Vec2 offset, Vec2 offsetSpeed, const Clock* updateClock) {
    Ref<Material>& shared = m_sharedMaterialToInstance[source];
    if (shared) return shared;
    shared = source->Copy();
    if (offsetSpeed != Vec2::ZERO) m_materialsToUpdate.push_back({shared, offset, offsetSpeed, updateClock});
    return shared;
}

Ref<Material> SharedMaterialCache::Get(Ref<Material> source, const std::string& id) {
    Ref<Material>& inUse = m_sharedMaterialsById[id];
    // A pooled copy is taken before a new one is made, and null entries are dropped on the way.
    // While the id has a copy, the source plays no part.
    for (auto& pool = m_sharedMaterialPoolById[source]; !inUse && !pool.empty(); pool.pop_front()) inUse = pool.front();
    if (!inUse) inUse = source->Copy();
    return inUse;
}

void SharedMaterialCache::Release(Ref<Material> source, const std::string& id) {
    // An unknown id does nothing. The source must be the one given to Get, as it picks the pool.
    if (const auto entry = m_sharedMaterialsById.extract(id))
        m_sharedMaterialPoolById[source].push_back(entry.mapped());
}

void SharedMaterialCache::Clear() {
    for (const auto& [source, material] : std::exchange(m_sharedMaterialToInstance, {})) Destroy(material);
    for (const auto& [id, material] : std::exchange(m_sharedMaterialsById, {})) Destroy(material);
    for (const auto& [source, pool] : std::exchange(m_sharedMaterialPoolById, {})) {
        for (const Ref<Material>& material : pool) Destroy(material);
    }
    m_materialsToUpdate.clear();
}

void SharedMaterialCache::OnUpdate() {
    for (auto& [material, offset, speed, clock] : m_materialsToUpdate) {
        const Vec2 moved = offset + speed * DeltaOn(clock);
        // Keeps only the fraction, so 0.9 moved by 0.2 becomes 0.1 and the offset never grows
        // large; a negative one keeps its sign.
        offset = {std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f)};
        if (material) material->SetTextureOffset(offset);
    }
}

void SharedMaterialCache::OnDestroyed() {
    Clear();
    SingletonBehaviour::OnDestroyed();
}

}  // namespace quillby::korvel
