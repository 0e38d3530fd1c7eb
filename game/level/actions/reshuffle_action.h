#pragma once

#include "game/level/actions/game_action.h"

namespace quillby::game {

// The pieces swirl into the middle of the board, and are dealt out again from there.
class ReshuffleAction final : public GameAction {
    Routine Play() override;
    Steps CoRun();
    Steps CoGather();
    Steps CoDeal();
};

}  // namespace quillby::game
