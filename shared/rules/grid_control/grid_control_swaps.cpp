/*
 * Decides whether a swap or a tap is allowed, predicts its effect, and carries it out. Questions
 * exchange the two tiles on the real grid for a moment and put them back, so they need no copy of
 * the board. Real moves are recorded by StartMove before any tile changes place, and then leave
 * the state at Matching, where StepMatching collects the matches and the tiles queued here. Two
 * boosters that combine are the exception: they are collected at once, with a cascade of their
 * own.
 */
#include <algorithm>
#include <cstdlib>

#include "shared/board/boosters/affected_objects.h"
#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/carpet.h"
#include "shared/board/grid.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// How far from a swap its matches are sought.
constexpr int MATCH_REACH = 2;

// Exchanges the tiles of two cells while it lives. Nobody is told, so asking about a swap leaves no trace.
class TrialSwap {
public:
    TrialSwap(Cell* first, Cell* second) : m_first(first), m_second(second) { Exchange(); }
    TrialSwap(const TrialSwap&) = delete;
    TrialSwap& operator=(const TrialSwap&) = delete;
    // Exchanging twice restores the board, whichever way the scope is left. This holds only if
    // nothing else moves the two tiles in between.
    ~TrialSwap() { Exchange(); }

private:
    // Cell and tile point to each other, so both sides are set. An empty cell has no tile to
    // update, which lets a swap with an empty cell be tried too.
    static void Put(TileInstance* tile, Cell* cell) {
        cell->SetTile(tile);
        if (tile) tile->ResetCell(cell);
    }

    void Exchange() {
        TileInstance* firstTile = m_first->Tile();
        Put(m_second->Tile(), m_first);
        Put(firstTile, m_second);
    }

    Cell* m_first;
    Cell* m_second;
};

bool IsSwappable(const TileInstance* tile) {
    return tile && tile->Tile()->IsMovableDuringMatch() && !tile->IsLocked();
}

bool HoldsBooster(const Cell* cell) {
    return cell->Tile() && cell->Tile()->IsBooster();
}

int Sign(int value) {
    // Gives -1, 0 or 1: for -7 it is 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

}  // namespace

bool GridControl::CanSwap(int p1x, int p1y, int p2x, int p2y, bool checkForcedMove) const {
    // These tests come first because the cells are used below without a check for null.
    if (IsOffScreen(p1x, p1y) || IsOffScreen(p2x, p2y) || !m_grid->Exists(p1x, p1y) || !m_grid->Exists(p2x, p2y))
        return false;
    const Cell* from = m_grid->Get(p1x, p1y);
    const Cell* to = m_grid->Get(p2x, p2y);
    if (!IsSwappable(from->Tile()) || !Cell::LayerAllowsInput(from, to)) return false;
    if (!Point::AreAdjacent(from->Position(), to->Position())) return false;
    // An empty target is a matter for the moved tile alone. It has to be ruled on here, as the
    // last line turns down a cell without a tile.
    if (!to->Tile()) return from->Tile()->Tile()->CanSwapWithEmpty();
    return IsSwappable(to->Tile()) && (!checkForcedMove || CheckForcedMove(from, to));
}

// Asks less than CanSwap, since no target is known yet. A locked tile passes here and is refused
// once a swap is tried.
bool GridControl::CanStartMove(int x, int y) const {
    if (IsOffScreen(x, y) || !m_grid->Exists(x, y)) return false;
    const Cell* cell = m_grid->Get(x, y);
    return cell->Tile() && cell->Tile()->Tile()->IsMovableDuringMatch() && cell->LayerAllowsTileInputFrom(cell);
}

bool GridControl::IsValidMove(int p1x, int p1y, int p2x, int p2y) const {
    if (!CanSwap(p1x, p1y, p2x, p2y)) return false;
    Cell* from = m_grid->Get(p1x, p1y);
    Cell* to = m_grid->Get(p2x, p2y);
    // The cheap tests on the two tiles come first, and the search for matches runs only when they
    // fail. PerformSwap goes through combination and triggers in the same order, so a swap does
    // what made it valid.
    return SwapCombinesBoosters(from->Tile(), to->Tile()) || SwapTriggersTile(from->Tile(), to->Tile()) ||
           SwapTriggersTile(to->Tile(), from->Tile()) || SwapCreatesMatch(from, to);
}

