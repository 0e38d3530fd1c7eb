#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Hands the player a bundle of rewards.
//
// TODO: it has no screen yet.
class RewardPopup : public Popup {};

}  // namespace quillby::game
