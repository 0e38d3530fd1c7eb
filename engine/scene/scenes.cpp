/*
 * Brings scenes in and takes them out: the Scenes calls forward to the World service, whose load
 * queue and scene table are worked below. QueueLoad only appends a request; AdvanceLoads takes the
 * front one through reading and then Activate, which copies the scene's template and turns the
 * children of the copy into roots. Each root object carries the number of its scene, and
 * UnloadScene destroys the roots whose number matches.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/scene/frame_clock.h"
#include "engine/scene/tree_builder.h"
#include "engine/scene/world.h"

namespace quillby::engine {

void Scenes::Load(std::string_view name, LoadSceneMode mode) {
    Service<World>().QueueLoad(name, mode, true);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name, LoadSceneMode mode) {
    return Service<World>().QueueLoad(name, mode, false);
}

void Scenes::Unload(std::string_view name) {
    Service<World>().Unload(name);
}

std::string Scenes::ActiveName() {
    return Service<World>().ActiveSceneName();
}

bool Scenes::IsLoaded(std::string_view name) {
    return Service<World>().IsLoaded(name);
}

std::span<Transform* const> Scenes::Roots() {
    return Service<World>().Roots();
}

Signal<const std::string&>& Scenes::Loaded() {
    return Service<World>().sceneLoaded;
}

Signal<const std::string&>& Scenes::Unloaded() {
    return Service<World>().sceneUnloaded;
}

std::shared_ptr<SceneLoad> World::QueueLoad(std::string_view name, LoadSceneMode mode, bool isImmediate) {
    auto load = std::make_shared<SceneLoad>();
    load->m_name = name;
    load->m_mode = mode;
    // Starting at the ready mark skips the separate reading step, so the load's first turn goes
    // straight to Activate, which fetches the asset itself.
    if (isImmediate) load->m_progress = SceneLoad::READY_PROGRESS;
    return m_loads.emplace_back(std::move(load));
}

// One step of one load a frame, in the order they were asked for.
void World::AdvanceLoads() {
    if (m_loads.empty()) return;
    // The pointer is copied because the entry is popped before Activate runs. A load that may not
    // activate yet stays in front and holds up those behind it.
    const std::shared_ptr<SceneLoad> load = m_loads.front();
    if (load->m_progress == 0) {
        Assets::Load<SceneObject>(load->m_name);
        load->m_progress = SceneLoad::READY_PROGRESS;
    } else if (load->m_allowActivation) {
        m_loads.pop_front();
        Activate(*load);
        load->m_progress = 1;
    }
}

void World::Activate(const SceneLoad& load) {
    const Ref<SceneObject> source = Assets::Load<SceneObject>(load.m_name);
    if (!source) return Log::Error("There is no scene named \"{}\"", load.m_name);

    const int scene = ++m_lastScene;
    m_scenes.emplace(scene, load.m_name);
    if (load.m_mode == LoadSceneMode::Single) {
        // Set before the old scenes go, so that objects created by an unload handler belong to the
        // new one.
        m_activeScene = scene;
        while (m_scenes.begin()->first != scene) UnloadScene(m_scenes.begin()->first);
        Service<FrameClock>().NoteSceneLoad();
    }

    Transform& holder = *TreeBuilder::Copy(*source, nullptr).GetTransform();
    // A copy, because Unlink removes each root from the holder's own list.
    const std::vector<Transform*> roots = holder.m_children;
    for (Transform* root : roots) {
        root->Unlink();
        root->Link(nullptr);
        // An additive load copies while another scene is active, so the number must be corrected.
        // Roots are enough: UnloadScene reads only theirs, and SetParent passes a root's number on
        // to an object that leaves its tree.
        root->GetSceneObject()->m_scene = scene;
    }
    DestroyTrees({&holder});
    UpdateActivity(roots);
    Guarded([&] { sceneLoaded(load.m_name); });
}

void World::Unload(std::string_view name) {
    const auto found = std::ranges::find_if(m_scenes, [&](const auto& scene) { return scene.second == name; });
    if (found == m_scenes.end()) return;
    // A fresh scene becomes active first, so that new objects still have one to go into.
    if (found->first == m_activeScene) {
        m_activeScene = ++m_lastScene;
        m_scenes.emplace(m_activeScene, "");
    }
    UnloadScene(found->first);
}

void World::UnloadScene(int scene) {
    // The entry leaves the table before anything is destroyed, so IsLoaded no longer counts it
    // when handlers run.
    const std::string name = std::move(m_scenes.extract(scene).mapped());
    std::vector<Ref<Transform>> roots;
    for (Transform* root : m_roots) {
        if (root->GetSceneObject()->m_scene == scene) roots.emplace_back(root);
    }
    DestroyTrees(std::move(roots));
    m_hasUnloadedScene = true;
    if (!name.empty()) Guarded([&] { sceneUnloaded(name); });
}

bool World::IsLoaded(std::string_view name) const {
    return std::ranges::any_of(m_scenes, [&](const auto& scene) { return scene.second == name; });
}

}  // namespace quillby::engine