bool GridControl::SwapCombinesBoosters(const TileInstance* fromTile, const TileInstance* toTile) {
    const auto combines = [](const TileInstance* tile) {
        return tile && tile->IsBooster() && tile->Tile()->CanTriggerCombo();
    };
    return combines(fromTile) && combines(toTile);
}

bool GridControl::SwapTriggersTile(const TileInstance* fromTile, const TileInstance* toTile) {
    if (!fromTile) return false;
    return fromTile->Tile()->CanTriggerBySwap() ||
           (fromTile->Tile()->CanTriggerByGroupedSwap() && toTile && toTile->Group() != MatchGroup::None);
}

// The matches describe the board as swapped, but when the caller reads them the tiles are back in
// their old cells. Where a match lies must therefore be taken from its cells and not from the
// position of its tiles.
std::vector<Match> GridControl::FindMatchesOfSwap(Cell* fromCell, Cell* toCell) const {
    const TrialSwap swap(fromCell, toCell);
    std::vector<Match> matches;
    // A line of three through a swapped cell ends at most two cells away from it. Swapping (4, 3)
    // with (5, 3) searches x from 2 to 7 and y from 1 to 5.
    m_matchFinder->FindMatches(
        matches, std::min(fromCell->X(), toCell->X()) - MATCH_REACH, std::min(fromCell->Y(), toCell->Y()) - MATCH_REACH,
        std::max(fromCell->X(), toCell->X()) + MATCH_REACH, std::max(fromCell->Y(), toCell->Y()) + MATCH_REACH);
    return matches;
}

bool GridControl::SwapCreatesMatch(Cell* fromCell, Cell* toCell) const {
    if (!fromCell || !toCell) return false;
    // A board at rest has mostly been read for its moves, and the swap can be tried on that reading.
    if (const std::optional<bool> found = m_moveFinder->SwapMakesUnlockedMatch(fromCell, toCell)) return *found;
    // Reached when the move finder has no answer. The searched area may hold matches that the swap
    // has no part in, so one of the two cells must belong to the match, and a locked tile rules
    // the match out.
    return std::ranges::any_of(FindMatchesOfSwap(fromCell, toCell), [&](const Match& match) {
        return std::ranges::none_of(match.m_tiles, &TileInstance::IsLocked) &&
               (Contains(match.m_cells, fromCell) || Contains(match.m_cells, toCell));
    });
}

std::vector<Match> GridControl::GetSwapMatches(Point source, Point target) const {
    Cell* from = m_grid->Get(source);
    Cell* to = m_grid->Get(target);
    if (!from || !to || !from->Tile()) return {};
    // Two boosters are answered without a search, as a single match made of both, the moved one
    // first.
    if (HoldsBooster(from) && HoldsBooster(to)) {
        return {Match({from->Tile(), to->Tile()}, MatchGroup::None, MatchType::BoosterCombo)};
    }
    return FindMatchesOfSwap(from, to);
}

