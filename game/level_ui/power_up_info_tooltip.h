#pragma once

#include "game/prelude.h"

namespace quillby::game {

class PowerUpData;

// Says what the selected power-up does.
class PowerUpInfoTooltip : public UIView {
public:
    void SetPowerUp(Ref<PowerUpData> data);
};

}  // namespace quillby::game
