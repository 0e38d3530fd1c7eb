/*
 * Registers the bar as a component and exposes its tooltip text beside UIView's own fields.
 */
#include "game/events/secrets_progress_bar.h"

namespace quillby::game {

COMPONENT(SecretsProgressBar);

void SecretsProgressBar::Describe(Fields<SecretsProgressBar>& fields) {
    fields.Base<UIView>();
    FIELD(m_tooltipText);
}

void SecretsProgressBar::ShowTooltip() {}

}  // namespace quillby::game
