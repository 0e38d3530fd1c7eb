/*
 * Puts the multiplier into the badge's tag; the event type changes nothing.
 */
#include "game/events/double_token_icon.h"

namespace quillby::game {

COMPONENT(DoubleTokenIcon);

void DoubleTokenIcon::SetEvent(std::string_view /*eventType*/, int multiplier) {
    SetTagContent("tokenMultiplier", multiplier);
}

}  // namespace quillby::game
