#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// A picture that lies under dust or mud and is collected once all of it is uncovered.
class RevealComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::Reveal; }
    void OnCreated(Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
};

}  // namespace quillby::rules
