#pragma once

#include <optional>
#include <span>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

class Cell;
class Gamelogic;

// A request to lay carpet in a cell.
struct CarpetSpread {
    Cell* cell = nullptr;
    LayerType carpetType = LayerType::None;
    std::optional<Point> spreadOrigin;  // Where the spreading effect started.
};

// Carpets: layers that matches and boosters carry into the cells that they clear.
namespace Carpet {

constexpr bool IsCarpet(LayerType type) {
    return type == LayerType::Carpet || type == LayerType::DoubleCarpet1 || type == LayerType::DoubleCarpet2;
}
constexpr LayerType FilterCarpetType(LayerType type) {
    return IsCarpet(type) ? type : LayerType::None;
}

// Carpet wins over DoubleCarpet2, and that over DoubleCarpet1. Every other type counts as None.
LayerType GetCarpetSpreadPrecedence(LayerType first, LayerType second);
LayerType GetCarpetSpreadPrecedence(std::span<const LayerType> types);
LayerType GetCarpetSpreadPrecedence(const Cell* cell, std::span<const CarpetSpread> spreads);

// Moves an effect that carries carpet on to its next cell: lays the carpet there or picks up a better one, and updates
// the origin. Returns the carpet that it carries on.
LayerType SetSpreadsCarpet(Gamelogic& gamelogic, LayerType carried, Cell* nextCellToBeHit,
                           std::span<Cell* const> damagedCells, Point& spreadOrigin);

// The neighbour of the sample that carpet arrives from; the sample itself without an origin.
Point ResolveFrom(std::optional<Point> origin, Point sample);
int ResolveSquareDistance(std::optional<Point> origin, Point sample);

}  // namespace Carpet

}  // namespace quillby::rules
