#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

class Clock;

// Marks a copy that the pool has made.
class PooledSceneObject : public Behaviour {
public:
    int PoolId() const { return m_poolId; }
    // It is idle in its pool.
    bool IsPooled() const { return m_isPooled; }

private:
    friend class SceneObjectPool;

    void SetPooled(bool pooled);

    int m_poolId = 0;
    int m_useCount = 0;  // Tells one handing-out from the next.
    bool m_isPooled = true;
};

// Keeps idle copies of templates, so that views and effects are reused instead of made and destroyed. A reused copy
// gets `OnEnabled` but no second `OnAwake`, and keeps whatever its last user left in it. The pool goes with its scene.
//
//     Ref<Spark> spark = SceneObjectPool::New(m_sparkTemplate);
//     SceneObjectPool::Dispose(spark);
class SceneObjectPool : public Behaviour {
public:
    struct PreloadConfig {
        static void Describe(Fields<PreloadConfig>& fields);

        Ref<SceneObject> source;  // Stored as "template".
        int instances = 0;
    };

    // How many copies `New` had to instantiate in the last frame that needed any.
    struct InstantiationStats {
        int frame = 0;
        int count = 0;
    };

    static void Describe(Fields<SceneObjectPool>& fields);

    // Null while the application is ending.
    static Ref<SceneObjectPool> Instance();

    // An active copy, under the pool until the caller moves it. Given a component, that component of the copy.
    template <class T>
    static Ref<T> New(Ref<T> source) {
        const Ref<SceneObject> copy = NewCopy(source.template As<SceneElement>()->GetSceneObject());
        if constexpr (std::is_same_v<T, SceneObject>) {
            return copy;
        } else {
            return copy->GetComponent<T>();
        }
    }

    static bool HasInstances(Ref<SceneElement> source);

    // Hides the copy now. It can be handed out again after half a second, or at once.
    static void Dispose(Ref<SceneElement> copy, bool immediate = false);
    // Leaves it in use for `delay` seconds first.
    static void Dispose(Ref<SceneElement> copy, float delay, Clock* clock = nullptr);

    // Sees to it that each template has at least that many idle copies.
    void PreLoad(const std::vector<PreloadConfig>& configs);
    const InstantiationStats& Stats() const { return m_stats; }

protected:
    void OnAwake() override;

private:
    using Pool = std::deque<Ref<PooledSceneObject>>;

    static constexpr float RETURN_DELAY = 0.5f;

    static Ref<SceneObject> NewCopy(Ref<SceneObject> source);
    Ref<PooledSceneObject> Take(Ref<SceneObject> source);
    Ref<PooledSceneObject> InstantiateCopy(Ref<SceneObject> source);
    void Return(Ref<PooledSceneObject> marker);

    static inline Ref<SceneObjectPool> sm_instance;

    std::vector<PreloadConfig> m_preloadConfigs;
    std::unordered_map<int, Pool> m_pools;
    InstantiationStats m_stats;
};

}  // namespace quillby::korvel
