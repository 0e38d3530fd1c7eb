/*
 * Finds or makes the one instance of a singleton type, and remembers when it must not come back.
 * `FindOrCreate` takes an active instance from the scenes or has `Create` build one from a
 * template asset or an empty object. `OnInstanceDestroyed` records the run in which a game scope
 * singleton ended, and `FindOrCreate` then answers null for the rest of that run.
 */
#include "framework/runtime/singleton.h"

#include <stdexcept>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/assets.h"

namespace quillby::korvel {

using engine::detail::ComponentSearch;
using engine::detail::SearchScope;

Behaviour* SingletonSlot::FindOrCreate(const Class& singleton) {
    if (!Application::IsRunning()) {
        throw std::logic_error("Singleton instance mustn't be created when not running the game.");
    }
    // Comparing run numbers lets a later run create the singleton again without any reset.
    if (Application::IsQuitting() || m_shutDownInRun == Application::RunNumber()) return nullptr;

    const auto found = ComponentSearch{SearchScope::Scenes, nullptr, Inactive::Skip, singleton.isInstance}.All();
    if (found.size() > 1) {
        throw std::logic_error("Detected multiple instances of singleton type " + ClassNameOf(singleton.type));
    }
    if (found.empty()) {
        Create(singleton);
    } else {
        m_instance = static_cast<Behaviour*>(found.front());
    }
    return m_instance.Get();
}

// The object stays inactive until the instance is published, because waking may well ask for it.
void SingletonSlot::Create(const Class& singleton) {
    const std::string name = ClassNameOf(singleton.type);
    Ref<SceneObject> object;
    if (const Ref<SceneObject> source = Assets::Load<SceneObject>(name)) {
        const auto findOn = [&](const SceneObject& owner) {
            return ComponentSearch{SearchScope::Siblings, &owner, Inactive::Include, singleton.isInstance}.First();
        };
        // Checked on the template, so that a failure leaves no half-made object behind.
        if (!findOn(*source)) {
            throw std::logic_error(fmt::format("There doesn't seem to be a {0} component on the {0} template.", name));
        }
        object = InstantiateInactive(source);
        object->SetName(name);
        // The copy is still inactive here, which is why `findOn` includes inactive objects.
        m_instance = static_cast<Behaviour*>(findOn(*object));
    } else {
        object = SceneObject::Create(name);
        object->SetActive(false);
        m_instance = singleton.addTo(*object);
    }
    if (singleton.isGameScope) {
        Log::Info("Game scope singleton: {}", name);
        KeepAcrossScenes(object);
    }
    object->SetActive(true);
}

void SingletonSlot::DestroyInstance() {
    if (!m_instance) return;
    // Tells `OnInstanceDestroyed` that this isn't a shutdown, so the singleton can be created
    // again in the same run. The destruction has to be immediate to fall between the two
    // assignments.
    m_isBeingManuallyDestroyed = true;
    DestroyImmediate(m_instance->GetSceneObject());
    m_isBeingManuallyDestroyed = false;
}

bool SingletonSlot::OnInstanceDestroyed(const Class& singleton, const Behaviour* destroyed) {
    // While another object is the instance, the end of a duplicate must not shut the singleton
    // down.
    const bool isSpareCopy = m_instance && m_instance != destroyed;
    if (m_isBeingManuallyDestroyed || isSpareCopy || !singleton.isGameScope) return false;
    m_shutDownInRun = Application::RunNumber();
    Log::Info("Singleton destroyed: {}", ClassNameOf(singleton.type));
    return true;
}

}  // namespace quillby::korvel
