/*
 * Holds one system back until those it depends on have finished, then starts it and passes the
 * news on. Start stores the list and checks it, and an unfinished dependency gets a subscription
 * that runs the same check again later. Two flags mark the stages: dependencies ready, and the
 * system's own work done, which it reports through InitializeFinished.
 */
#include "game/backend/system_dependency_manager.h"

#include <utility>

namespace quillby::game {

SystemDependencyManager::SystemDependencyManager(ISystem& system) : m_system(system) {}

SystemDependencyManager::~SystemDependencyManager() = default;

void SystemDependencyManager::Start(std::initializer_list<Ref<ISystem>> dependencies) {
    m_dependencies = dependencies;
    CheckDependencies();
}

void SystemDependencyManager::CheckDependencies() {
    if (m_dependenciesInitialized) return;

    bool areAllReady = true;
    for (const Ref<ISystem>& dependency : m_dependencies) {
        SystemDependencyManager& tracker = dependency->DependencyManager();
        if (tracker.m_isInitialized) continue;
        // The check runs again whenever a dependency finishes, so the old subscription to one that
        // is still busy is removed first and stays single.
        tracker.OnInitialized.Remove(this, &SystemDependencyManager::CheckDependencies);
        tracker.OnInitialized.Add(this, &SystemDependencyManager::CheckDependencies);
        areAllReady = false;
    }
    if (!areAllReady) return;

    // Set before Initialize, so that a check made during that call returns at the top and does not
    // start the system twice.
    m_dependenciesInitialized = true;
    m_system.Initialize(*this);
}

void SystemDependencyManager::InitializeFinished() {
    // Set before the subscribers run, because their own checks read this flag.
    m_isInitialized = true;
    // One subscriber that throws must not leave the others waiting for ever.
    std::exchange(OnInitialized, {}).ForEach([](const InitializedDelegate& subscriber) { Guarded(subscriber); });
}

void SystemDependencyManager::ReInitialize() {
    if (!m_isInitialized) return;
    m_dependenciesInitialized = m_isInitialized = false;
    CheckDependencies();
}

void SystemDependencyManager::WaitInitialization(InitializedDelegate callback) {
    if (m_isInitialized) {
        callback();
    } else {
        OnInitialized += std::move(callback);
    }
}

Steps SystemDependencyManager::CoWaitInitialization() {
    co_yield Co::WaitUntil([tracker = Ref(this)] { return tracker && tracker->m_isInitialized; });
}

}  // namespace quillby::game
