/*
 * Lists the session simulator's two fields by name: its configuration and the behaviour it refers
 * to.
 */
#include "game/content/data/tobbin_data.h"

namespace quillby::game {

ASSET(TobbinData);
ASSET(TobbinSessionSimulatorData);

void TobbinSessionSimulatorData::Describe(Fields<TobbinSessionSimulatorData>& fields) {
    FIELD(config);
    FIELD(tobbin);
}

}  // namespace quillby::game
