#pragma once

#include <vector>

#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// The only way in which frames reach the client. It calls the registered components in order of registration, and
// goes on past one that throws. One registered during a walk is called in it; one unregistered still gets its turn.
// Components register through `Behaviour`.
class UpdateManager : public SingletonBehaviour<UpdateManager> {
public:
    enum class UpdatePhase { None, Update, LateUpdate };

    static void Register(UpdatePhase phase, Ref<Behaviour> behaviour);
    static void RegisterHighPriority(UpdatePhase phase, Ref<Behaviour> behaviour);
    static void Unregister(UpdatePhase phase, Ref<Behaviour> behaviour);

protected:
    void OnAwake() override;

private:
    static constexpr size_t INITIAL_UPDATE_LIST_SIZE = 128;

    struct PhaseList {
        void Walk(void (Behaviour::*call)());
        void Remove(Ref<Behaviour> behaviour);

        std::vector<Ref<Behaviour>> registered;
        std::vector<Ref<Behaviour>> unregisteredDuringWalk;
        bool isWalking = false;
    };

    PhaseList& ListOf(UpdatePhase phase);

    PhaseList m_update;
    PhaseList m_lateUpdate;
};

}  // namespace quillby::korvel
