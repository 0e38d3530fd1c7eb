/*
 * Exposes the container, the template and SpawnTooltip by name, so that a button can be wired to
 * them.
 */
#include "game/widgets/generic_tooltip_source.h"

namespace quillby::game {

COMPONENT(GenericTooltipSource);

void GenericTooltipSource::Describe(Fields<GenericTooltipSource>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_tooltipContainer);
    FIELD(m_tooltipTemplate);
    METHOD(SpawnTooltip);
}

}  // namespace quillby::game
