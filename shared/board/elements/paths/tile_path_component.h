#pragma once

#include <span>
#include <vector>

#include "shared/board/elements/game_component.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

// A behaviour that makes one object of a chain of tiles. Every piece carries it; the owner also has a PathComponent.
class ITilePathComponent : public GameComponent {
public:
    // Links the pieces to their owner once the board is loaded, and gives the path.
    virtual std::span<const Point> InitPathTiles(Gamelogic& gamelogic) = 0;
    // Appends the cells that a guided effect may aim at to hurt this path.
    virtual void GetValidTargetCells(Gamelogic& gamelogic, std::vector<Cell*>& result) = 0;

protected:
    // The tile on a point of the path, if there is one.
    static TileInstance* TileAt(Gamelogic& gamelogic, Point point);
    // Copies the parent's path. False when the parent is not an owner.
    bool TakePath();

    std::vector<Point> m_path;
    bool m_isPathTile = false;
};

}  // namespace quillby::rules
