/*
 * Ties the pause button to the course of a level. Events switch it off when the level is about to
 * be completed or the moves run out, and buying moves switches it on again. The end of the level
 * hides it, and nothing here brings it back.
 */
#include "game/level_ui/pause_button.h"

#include "engine/ui/controls/button.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {

COMPONENT(PauseButton);

void PauseButton::Describe(Fields<PauseButton>& fields) {
    fields.Base<Behaviour>();
    METHOD(Clicked);
}

void PauseButton::OnAwake() {
    using namespace GameEvents::Ingame;
    EventManager::Register<LevelEnded>(this, [this] { SetActive(false); });
    EventManager::Register<LevelWillBeCompleted>(this, [this] { SetInteractable(false); });
    EventManager::Register<OutOfMoves>(this, [this] { SetInteractable(false); });
    EventManager::Register<MovesPurchased>(this, [this] { SetInteractable(true); });
}

void PauseButton::Clicked() {
    const Ref<GameStateManager> session = RunningSession();
    // Without a running session the click does nothing, and the tutorial isn't asked.
    if (session && FTUE::TryAction(UIAction::Pause)) session->Pause();
}

void PauseButton::SetInteractable(bool interactable) {
    GetComponent<Button>()->SetInteractable(interactable);
}

}  // namespace quillby::game
