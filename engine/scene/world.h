#pragma once

#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace quillby::engine {

// Owns the scenes' objects and takes them through their lives. The engine's own: the game goes through SceneObject
// and Scenes.
class World {
public:
    static constexpr int PERSISTENT_SCENE = -1;

    std::vector<Transform*>& Roots() { return m_roots; }
    int ActiveScene() const { return m_activeScene; }
    uint64_t HierarchyVersion() const { return m_hierarchyVersion; }
    void NoteHierarchyChange() { ++m_hierarchyVersion; }
    void AddTemplate(SceneObject& root) { m_templates.emplace_back(&root); }
    void MakePersistent(SceneObject& root);

    Ref<SceneElement> Clone(SceneElement& original, Transform* parent, Keep keep, bool staysInactive);
    // Brings the trees in line with their own and their parents' active flags, and calls the hooks.
    void UpdateActivity(std::span<Transform* const> trees);
    void UpdateActivity(SceneObject& object);
    void QueueStart(Component& component) { m_starting.emplace_back(&component); }
    void StartComponents();

    void DestroyLater(Ref<Object> target, float delaySeconds);
    void DestroyNow(Ref<Object> target);
    void DestroyDue();
    void DestroyEverything();

    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool isPaused);
    void NotifyQuit();
    void NotifyLowMemory();

    std::shared_ptr<SceneLoad> QueueLoad(std::string_view name, LoadSceneMode mode, bool isImmediate);
    void AdvanceLoads();
    void Unload(std::string_view name);
    std::string ActiveSceneName() const { return m_scenes.at(m_activeScene); }
    bool IsLoaded(std::string_view name) const;
    // True once after a scene has been unloaded.
    bool TakeSceneUnloaded() { return std::exchange(m_hasUnloadedScene, false); }

    Signal<const std::string&> sceneLoaded;
    Signal<const std::string&> sceneUnloaded;

private:
    enum class Order { ParentsFirst, ChildrenFirst };

    struct Doomed {
        Ref<Object> target;
        double time;
    };

    void SetTreeActive(SceneObject& object, bool active);
    void Collect(const Transform& node, Order order, bool (*descend)(const SceneObject&));
    void CallOnTrees(std::span<Transform* const> trees, Order order, bool (*descend)(const SceneObject&),
                     void (*call)(Component&));
    void DestroyTrees(std::vector<Ref<Transform>> trees);
    void DestroyComponent(Component& component);
    static void EndComponent(Component& component);
    void BuryTree(Transform& node);
    void Activate(const SceneLoad& load);
    void UnloadScene(int scene);
    template <class Hook, class... Args>
    void NotifyAll(Hook hook, Args... args);

    std::vector<Transform*> m_roots;
    std::vector<Ref<SceneObject>> m_templates;
    uint64_t m_hierarchyVersion = 1;
    // A stack that nested walks share, so that switching objects on and off allocates nothing.
    std::vector<Component*> m_walk;
    std::vector<Ref<Component>> m_starting;
    std::vector<Doomed> m_doomed;

    std::map<int, std::string> m_scenes = {{0, ""}};
    int m_activeScene = 0;
    int m_lastScene = 0;
    std::deque<std::shared_ptr<SceneLoad>> m_loads;
    bool m_hasUnloadedScene = false;
};

}  // namespace quillby::engine
