#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The map of the Secrets mode, with its weekly event.
//
// TODO: only makes sure that a Secrets event is there; the mode's own map, its flows and the end of each week come
// with the Secrets mode.
class SecretsGameFlow {
public:
    // Waits until the meta-game has a Secrets event, asking the player to sync again as long as it has none.
    static Steps CoEnsureSecretsEvent();
};

}  // namespace quillby::game
