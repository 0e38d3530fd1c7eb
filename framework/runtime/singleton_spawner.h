#pragma once

#include <vector>

#include "framework/input/device_info.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Creates a set of services from their templates and keeps them across scenes. It skips those that exist by name,
// so every scene may hold one: all but the first find nothing to do and remove themselves.
class SingletonSpawner : public Behaviour {
public:
    struct PlatformSingleton {
        static void Describe(Fields<PlatformSingleton>& fields);

        Ref<SceneObject> singleton;
        std::vector<DeviceInfo::DeviceFamily> platforms;
    };

    static void Describe(Fields<SingletonSpawner>& fields);

    std::vector<Ref<SceneObject>> m_commonSingletons;
    std::vector<PlatformSingleton> m_platformSingletons;

protected:
    void OnAwake() override;

private:
    void Spawn(Ref<SceneObject> source);
};

}  // namespace quillby::korvel
