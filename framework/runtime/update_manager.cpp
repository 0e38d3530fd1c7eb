/*
 * Keeps one list of behaviours per phase and walks each when its frame event fires. Registering
 * creates the manager if needed, while unregistering leaves it absent. Removal during a walk is
 * put off until the walk is over, since erasing would shift the entries not yet reached.
 */
#include "framework/runtime/update_manager.h"

#include <algorithm>

#include "engine/application.h"

namespace quillby::korvel {

void UpdateManager::Register(UpdatePhase phase, Ref<Behaviour> behaviour) {
    if (const auto manager = Instance()) manager->ListOf(phase).registered.push_back(behaviour);
}

void UpdateManager::RegisterHighPriority(UpdatePhase phase, Ref<Behaviour> behaviour) {
    if (const auto manager = Instance()) {
        auto& registered = manager->ListOf(phase).registered;
        // Later ones go ahead of earlier ones: with A registered, B and then C at high priority
        // give C, B, A.
        registered.insert(registered.begin(), behaviour);
    }
}

void UpdateManager::Unregister(UpdatePhase phase, Ref<Behaviour> behaviour) {
    if (const auto manager = ExistingInstance()) manager->ListOf(phase).Remove(behaviour);
}

void UpdateManager::OnAwake() {
    m_update.registered.reserve(INITIAL_UPDATE_LIST_SIZE);
    m_lateUpdate.registered.reserve(INITIAL_UPDATE_LIST_SIZE);
    OnFrame(FramePhase::Update).Add(this, [this] { m_update.Walk(&Behaviour::OnUpdate); });
    OnFrame(FramePhase::LateUpdate).Add(this, [this] { m_lateUpdate.Walk(&Behaviour::OnLateUpdate); });
}

UpdateManager::PhaseList& UpdateManager::ListOf(UpdatePhase phase) {
    if (phase == UpdatePhase::None) throw std::invalid_argument("There is no update list for the phase None");
    return phase == UpdatePhase::Update ? m_update : m_lateUpdate;
}

void UpdateManager::PhaseList::Walk(void (Behaviour::*call)()) {
    isWalking = true;
    // By position: the calls may add to the list.
    for (size_t index = 0; index < registered.size(); ++index) {
        // A reference that has gone empty is passed over and swept out after the loop.
        if (Behaviour* behaviour = registered[index].Get()) Guarded([&] { (behaviour->*call)(); });
    }
    isWalking = false;

    std::erase(registered, nullptr);
    // The flag must be down first, or Remove would append to the list being looped over here.
    for (const Ref<Behaviour>& behaviour : unregisteredDuringWalk) Remove(behaviour);
    unregisteredDuringWalk.clear();
}

void UpdateManager::PhaseList::Remove(Ref<Behaviour> behaviour) {
    if (isWalking) {
        unregisteredDuringWalk.push_back(behaviour);
    } else if (const auto found = std::ranges::find(registered, behaviour); found != registered.end()) {
        // Takes out one entry, so a behaviour registered twice still has a turn.
        registered.erase(found);
    }
}

}  // namespace quillby::korvel
