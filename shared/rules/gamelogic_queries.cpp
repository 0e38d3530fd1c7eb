/*
 * Answers the questions that callers outside the board ask about a running level: moves left,
 * objective progress, which swaps and taps are allowed, and which objects lie where. Most are
 * handed on to the grid control or the power-up control, with tiles and cells reduced to ids and
 * points on the way out. Questions about the level's own objectives start from the end conditions
 * and give an empty, zero or null answer without them. Board questions dereference the grid
 * control unchecked, so it must exist before they are asked.
 */
#include <algorithm>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/carpet.h"
#include "shared/board/grid.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/finders/move_suggestion_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/power_ups/power_up_control.h"

namespace quillby::rules {
namespace {

// Serves tiles and layers alike, since both answer `Id()`. The ids keep the order and any
// duplicates of the input, and a null entry is not allowed because each pointer is dereferenced.
template <class Instance>
std::vector<int> IdsOf(const std::vector<Instance*>& instances) {
    std::vector<int> ids;
    for (const Instance* instance : instances) ids.push_back(instance->Id());
    return ids;
}

}  // namespace

int Gamelogic::MovesLeft() const {
    return static_cast<int>(m_economy->MovesLeft());
}

int Gamelogic::OutOfMovesCounter() const {
    // With the configuration flag off the answer is 0 however many refills were bought: after two
    // purchases callers see 2 with the flag on and 0 with it off.
    return SessionConfiguration().useIncrementalCostForOutOfMoves ? m_economy->NumMoveRefillPurchases() : 0;
}

int Gamelogic::MultiGridLoopCount() const {
    return m_gridControl->MultiGridLoopCount();
}

bool Gamelogic::IsSlidingGrid() const {
    return m_gridControl->IsSlidingGrid();
}

std::span<ObjectiveCondition* const> Gamelogic::ObjectiveConditions() const {
    // The empty span lets the loops below run without a null check of their own: sums over it are
    // 0 and lists stay empty.
    return m_endConditions ? m_endConditions->Objectives() : std::span<ObjectiveCondition* const>();
}

std::int64_t Gamelogic::GetScore() const {
    std::int64_t score = 0;
    for (const ObjectiveCondition* condition : ObjectiveConditions()) score += condition->GetCurrentAmount();
    return score;
}

std::vector<ObjectiveStatus> Gamelogic::GetObjectiveStatus() const {
    std::vector<ObjectiveStatus> statuses;
    // Each status is copied, so the list does not follow later progress, unlike the pointer that
    // the overload below returns.
    for (const ObjectiveCondition* condition : ObjectiveConditions()) statuses.push_back(condition->GetStatus());
    return statuses;
}

const ObjectiveStatus* Gamelogic::GetObjectiveStatus(ObjectiveType objectiveType,
                                                     bool includeExpansionAreaObjectives) const {
    if (!m_endConditions) return nullptr;
    // The level's own objective takes precedence over one of an expansion area. The pointer leads
    // to the condition's own status, so the caller must not keep it beyond the condition's life.
    if (const ObjectiveCondition* condition = m_endConditions->Find(objectiveType)) return &condition->GetStatus();
    return includeExpansionAreaObjectives ? GetExpansionAreaObjectiveStatus(objectiveType) : nullptr;
}

const ObjectiveStatus* Gamelogic::GetExpansionAreaObjectiveStatus(ObjectiveType objectiveType) const {
    const rules::GridControl& board = *m_gridControl;
    for (const ExpansionAreaState& area : board.ExpansionAreaStates()) {
        // Only areas on screen can answer, and the first of them with a matching condition wins,
        // so the order of the stored areas matters when two pursue the same type.
        if (!area.expansionArea.IsOnScreen(board.Grid().Width(), board.VisibleGridMinY(), board.VisibleGridMaxY()))
            continue;
        if (const ObjectiveCondition* condition = area.revealCondition.Find(objectiveType))
            return &condition->GetStatus();
    }
    return nullptr;
}

int Gamelogic::CountObjectiveStatus() const {
    std::int64_t missing = 0;
    for (const ObjectiveCondition* condition : ObjectiveConditions()) {
        // Clamping each objective at 0 keeps a surplus in one from hiding a shortage in another:
        // amounts 12 of 10 and 2 of 5 give 0 + 3 = 3, where a plain sum would give 1.
        missing += std::max<std::int64_t>(0, condition->GetTargetAmount() - condition->GetCurrentAmount());
    }
    return static_cast<int>(missing);
}

int Gamelogic::CountObjectives(bool checkOnlyVisibleGrid, TileType tileTypeToIgnore) const {
    int count = 0;
    for (const ObjectiveCondition* condition : ObjectiveConditions()) {
        // Adds up objects present on the board, not amounts still missing. Two conditions of one
        // type would each count the same objects.
        count += CountGridObjectsOfObjective(condition->ObjectiveType(), tileTypeToIgnore, checkOnlyVisibleGrid);
    }
    return count;
}

int Gamelogic::CountGridObjectsOfObjective(ObjectiveType objectiveType, TileType tileTypeToIgnore,
                                           bool checkOnlyVisibleGrid) const {
    const Grid& grid = m_gridControl->Grid();
    // Both bounds are inclusive, hence the `- 1` below: a grid of height 9 is scanned from row 0
    // to row 8.
    const int yMin = checkOnlyVisibleGrid ? m_gridControl->VisibleGridMinY() : 0;
    const int yMax = checkOnlyVisibleGrid ? m_gridControl->VisibleGridMaxY() : grid.Height() - 1;

    const TileType tileType = Objective::TileFromObjective(objectiveType);
    // An ignored tile type does not end the search: the objective goes on to the layer lookup and
    // gives 0 there if it stands for no layer.
    if (tileType != TileType::None && tileType != tileTypeToIgnore) {
        return grid.CountObjectiveTiles(tileType, true, m_gridControl->Gamelogic(), yMin, yMax);
    }
    const LayerType layerType = Objective::LayerFromObjective(objectiveType);
    if (layerType == LayerType::None) return 0;
    // Carpet is counted the other way round: it is the cells without a layer that count, not the
    // carpet already laid.
    return Carpet::IsCarpet(layerType) ? grid.CountCellsWithNoLayer(yMin, yMax)
                                       : grid.CountObjectiveLayers(layerType, yMin, yMax);
}

bool Gamelogic::CanSpin() const {
    return m_gridControl->CanSpin();
}

bool Gamelogic::CanSwap(int p1x, int p1y, int p2x, int p2y, bool checkForcedMove) const {
    return m_gridControl->CanSwap(p1x, p1y, p2x, p2y, checkForcedMove);
}

bool Gamelogic::CanStartMove(int x, int y) const {
    return m_gridControl->CanStartMove(x, y);
}

bool Gamelogic::IsValidMove(int p1x, int p1y, int p2x, int p2y) const {
    return m_gridControl->IsValidMove(p1x, p1y, p2x, p2y);
}

bool Gamelogic::CanTriggerObject(int x, int y, bool checkForcedMove) const {
    return m_gridControl->CanTriggerTile(x, y, checkForcedMove);
}

bool Gamelogic::CanActivatePowerUp(PowerUpType type, int x, int y) const {
    return m_powerUpControl->CanActivatePowerUp(type, x, y);
}

bool Gamelogic::CanActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY) const {
    return m_powerUpControl->CanActivatePowerUp(type, fromX, fromY, toX, toY);
}

