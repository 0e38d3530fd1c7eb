/*
 * Copies the item groups of the grouped tile into the component, replacing any earlier list.
 */
#include "shared/board/elements/obstacles/item_groups_component.h"

#include "shared/config/board/grouped_tile_type.h"

namespace quillby::rules {

void ItemGroupsComponent::SetGroupedTileType(const GroupedTileType& groupedTile) {
    groups = groupedTile.itemGroups;
}

}  // namespace quillby::rules
