#include "engine/input/input.h"
#include "game/backend/cheat.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"

namespace quillby::game {

// Beside the board's input: the key D damages the cell under the pointer.
class GridCheatInput : public Cheat {
public:
    void OnUpdate() override {
        if (IsKeyboardTaken() || !Input::WasKeyPressed(Key::D)) return;
        const Ref<GameStateManager> session = GetComponentInParent<GameStateManager>();
        if (!session || !session->HasTurnEnded() || !session->CanTakeCommand()) return;
        session->CheatDamage(GetComponent<GridInput>()->PointerToGridCoordinates(Input::PointerPosition()));
    }

protected:
    void OnStart() override { RegisterUpdate(); }
};

COMPONENT(GridCheatInput);

}  // namespace quillby::game
