#pragma once

#include <vector>

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Remembers the colours that its tile was laid out with, for the level editor to read back.
class ItemGroupsComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::ItemGroups; }
    void SetGroupedTileType(const GroupedTileType& groupedTile) override;

    std::vector<MatchGroup> groups;
};

}  // namespace quillby::rules