// Predicts which cells a booster would hit if it were swapped to the given cell, or fired on the
// spot when that is its own cell. It sets up the real boosters for this, so board, boosters and
// random source must be put back before it returns.
std::vector<Cell*> GridControl::GetBoosterMoveAffectedCells(int id, int x, int y) const {
    const TileInstance* tile = GetTileById(id);
    BoosterComponent* booster = tile && tile->Cell() ? tile->GetBoosterComponent() : nullptr;
    if (!booster) return {};

    TileInstance* otherTile = nullptr;
    // Stays empty when the booster fires in place. Otherwise it lives to the end of the method, so
    // the affected cells are worked out with the tiles exchanged.
    std::optional<TrialSwap> swap;
    if (CanSwap(tile->X(), tile->Y(), x, y)) {
        otherTile = m_grid->TileAt(x, y);
        swap.emplace(tile->Cell(), m_grid->Get(x, y));
    } else {
        // Reached when no swap is possible. Only the booster's own cell then gives a result, and
        // any other target returns an empty list.
        const bool firesInPlace = !m_gamelogic.StaticConfiguration().useBoosterCombos || CanTriggerTile(x, y, false);
        if (tile->Position() != Point{x, y} || !firesInPlace) return {};
    }

    // A lightning that sees no colour draws one.
    const GameRandom randomBefore = m_gamelogic.Random();
    BoosterComponent* otherBooster = otherTile ? otherTile->GetBoosterComponent() : nullptr;
    if (otherBooster) {
        // The same two calls as in CombineBoosters, with true for the moved booster, so that the
        // prediction follows the real combination.
        booster->Combined(m_gamelogic, otherBooster, true);
        otherBooster->Combined(m_gamelogic, booster, false);
    } else {
        booster->SwapTriggeredWith(m_gamelogic, otherTile);
    }
    AffectedObjects affected;
    booster->GetAffectedObjects(m_gamelogic, affected);
    if (otherBooster) otherBooster->GetAffectedObjects(m_gamelogic, affected);
    // Takes back what Combined or SwapTriggeredWith has set, or the booster would later fire as if
    // the swap had been made.
    booster->Reset();
    if (otherBooster) otherBooster->Reset();
    // Without this, a mere question would use up draws, and later refills would differ from those
    // of a game in which it was not asked.
    m_gamelogic.Random() = randomBefore;
    return std::move(affected.cells);
}

// Must be called while the tiles are still in their old places, because the statistics start from
// the board before the move. A tap has no second cell and is recorded with -1.
void GridControl::StartMove(const Cell* from, const Cell* to) {
    PopForcedMove();
    ClearTileMovement();
    m_moveStats.Start(*this, m_grid->ToIndex(from->Position()), to ? m_grid->ToIndex(to->Position()) : -1);
}

// A fall or refill leaves nothing that a reader could tell from no movement, so only the tiles that were swapped since
// the last clearing have a movement to clear. A level's tiles keep their memory until it ends, gone from the board or
// not.
void GridControl::ClearTileMovement() {
    for (TileInstance* tile : m_swappedTiles) tile->ClearMovement();
    m_swappedTiles.clear();
}

// The player's swap: checked, paid for and announced with MoveStarted. An invalid swap returns
// false before anything is charged or changed.
bool GridControl::SwapTilesMove(int p1x, int p1y, int p2x, int p2y) {
    if (!IsValidMove(p1x, p1y, p2x, p2y)) return false;
    Cell* from = m_grid->Get(p1x, p1y);
    Cell* to = m_grid->Get(p2x, p2y);
    m_gamelogic.Economy().TryConsume(PriceType::Move);
    StartMove(from, to);
    Events().Fire(EventType::MoveStarted);
    PerformSwap(from, to, true);
    m_validPreGameBoosterCells.clear();
    return true;
}

// Swaps without asking whether the move is valid, takes no payment and fires no MoveStarted. Only
// missing cells or an empty first cell stop it.
void GridControl::SwapTiles(int p1x, int p1y, int p2x, int p2y, bool triggerBoosters) {
    Cell* from = m_grid->Get(p1x, p1y);
    Cell* to = m_grid->Get(p2x, p2y);
    if (!from || !to || !from->Tile()) return;
    StartMove(from, to);
    PerformSwap(from, to, triggerBoosters);
}

