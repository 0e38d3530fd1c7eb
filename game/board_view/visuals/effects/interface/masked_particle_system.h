#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Makes the particle system on its object one of the interface: it goes on while the game is paused, and is kept to a
// size that a popup can afford. Under a canvas the system sorts and is masked like any graphic.
class MaskedParticleSystem : public Component {
public:
    static constexpr int MAX_PARTICLES = 5000;

protected:
    void OnAwake() override;
};

}  // namespace quillby::game
