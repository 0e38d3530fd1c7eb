#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Collects its tile as soon as it appears, which is usually when a frame lets it go.
class SelfCollectComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::SelfCollect; }
    void OnCreated(Gamelogic* gamelogic) override;
};

}  // namespace quillby::rules
