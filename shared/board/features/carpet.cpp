/*
 * Settles which carpet a spreading effect carries, requests it for the cells being cleared, and
 * finds the side it arrives from. Choices between carpets go through the two-type
 * GetCarpetSpreadPrecedence, which the list overloads fold over their entries starting from None.
 * SetSpreadsCarpet handles one step and hands back the carpet and origin for the next one.
 */
#include "shared/board/features/carpet.h"

#include <cstdlib>
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/cell.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

LayerType Carpet::GetCarpetSpreadPrecedence(LayerType first, LayerType second) {
    for (const LayerType carpet : {LayerType::Carpet, LayerType::DoubleCarpet2, LayerType::DoubleCarpet1}) {
        if (first == carpet || second == carpet) return carpet;
    }
    return LayerType::None;
}

LayerType Carpet::GetCarpetSpreadPrecedence(std::span<const LayerType> types) {
    LayerType winner = LayerType::None;
    for (const LayerType type : types) winner = GetCarpetSpreadPrecedence(winner, type);
    return winner;
}

LayerType Carpet::GetCarpetSpreadPrecedence(const Cell* cell, std::span<const CarpetSpread> spreads) {
    LayerType winner = LayerType::None;
    for (const CarpetSpread& spread : spreads) {
        if (cell && spread.cell == cell) winner = GetCarpetSpreadPrecedence(winner, spread.carpetType);
    }
    return winner;
}

LayerType Carpet::SetSpreadsCarpet(Gamelogic& gamelogic, LayerType carried, Cell* nextCellToBeHit,
                                   std::span<Cell* const> damagedCells, Point& spreadOrigin) {
    if (!nextCellToBeHit) return FilterCarpetType(carried);
    GridControl& gridControl = gamelogic.GridControl();
    const LayerType lying = nextCellToBeHit->GetCarpetType(&gridControl);
    const LayerType winner = GetCarpetSpreadPrecedence(carried, lying);
    // Either the lying carpet is at least as good or the carried type is no carpet, so nothing is
    // laid and this cell becomes the new origin.
    if (winner != carried || winner == lying) {
        spreadOrigin = nextCellToBeHit->Position();
        return winner;
    }
    const TileInstance* tile = nextCellToBeHit->Tile();
    if (nextCellToBeHit->Exists() && Contains(damagedCells, nextCellToBeHit) &&
        !(tile && BoosterChainResolver::PreventsCarpetSpread(tile))) {
        gridControl.SpreadCarpet(CarpetSpread{nextCellToBeHit, carried, spreadOrigin});
    }
    // Here the winner equals the carried type, and the origin stays where it was, even if the cell
    // was skipped.
    return winner;
}

Point Carpet::ResolveFrom(std::optional<Point> origin, Point sample) {
    if (!origin) return sample;
    // From origin (0, 0), sample (1, 3) drops the x step because 3 > 2 and gives (1, 2), while
    // sample (1, 2) steps back on both axes and gives (0, 1).
    const auto [dx, dy] = sample - *origin;
    // An axis is left out when the other one is more than twice as long.
    const auto stepBack = [](int distance, int otherDistance) {
        if (std::abs(otherDistance) > 2 * std::abs(distance)) return 0;
        return distance < 0 ? 1 : -1;
    };
    return sample + Point{stepBack(dx, dy), stepBack(dy, dx)};
}

int Carpet::ResolveSquareDistance(std::optional<Point> origin, Point sample) {
    return origin ? Point::SquareDistance(*origin, sample) : 0;
}

}  // namespace quillby::rules