void GridControl::PerformSwap(Cell* fromCell, Cell* toCell, bool triggerBoosters) {
    // Both tiles are read before the swap, because afterwards each cell holds the other's tile.
    // From here on, fromTile stands in toCell.
    TileInstance* fromTile = fromCell->Tile();
    TileInstance* toTile = toCell->Tile();
    fromTile->Swap(toCell, true);
    const LayerType carpetType =
        Carpet::GetCarpetSpreadPrecedence(fromCell->GetCarpetType(this), toCell->GetCarpetType(this));
    Report().TilesSwapped(fromTile->Id(), toCell->Position(), toTile ? toTile->Id() : -1, -1, fromCell->Position(),
                          triggerBoosters);

    const bool combines = triggerBoosters && SwapCombinesBoosters(fromTile, toTile);
    CheckEdgeCrossing(fromTile, fromCell, toCell, true);
    // In a combination only the dragged booster counts as moving, so the other one is not tested
    // for an edge.
    if (toTile && !combines) CheckEdgeCrossing(toTile, toCell, fromCell, true);

    // At most one of these happens. If both tiles could fire by the swap, the dragged one does and
    // the other stays unqueued.
    if (combines) {
        CombineBoosters(fromTile, toTile, fromCell, toCell, carpetType);
    } else if (triggerBoosters && SwapTriggersTile(fromTile, toTile)) {
        TriggerBySwap(fromTile, toTile, carpetType);
    } else if (triggerBoosters && SwapTriggersTile(toTile, fromTile)) {
        TriggerBySwap(toTile, fromTile, carpetType);
    }

    // After a combination the tiles may have left the board, but their memory lasts until the
    // level ends, so they can still be called.
    fromTile->OnSwapped();
    if (toTile) toTile->OnSwapped();
    Report().EndAction();
    m_gamelogic.ChangeState(GameState::Matching);
}

void GridControl::CombineBoosters(TileInstance* fromTile, TileInstance* toTile, Cell* fromCell, Cell* toCell,
                                  LayerType carpetType) {
    BoosterComponent* moved = fromTile->GetBoosterComponent();
    BoosterComponent* other = toTile->GetBoosterComponent();
    Report().CollectMatches();
    // Each booster learns of the other before either is collected, so both know their partner when
    // they fire.
    moved->Combined(m_gamelogic, other, true);
    other->Combined(m_gamelogic, moved, false);
    moved->SetSpreadsCarpet(carpetType);
    other->SetSpreadsCarpet(carpetType);

    // Either booster may carry the combination. The moved one is asked first, and the other one
    // only when it has none.
    const BoosterCombinations combination =
        moved->GetCombination() != BoosterCombinations::None ? moved->GetCombination() : other->GetCombination();
    Report().BoostersCombined(fromTile->Type(), fromTile->Group(), toTile->Type(), toTile->Group(), combination);
    DamageLayer(fromCell->NextHitReceivingLayer(), true, fromTile->Id());
    DamageLayer(toCell->NextHitReceivingLayer(), true, toTile->Id());
    // Each cell takes the other as the origin of its carpet, and both use the one type that was
    // picked for the swap.
    SpreadCarpet({.cell = fromCell, .carpetType = carpetType, .spreadOrigin = toCell->Position()});
    SpreadCarpet({.cell = toCell, .carpetType = carpetType, .spreadOrigin = fromCell->Position()});
    Report().EndAction();

    std::vector<TileInstance*> tiles = {fromTile, toTile};
    // The order of the tiles in the match counts. A cluster dragged onto another kind of booster
    // goes second, so {from, to} becomes {to, from}; with two clusters the order stays.
    if (moved->IsCluster() && !other->IsCluster()) std::ranges::reverse(tiles);
    CollectMatch(Match(std::move(tiles), MatchGroup::None, MatchType::BoosterCombo));
    ClearTemporarilyIndestructible();
    // The combination fires from where the player dragged to, whichever of the two carries it.
    if (moved->DestroyedByCombination() && !toCell->Tile() && !IsTileDisposed(toTile)) toTile->MoveTo(toCell);

    // Comes after the possible move to toCell above, so that the boosters fire from their final
    // cells.
    TriggerMatchedBoosters();
    Report().EndAction();
    TriggerQueuedBoosters();
    // Tiles fall right away and do not wait for StepCascading, so the Matching state that
    // PerformSwap sets next meets a refilled board.
    RunCascader();
}

void GridControl::TriggerBySwap(TileInstance* tile, TileInstance* other, LayerType carpetType) {
    if (BoosterComponent* booster = tile->GetBoosterComponent()) {
        booster->SwapTriggeredWith(m_gamelogic, other);
        booster->SetSpreadsCarpet(carpetType);
    }
    // The swap is done by now, so the tile's own cell is the one it was moved to, and the carpet
    // starts from there.
    SpreadCarpet({.cell = tile->Cell(), .carpetType = carpetType, .spreadOrigin = tile->Position()});
    // The tile does not fire yet. CollectStepMatches takes it from the queue in the next matching
    // step, unless it belongs to a match.
    QueueTriggeredTile(tile);
}

