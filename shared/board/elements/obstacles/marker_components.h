#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Makes its cell stop rays and cast a shadow in blasts.
class BoosterBlockerComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::BoosterBlocker; }
};

// Marks an item that is collected by bringing it to the bottom of the board.
class RescueComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::RescueItem; }
};

}  // namespace quillby::rules
