// What a replay does to the board: empties it before it starts, and shows each command with a finger.

#include "game/board_view/grid_view.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {

// Stops all that is going on, and empties the board.
void GameStateManager::ClearLevel() {
    m_turnEndRoutine.Stop();
    m_runInputsCo.Stop();
    DestroyTutorialFinger();
    StopSuggest(true);
    FTUE::Instance()->Clear();
    m_forcedMoveSuggestion.reset();

    StopAllRoutines(&Board());
    Board().Clear();
    ActionHandler().SetBlockActions(false);
    ActionHandler().Reset();
    Scene().RemoveInputLock(TOBBIN_INPUT_LOCK_TAG);
    SetInputEnabled(false, INPUT_LOCK_TAG);
}

Steps GameStateManager::CoRunPlaybackCommand(Command command, int nextStepToWait) {
    const auto isMade = std::make_shared<bool>(false);
    Board().ShowPlaybackFinger(*command, [isMade] { *isMade = true; });
    co_yield Until([isMade] { return *isMade; });
    RunPlaybackCommand(command, nextStepToWait);
}

}  // namespace quillby::game
