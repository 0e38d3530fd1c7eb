/*
 * Enters a picture with the reveal control when it is created with a game logic, and takes it out
 * when it is silenced.
 */
#include "shared/board/elements/reveal/reveal_component.h"

#include "shared/board/elements/reveal/reveal_control.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void RevealComponent::OnCreated(Gamelogic* gamelogic) {
    if (gamelogic) gamelogic->GridControl().RevealControl().RevealCreated(this);
}

void RevealComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.GridControl().RevealControl().RevealDisposed(this);
}

}  // namespace quillby::rules
