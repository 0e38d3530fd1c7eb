/*
 * Registers the marker component and lists its one stored field, the id.
 */
#include "game/tutorial/ftue_indication_target.h"

namespace quillby::game {

COMPONENT(FTUEIndicationTarget);

void FTUEIndicationTarget::Describe(Fields<FTUEIndicationTarget>& fields) {
    fields.Base<Component>();
    FIELD(m_id);
}

}  // namespace quillby::game
