/*
 * Registers the left bar as a component and lists the links that its getters hand out; it runs no
 * logic of its own.
 */
#include "game/level_ui/ingame_left_bar.h"

#include "engine/ui/text.h"
#include "game/level_ui/level_number_badge.h"

namespace quillby::game {

COMPONENT(IngameLeftBar);

void IngameLeftBar::Describe(Fields<IngameLeftBar>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_highlightRect);
    FIELD(m_levelNumberBadge);
    FIELD(m_pauseButton);
    FIELD(m_highscoreRoot);
    FIELD(m_highscoreLabel);
}

}  // namespace quillby::game
