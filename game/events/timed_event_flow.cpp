#include "game/events/timed_event_flow.h"

#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

int TimedEventFlow::GamePlayMovesMade() {
    const Ref<GameScene> scene = GameScene::Instance();
    if (!scene) return 0;
    const Ref<GameStateManager> session = scene->GetGameStateManager();
    return session && session->Gamelogic() ? session->Gamelogic()->GamePlayMovesMade() : 0;
}

bool TimedEventFlow::TryInterruptGivingUp(Ref<Popup> popup, bool isAtStake) {
    if (!isAtStake || !m_shouldShowGivingUpWarning || GamePlayMovesMade() < 1) return false;
    m_shouldShowGivingUpWarning = false;
    if (popup) popup->SetTagContent("eventsOverlayVisible", true);
    return true;
}

}  // namespace quillby::game
