/*
 * Notes whether the object is active when full-screen blocking starts, switches it off, and puts
 * the noted state back when blocking ends, so an object that was already off stays off.
 */
#include "game/widgets/hide_when_full_screen_blocked.h"

#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(HideWhenFullScreenBlocked);

void HideWhenFullScreenBlocked::OnAwake() {
    // Gives Restore a state to put back if an end arrives before any start.
    m_wasActive = IsActiveSelf();
    EventManager::Register<GameEvents::FullScreenBlockingStarted>(this, &HideWhenFullScreenBlocked::Hide);
    EventManager::Register<GameEvents::FullScreenBlockingEnded>(this, &HideWhenFullScreenBlocked::Restore);
}

void HideWhenFullScreenBlocked::Hide() {
    m_wasActive = IsActiveSelf();
    SetActive(false);
}

}  // namespace quillby::game