bool GridControl::CanTriggerTile(int x, int y, bool checkForcedMove) const {
    // A position off screen is treated like an empty cell, so one test below covers both.
    const TileInstance* tile = IsOffScreen(x, y) ? nullptr : m_grid->TileAt(x, y);
    if (!tile || !tile->Tile()->CanTriggerByTap()) return false;
    const Cell* cell = m_grid->Get(x, y);
    // A tap passes the same cell twice to the check for a forced move, as it has no target.
    return cell->LayerAllowsTileInputFrom(cell) && (!checkForcedMove || CheckForcedMove(cell, cell));
}

bool GridControl::TriggerTile(int x, int y) {
    if (!CanTriggerTile(x, y, false)) return false;
    TileInstance* tile = m_grid->TileAt(x, y);
    StartMove(tile->Cell(), nullptr);
    m_gamelogic.Economy().TryConsume(PriceType::Move);
    Events().Fire(EventType::MoveStarted);
    // The booster is told how it was set off before it is queued, so it knows this when the queue
    // is worked through.
    if (BoosterComponent* booster = tile->GetBoosterComponent()) booster->ActivatedByTap(m_gamelogic);
    QueueTriggeredTile(tile);
    m_gamelogic.ChangeState(GameState::Matching);
    return true;
}

void GridControl::QueueTriggeredTile(TileInstance* tile) {
    // A tile already waiting is not added again, or it would be collected twice.
    if (!IsTileDisposed(tile) && !Contains(m_tileTriggerQueue, tile)) m_tileTriggerQueue.push_back(tile);
}

// Looks for the first edge with an outline that the move crosses. Longer and diagonal moves are
// split into single steps by recursion, and the search stops at the first hit, so the event fires
// once at most.
std::optional<EdgeCrossingArg> GridControl::CheckEdgeCrossing(TileInstance* instance, Cell* from, Cell* to,
                                                              bool triggerEvent) {
    if (!from || !to) return std::nullopt;
    // Most moves go one cell between cells without layers, whose tiles have no outline to cross.
    const auto isPlain = [](const Cell* cell) {
        return !cell->HasAnyLayer() && (!cell->Tile() || cell->Tile()->Edges() == GridObjectEdges{});
    };
    const Point offset = to->Position() - from->Position();
    // A shortcut for the common case, which saves the edge tests below.
    if (std::abs(offset.x) + std::abs(offset.y) == 1 && isPlain(from) && isPlain(to)) return std::nullopt;
    // Asked from both sides, as the outline may belong to either cell.
    if (from->CrossesEdge(to) || to->CrossesEdge(from)) {
        const EdgeCrossingArg crossing{.instance = instance, .from = from, .to = to};
        if (triggerEvent) Events().FireWithParameter(EventType::TileCrossedEdge, &crossing);
        return crossing;
    }

    const Point step{Sign(offset.x), Sign(offset.y)};
    if (step.x != 0 && step.y != 0) {
        // A diagonal is tested by the steps that lead into its target. From (2, 2) to (3, 3) these
        // are (2, 3) to (3, 3) and then (3, 2) to (3, 3). A missing cell gives null, which counts
        // as no crossing.
        const auto sideways = CheckEdgeCrossing(instance, m_grid->Get(to->X() - step.x, to->Y()), to, triggerEvent);
        return sideways ? sideways
                        : CheckEdgeCrossing(instance, m_grid->Get(to->X(), to->Y() - step.y), to, triggerEvent);
    }
    if (std::abs(offset.y) <= 1) return std::nullopt;
    // The move is vertical here, so stepping by one row meets the target exactly. From (3, 6) to
    // (3, 3) it tests rows 6 to 5, 5 to 4 and 4 to 3.
    for (Point at = from->Position(); at != to->Position(); at = at + step) {
        if (auto crossing = CheckEdgeCrossing(instance, m_grid->Get(at), m_grid->Get(at + step), triggerEvent))
            return crossing;
    }
    return std::nullopt;
}

}  // namespace quillby::rules
