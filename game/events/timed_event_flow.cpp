/*
 * Reads the move count of the level under way and uses it to hold up a give-up once.
 */
#include "game/events/timed_event_flow.h"

#include "game/services/screen_context.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

int TimedEventFlow::GamePlayMovesMade() {
    const rules::Gamelogic* gamelogic = ScreenContext::Current().Gamelogic();
    return gamelogic ? gamelogic->GamePlayMovesMade() : 0;
}

bool TimedEventFlow::TryInterruptGivingUp(Ref<Popup> popup, bool isAtStake) {
    // The warning is used up only when all three tests pass: a give-up at 0 moves leaves it armed,
    // the first one after a move returns true, and the next returns false until the flag is set
    // again.
    if (!isAtStake || !m_shouldShowGivingUpWarning || GamePlayMovesMade() < 1) return false;
    m_shouldShowGivingUpWarning = false;
    if (popup) popup->SetTagContent("eventsOverlayVisible", true);
    return true;
}

}  // namespace quillby::game
