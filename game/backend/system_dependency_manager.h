#pragma once

#include <initializer_list>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class SystemDependencyManager;

// One piece of the start-up, which may wait for others and can be waited for.
class ISystem {
public:
    virtual ~ISystem() = default;

    virtual SystemDependencyManager& DependencyManager() = 0;
    // Starts the work. The system calls `InitializeFinished` on the tracker when it is done.
    virtual void Initialize(SystemDependencyManager& dependencyManager) = 0;
};

// Starts one system as soon as all those it depends on have finished, and tells others when it has finished itself.
//
//     void OnAwake() override { m_dependencyManager.Start({PlayerLoginSystem::Instance()}); }
//     SystemDependencyManager m_dependencyManager{*this};
//
// Construction and start are apart so that a system that starts at once already has its tracker, for whoever asks.
class SystemDependencyManager : public Object {
public:
    using InitializedDelegate = Callback<>;

    explicit SystemDependencyManager(ISystem& system);
    SystemDependencyManager(const SystemDependencyManager&) = delete;
    ~SystemDependencyManager() override;

    void Start(std::initializer_list<Ref<ISystem>> dependencies = {});
    void InitializeFinished();
    // Runs a finished system again, once its dependencies have finished. One that has not finished is left alone.
    void ReInitialize();

    bool IsSystemInitialized() const { return m_isInitialized; }
    bool AreDependenciesInitialized() const { return m_dependenciesInitialized; }
    // At once, if the system has finished.
    void WaitInitialization(InitializedDelegate callback);
    Steps CoWaitInitialization();

    // Each subscriber is called once, and then dropped.
    Signal<> OnInitialized;

private:
    void CheckDependencies();

    ISystem& m_system;
    std::vector<Ref<ISystem>> m_dependencies;
    bool m_dependenciesInitialized = false;
    bool m_isInitialized = false;
};

// The base of a start-up system that is a singleton.
//
//     if (PlayerLoginSystem::HasFinished()) ...
template <class T>
class StartupSystem : public SingletonBehaviour<T>, public ISystem {
public:
    SystemDependencyManager& DependencyManager() final { return m_dependencyManager; }

    // Asking does not start a system that nobody has started yet.
    static bool HasFinished() {
        const Ref<T> system = T::ExistingInstance();
        return system && system->DependencyManager().IsSystemInitialized();
    }

protected:
    SystemDependencyManager m_dependencyManager{*this};
};

}  // namespace quillby::game
