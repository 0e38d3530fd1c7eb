#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Marks where the objective items of a grind blocker appear.
class ObjectiveCounterItemSpawnPoint : public Behaviour {
public:
    static void Describe(Fields<ObjectiveCounterItemSpawnPoint>& fields);

    Ref<Transform> SpawnPoint() const { return m_spawnPoint; }

private:
    Ref<Transform> m_spawnPoint;
};

}  // namespace quillby::game
