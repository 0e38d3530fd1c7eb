#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Hands the player a bundle of rewards.
//
// TODO: its screen comes with the reward screens; until then none opens.
class RewardPopup : public Popup {};

}  // namespace quillby::game
