/*
 * Hands out copies of templates and takes them back, with one queue of idle copies for each
 * template's instance id. `Take` reuses or instantiates, and `Return` hides a copy and queues it
 * under the id its marker carries. Delayed returns run as routines on the pool and compare the
 * marker's use count, so that a late one can't take a copy from its next user.
 */
#include "framework/runtime/scene_object_pool.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "engine/application.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/frame_time.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {

COMPONENT(PooledSceneObject);
COMPONENT(SceneObjectPool);

void PooledSceneObject::SetPooled(bool pooled) {
    m_isPooled = pooled;
    // Only handing out counts. A delayed disposal that remembers 3 and finds 4 knows that the copy
    // has a new user.
    if (!pooled) ++m_useCount;
    SetActive(!pooled);
}

void SceneObjectPool::PreloadConfig::Describe(Fields<PreloadConfig>& fields) {
    // Added by hand because `template` is a C++ keyword and can't name the member.
    fields.Add("template", &PreloadConfig::source);
    FIELD(instances);
}

void SceneObjectPool::Describe(Fields<SceneObjectPool>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_preloadConfigs);
}

Ref<SceneObjectPool> SceneObjectPool::Instance() {
    if (sm_instance || Application::IsQuitting()) return sm_instance;
    // A pool placed in the scene brings its preload list, so it is preferred to a new, empty one.
    sm_instance = FindObjectOfType<SceneObjectPool>();
    if (!sm_instance) sm_instance = SceneObject::Create("SceneObjectPool")->AddComponent<SceneObjectPool>();
    return sm_instance;
}

void SceneObjectPool::OnAwake() {
    // Set before preloading, since code on the new copies may ask for the pool.
    sm_instance = this;
    ParticleSystem::PoolReturnRequested().Add(this, [](Ref<SceneObject> effect) { Dispose(effect); });
    for (const auto& [source, instances] : m_preloadConfigs) {
        Pool& pool = m_pools[source->InstanceId()];
        for (int count = 0; count < instances; ++count) {
            const Ref<PooledSceneObject> marker = InstantiateCopy(source);
            marker->SetPooled(true);
            pool.push_back(marker);
        }
    }
}

Ref<SceneObject> SceneObjectPool::NewCopy(Ref<SceneObject> source) {
    const auto pool = Instance();
    return pool ? pool->Take(source)->GetSceneObject() : Instantiate(source);
}

Ref<PooledSceneObject> SceneObjectPool::Take(Ref<SceneObject> source) {
    Pool& pool = m_pools[source->InstanceId()];
    Ref<PooledSceneObject> marker;
    // Skips copies that were destroyed while idle. From a queue of a destroyed copy, A and B it
    // drops the first, takes A and leaves B.
    for (; !marker && !pool.empty(); pool.pop_front()) marker = pool.front();
    if (!marker) {
        marker = InstantiateCopy(source);
        // The count restarts in a new frame: three copies made in frame 10 and one in frame 12
        // leave frame 12 with a count of 1.
        if (m_stats.frame != FrameTime::FrameCount()) m_stats = {.frame = FrameTime::FrameCount()};
        ++m_stats.count;
    }
    marker->SetPooled(false);
    return marker;
}

Ref<PooledSceneObject> SceneObjectPool::InstantiateCopy(Ref<SceneObject> source) {
    // The template may carry a marker already; its pool id is then overwritten in the copy.
    const auto marker = Instantiate(source, this)->GetOrAddComponent<PooledSceneObject>();
    marker->m_poolId = source->InstanceId();
    return marker;
}

bool SceneObjectPool::HasInstances(Ref<SceneElement> source) {
    if (!source || !Instance()) return false;
    const Pool* pool = FindValue(sm_instance->m_pools, source->GetSceneObject()->InstanceId());
    return pool && !pool->empty();
}

void SceneObjectPool::Dispose(Ref<SceneElement> copy, bool immediate) {
    if (!copy) return;
    const auto marker = copy->GetComponent<PooledSceneObject>();
    if (!marker) Log::Warning("Trying to dispose a non-pooled object: {}", copy->Name());
    const auto pool = sm_instance;
    // Uses `sm_instance` directly, so disposing never creates a pool. A copy without a marker, or
    // with an id this pool doesn't know, is destroyed instead.
    if (!marker || !pool || !pool->m_pools.contains(marker->m_poolId)) return Destroy(copy->GetSceneObject());
    if (immediate) return pool->Return(marker);

    // Until this runs the copy isn't in the queue. An immediate disposal may still return it
    // sooner and let it be handed out again, and then the count differs.
    const auto returnUnlessReused = [pool, marker, use = marker->m_useCount] {
        if (marker && marker->m_useCount == use) pool->Return(marker);
    };
    copy->SetActive(false);
    Invoke(pool, returnUnlessReused, RETURN_DELAY);
}

void SceneObjectPool::Dispose(Ref<SceneElement> copy, float delay, Clock* clock) {
    if (!copy) return;
    const auto marker = copy->GetComponent<PooledSceneObject>();
    const auto disposeUnlessReused = [object = copy->GetSceneObject(), marker, use = marker ? marker->m_useCount : 0] {
        // Without a marker there is no reuse to detect. If the object is gone by now, `Dispose`
        // ignores it.
        if (!marker || marker->m_useCount == use) Dispose(object);
    };
    Invoke(Instance(), disposeUnlessReused, delay, clock);
}

void SceneObjectPool::Return(Ref<PooledSceneObject> marker) {
    // A second return would queue the copy twice and give it to two users.
    if (marker->IsPooled()) return;
    marker->SetPooled(true);
    marker->GetTransform()->SetParent(this, Keep::Local);
    m_pools[marker->m_poolId].push_back(marker);
}

void SceneObjectPool::PreLoad(const std::vector<PreloadConfig>& configs) {
    for (const auto& [source, instances] : configs) {
        std::vector<Ref<PooledSceneObject>> taken;
        // Takes them all before returning any, or the same copy would come round again. With 2
        // idle and 5 wanted it reuses 2 and makes 3; with 8 idle it makes none and 8 remain.
        for (int count = 0; count < instances; ++count) taken.push_back(Take(source));
        for (const Ref<PooledSceneObject>& marker : taken) Return(marker);
    }
}

}  // namespace quillby::korvel
