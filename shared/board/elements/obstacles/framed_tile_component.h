#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Holds the child of its tile, shows that child's colour, and releases it into the cell when the frame is destroyed.
class FramedTileComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::FramedTile; }
    void OnPreCreated(Gamelogic* gamelogic) override;
    void OnBeforeDispose(Gamelogic* gamelogic) override;

private:
    void ChooseInnermostTile(Gamelogic& gamelogic);
    void InheritFromChildren(Gamelogic& gamelogic);
    void ReleaseTile(Gamelogic& gamelogic);
};

}  // namespace quillby::rules