int Gamelogic::GetTileId(int x, int y) const {
    return m_gridControl->GetTileId(x, y);
}

int Gamelogic::GetLayerId(int x, int y) const {
    return m_gridControl->GetLayerId(x, y);
}

std::vector<int> Gamelogic::GetWallIds(int x, int y, bool hz, bool vt) const {
    std::vector<LayerInstance*> walls;
    if (const Cell* cell = m_gridControl->Grid().Get(x, y)) cell->GetWalls(walls, hz, vt);
    return IdsOf(walls);
}

std::optional<ForcedMove> Gamelogic::GetForcedMove() const {
    return m_gridControl->GetForcedMove();
}

std::optional<Suggestion> Gamelogic::GetForcedMoveSuggestion() const {
    const std::optional<rules::Move> move = m_gridControl->GetForcedMoveSuggestion();
    if (!move) return std::nullopt;
    return MoveSuggestionFinder::ToExternalSuggestion(*move);
}

std::unique_ptr<Grid> Gamelogic::GetGridCopy() const {
    return m_gridControl->GetGridCopy();
}

std::vector<std::vector<int>> Gamelogic::GetPotentialSwapMatches(Point source, Point target) const {
    std::vector<std::vector<int>> matches;
    for (const Match& match : m_gridControl->GetSwapMatches(source, target)) matches.push_back(IdsOf(match.m_tiles));
    return matches;
}

int Gamelogic::GetPotentialSwapRotatedBooster(Point source, Point target) {
    const Cell* sourceCell = m_gridControl->Grid().Get(source);
    const Cell* targetCell = m_gridControl->Grid().Get(target);
    // The two components below are used without a null check, which relies on
    // `SwapCombinesBoosters` being true only when both tiles carry a booster. A missing cell or
    // any other pair ends here with -1.
    if (!sourceCell || !targetCell || !GridControl::SwapCombinesBoosters(sourceCell->Tile(), targetCell->Tile()))
        return -1;

    const BoosterComponent* moved = sourceCell->Tile()->GetBoosterComponent();
    const BoosterComponent* other = targetCell->Tile()->GetBoosterComponent();
    // The target's booster is asked first, so its id wins when both would rotate.
    if (other->WillRotateIfCombined(*this, moved, false)) return other->Id();
    return moved->WillRotateIfCombined(*this, other, true) ? moved->Id() : -1;
}

std::vector<Point> Gamelogic::GetBoosterAffectedCells(int id, int x, int y) const {
    const std::vector<Cell*> cells = m_gridControl->GetBoosterMoveAffectedCells(id, x, y);
    std::vector<Point> positions;
    positions.reserve(cells.size());
    for (const Cell* cell : cells) positions.push_back(cell->Position());
    return positions;
}

BoosterType Gamelogic::GetBoosterType(int id) const {
    const TileInstance* tile = m_gridControl->GetTileById(id);
    // An unknown id and a tile without a booster give the same answer, `None`.
    const BoosterComponent* booster = tile ? tile->GetBoosterComponent() : nullptr;
    return booster ? booster->GetBoosterType() : BoosterType::None;
}

std::vector<Point> Gamelogic::GetMetaCollectibleCells(const std::string& type) const {
    const Grid& grid = m_gridControl->Grid();
    std::vector<Point> positions;
    for (int y = m_gridControl->VisibleGridMinY(); y <= m_gridControl->VisibleGridMaxY(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            const Cell* cell = grid.Get(x, y);
            if (!cell->Tile()) continue;
            if (cell->Tile()->HasMetaCollectible(type)) {
                positions.push_back({x, y});
                continue;
            }
            for (const LayerInstance* layer : cell->Layers()) {
                if (layer->HasMetaCollectible(type)) positions.push_back({x, y});
            }
        }
    }
    return positions;
}

}  // namespace quillby::rules
