#pragma once

#include <typeinfo>

#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Lives until the application ends.
struct SingletonScopeGame {
    static constexpr bool IS_GAME_SCOPE = true;
};
// Goes with its scene, and is made anew when it is next asked for.
struct SingletonScopeScene {
    static constexpr bool IS_GAME_SCOPE = false;
};

// Where one singleton class keeps its instance: the part of `SingletonBehaviour` that needs no template.
class SingletonSlot {
public:
    struct Class {
        const std::type_info& type;
        bool isGameScope;
        engine::detail::ObjectTest isInstance;
        Ref<Behaviour> (*addTo)(SceneObject&);
    };

    Behaviour* Existing() const { return m_instance.Get(); }
    Behaviour* FindOrCreate(const Class& singleton);
    void DestroyInstance();
    // True when this is the end of the service for the rest of the run.
    bool OnInstanceDestroyed(const Class& singleton, const Behaviour* destroyed);

private:
    void Create(const Class& singleton);

    Ref<Behaviour> m_instance;
    int m_shutDownInRun = -1;
    bool m_isBeingManuallyDestroyed = false;
};

// A service that is made on first use: the one found in the scenes, else a copy of the template named after the
// class, else a new object. `Instance()` already answers while the service wakes, so services may reach each other
// from `OnAwake`. Every new `Application` starts without any.
//
//     class Inventory : public SingletonBehaviour<Inventory> { ... };
//     Inventory::Instance()->Add(item);
//
// A subclass that overrides `OnDestroyed` calls this one.
template <class T, class Scope = SingletonScopeGame>
class SingletonBehaviour : public Behaviour {
public:
    // Null once the application is quitting and the instance is gone.
    static Ref<T> Instance() {
        Behaviour* existing = sm_slot.Existing();
        return static_cast<T*>(existing ? existing : sm_slot.FindOrCreate(DescribeClass()));
    }

    // Null unless `Instance()` has found or made one: for code that must not bring the service to life.
    static Ref<T> ExistingInstance() { return static_cast<T*>(sm_slot.Existing()); }

    // Without `OnShutdown`; the next `Instance()` makes a new one.
    static void DestroySingleton() { sm_slot.DestroyInstance(); }

protected:
    // A game-scope service is being destroyed, which means that the application is ending.
    virtual void OnShutdown() {}

    void OnDestroyed() override {
        if (sm_slot.OnInstanceDestroyed(DescribeClass(), this)) OnShutdown();
    }

private:
    static SingletonSlot::Class DescribeClass() {
        return {typeid(T), Scope::IS_GAME_SCOPE, engine::detail::IsA<T>,
                [](SceneObject& object) -> Ref<Behaviour> { return object.AddComponent<T>(); }};
    }

    static inline SingletonSlot sm_slot;
};

}  // namespace quillby::korvel
