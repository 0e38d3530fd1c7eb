#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Scatters grass, which is mud to the rules, over the 4 x 4 cells around it when it is cut down. While it stands it
// holds a lock on the mud objective, whose target is not known yet.
class BushComponent final : public GameComponent {
public:
    static bool CanSpawnGrass(const Cell* cell, Gamelogic& gamelogic);

    ComponentType GetComponentType() const override { return ComponentType::Bush; }
    void OnCreated(Gamelogic* gamelogic) override;
    void OnBeforeDispose(Gamelogic* gamelogic) override;

private:
    void SpawnGrass(Gamelogic& gamelogic);
};

}  // namespace quillby::rules
