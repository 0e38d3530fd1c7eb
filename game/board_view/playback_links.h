#pragma once

#include <functional>
#include <optional>

#include "game/prelude.h"
#include "shared/config/board/grouped_tile_type.h"

// Pieces of the playback that a view is handed to run at the right moment of its own animation.
namespace quillby::game {

class GridObjectView;

// What happens where one bolt of a lightning booster lands.
struct LightningHit {
    Point point;
    std::function<Routine()> Run;
    std::optional<GroupedTileType> createdTile;  // Its view can be made ready beforehand.
};

// What happens when a collected object has flown into a consumer.
struct GridObjectConsumption {
    Ref<GridObjectView> consumer;
    std::function<void()> Run;
};

}  // namespace quillby::game
