/*
 * On waking, makes its own object a root that outlasts scenes, then hangs under it a copy of each
 * template whose name no object bears yet; platform entries count only if they list the active
 * device family.
 */
#include "framework/runtime/singleton_spawner.h"

#include <algorithm>

namespace quillby::korvel {

COMPONENT(SingletonSpawner);

void SingletonSpawner::PlatformSingleton::Describe(Fields<PlatformSingleton>& fields) {
    FIELD(singleton);
    FIELD(platforms);
}

void SingletonSpawner::Describe(Fields<SingletonSpawner>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_commonSingletons);
    FIELD(m_platformSingletons);
}

void SingletonSpawner::OnAwake() {
    GetTransform()->SetParent(nullptr);
    KeepAcrossScenes(this);
    for (const Ref<SceneObject>& source : m_commonSingletons) Spawn(source);
    for (const auto& [source, platforms] : m_platformSingletons) {
        if (std::ranges::count(platforms, DeviceInfo::ActiveDeviceFamily()) > 0) Spawn(source);
    }
    if (GetTransform()->ChildCount() == 0) Destroy(GetSceneObject());
}

void SingletonSpawner::Spawn(Ref<SceneObject> source) {
    if (SceneObject::Find(source->Name())) return;
    // Stays inactive until it is named, so that its components wake under the name that the check
    // above looks for.
    const Ref<SceneObject> service = InstantiateInactive(source, this);
    service->SetName(source->Name());
    service->SetActive(true);
}

}  // namespace quillby::korvel
