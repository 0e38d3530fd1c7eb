#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// The tile that water floods the board from.
class WaterSourceComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::WaterSource; }
    void OnCreated(Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
};

}  // namespace quillby::rules
