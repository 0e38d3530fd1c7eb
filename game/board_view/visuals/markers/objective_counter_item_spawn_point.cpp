/*
 * Registers a component whose one configured transform is read by others through SpawnPoint().
 */
#include "game/board_view/visuals/markers/objective_counter_item_spawn_point.h"

namespace quillby::game {

COMPONENT(ObjectiveCounterItemSpawnPoint);

void ObjectiveCounterItemSpawnPoint::Describe(Fields<ObjectiveCounterItemSpawnPoint>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_spawnPoint);
}

}  // namespace quillby::game
