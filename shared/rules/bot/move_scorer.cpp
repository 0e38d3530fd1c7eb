/*
 * Scores a candidate move by making its swap on the live board, adding up weighted terms for the
 * match, its neighbours, the boosters it sets off and its distance to an objective, and swapping
 * back on return. RefreshGoals has to run before a round of scoring: it notes what is still
 * lacking, lists the objective cells and builds the distance table that the const methods then
 * read. Those methods also write shared memos and scratch buffers, and the swap itself touches the
 * board, so one scorer cannot serve two threads at once. A memo entry holds for one round, and a
 * booster's score for one swap within it.
 */
#include "shared/rules/bot/move_scorer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <utility>

#include "base/ordered_map.h"
#include "shared/board/boosters/affected_objects.h"
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/carpet.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/end_conditions/objective_condition.h"
#include "shared/rules/finders/move.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// Stands for "no objective cell" and has to stay above any real distance on a grid. When there is
// no objective at all, every move loses the same amount, so the ranking of the moves is unchanged.
constexpr int NO_OBJECTIVE_DISTANCE = 99'999;

// The boosters whose reach can be asked for without changing them.
constexpr TileType SCORED_BOOSTERS[] = {TileType::BoosterBomb,
                                        TileType::BoosterLightning,
                                        TileType::BoosterCross,
                                        TileType::BoosterLineCleanerHorizontal,
                                        TileType::BoosterLineCleanerVertical,
                                        TileType::BoosterButterfly,
                                        TileType::TNT,
                                        TileType::ColorTNT,
                                        TileType::InflatingBalloon,
                                        TileType::CascadingTNT};

// Exchanges the tiles of two cells for as long as it lives, without any event.
class TrialSwap {
public:
    TrialSwap(Cell& first, Cell& second) : m_first(first), m_second(second) { Exchange(); }
    ~TrialSwap() { Exchange(); }
    // A copy would exchange the tiles once more when it dies and leave the board swapped.
    TrialSwap(const TrialSwap&) = delete;
    TrialSwap& operator=(const TrialSwap&) = delete;

private:
    // It is its own inverse, so the constructor and the destructor share it. The first tile is
    // read before its cell is overwritten. For a tap both cells are the same one, and the tile is
    // put back where it was.
    void Exchange() {
        TileInstance* fromFirst = m_first.Tile();
        Place(m_second.Tile(), m_first);
        Place(fromFirst, m_second);
    }

    static void Place(TileInstance* tile, Cell& cell) {
        cell.SetTile(tile);
        // Scoring reads a tile's cell and position through the tile, so its back pointer has to
        // follow the swap. An empty cell has no tile to tell.
        if (tile) tile->ResetCell(&cell);
    }

    Cell& m_first;
    Cell& m_second;
};

template <class List, class Predicate>
int CountIf(const List& list, Predicate predicate) {
    return static_cast<int>(std::ranges::count_if(list, predicate));
}

bool IsDamageable(const LayerInstance* layer) {
    return !layer->Layer()->IsIgnored() && layer->Layer()->CanBeDamaged();
}

// A type that nobody asks for is not lacking, nor is one that is met or exceeded: a target of 10
// with 12 collected leaves -2.
bool IsLacking(const std::map<ObjectiveType, std::int64_t>& remaining, ObjectiveType type) {
    const std::int64_t* count = FindValue(remaining, type);
    return count && *count > 0;
}

}  // namespace

MoveScorer::MoveScorer(Gamelogic& gamelogic, const TobbinConfiguration& config)
    : m_gamelogic(gamelogic), m_board(gamelogic.GridControl()), m_grid(m_board.Grid()), m_config(config) {
    m_hasCarpetObjective = std::ranges::any_of(gamelogic.Objectives(), [](const Objective& objective) {
        return Carpet::IsCarpet(Objective::LayerFromObjective(objective.type));
    });
}

void MoveScorer::RefreshGoals() {
    // A new round number makes the entries of the goal memos stale without clearing them. Entries
    // start at round 0 and the first refresh makes it 1, so an unused entry cannot pass for a
    // known one. The booster scores carry no round and are cleared instead.
    ++m_round;
    m_boosterScores.clear();
    m_remaining.clear();
    for (const ObjectiveStatus& status : m_gamelogic.GetObjectiveStatus()) {
        m_remaining[status.type] = status.target - status.current;
    }
    m_remainingForAreas.clear();
    for (const ExpansionAreaState& area : m_board.ExpansionAreaStates()) {
        // Conditions that ask for the same type add up: 3 missing for one and 4 for another make
        // 7.
        for (const ObjectiveCondition* condition : area.revealCondition.Objectives()) {
            m_remainingForAreas[condition->ObjectiveType()] +=
                condition->GetTargetAmount() - condition->GetCurrentAmount();
        }
    }
    NoteObjectiveCells();
    m_hasRescuables = std::ranges::any_of(
        m_grid.Cells(), [](const Cell* cell) { return cell && cell->Tile() && cell->Tile()->IsRescuable(); });
}

void MoveScorer::NoteObjectiveCells() {
    const std::span<const Objective> objectives = m_gamelogic.Objectives();
    m_boardObjectives = m_grid.GetBoardObjectives(objectives, {});
    m_objectiveCells.clear();
    m_spreadCells.clear();
    m_cellObjectives.clear();
    const int yMin = m_board.VisibleGridMinY();
    const int yMax = m_board.VisibleGridMaxY();
    m_grid.ListObjectiveCells(objectives, m_boardObjectives, {}, m_gamelogic, yMin, yMax, m_objectiveCells,
                              m_cellObjectives, &m_tileObjectives);
    // These cells matter to GetDistanceScore when a swap leaves no objective cell, so they are
    // gathered here, once a round, rather than for each move.
    if (m_boardObjectives.spread) {
        for (Cell* cell : m_grid.Rows(yMin, yMax)) {
            if (Grid::CanTakeSpreadOnceHit(cell, m_board)) m_spreadCells.push_back(cell);
        }
    }
    // Has to come after the objective cells are listed, since they are the starting points of the
    // distances.
    MeasureObjectiveDistances();
}

// In steps along rows and columns: a pass from the bottom left and one from the top right bring each cell the nearest
// objective cell of its neighbours, which is one step further from it than from them.
void MoveScorer::MeasureObjectiveDistances() {
    const int width = m_grid.Width();
    const int height = m_grid.Height();
    m_objectiveDistances.assign(m_grid.Cells().size(), {NO_OBJECTIVE_DISTANCE, -1});
    for (const Cell* cell : m_objectiveCells) {
        const int index = m_grid.ToIndex(cell->Position());
        m_objectiveDistances[index] = {0, index};
    }
    if (m_objectiveCells.empty()) return;

    NearestObjective* nearest = m_objectiveDistances.data();
    // The comparison is strict, so of two objective cells equally near, the one that came first
    // stays. The unreached value spreads nowhere, as one more than it is not less than it.
    // Existence of a cell is not asked, so the steps also cross holes in the board.
    const auto reach = [&](int index, int from) {
        if (nearest[from].distance + 1 < nearest[index].distance)
            nearest[index] = {nearest[from].distance + 1, nearest[from].cell};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x > 0) reach(y * width + x, y * width + x - 1);
            if (y > 0) reach(y * width + x, (y - 1) * width + x);
        }
    }
    // Builds on the first pass. With an objective at (1,0), the first pass gives (1,1) a distance
    // of 1, and this one brings (0,1) its 2 from there. Both loops have to run downwards, so that
    // the right and upper neighbours are finished first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            if (x + 1 < width) reach(y * width + x, y * width + x + 1);
            if (y + 1 < height) reach(y * width + x, (y + 1) * width + x);
        }
    }
}

// The distance from the cell to the nearest objective cell that the move does not swap.
int MoveScorer::DistanceToUnswappedObjective(const Cell& cell, const Move& move) const {
    const NearestObjective nearest = m_objectiveDistances[m_grid.ToIndex(cell.Position())];
    const int source = m_grid.ToIndex(move.source->Position());
    const int target = m_grid.ToIndex(move.target->Position());
    if (nearest.cell != source && nearest.cell != target) return nearest.distance;

    // The table keeps no second nearest cell, so when the nearest one is swapped the others are
    // all measured. A source that is itself an objective cell has 0 in the table, but may be 4
    // steps from the next one.
    int distance = NO_OBJECTIVE_DISTANCE;
    for (const Cell* objective : m_objectiveCells) {
        if (objective == move.source || objective == move.target) continue;
        distance = std::min(distance, std::abs(cell.X() - objective->X()) + std::abs(cell.Y() - objective->Y()));
    }
    return distance;
}

int MoveScorer::GetMoveScore(const Move& move) const {
    // Taken before the swap, after which the source cell holds the other tile. The reference stays
    // good, as the swap moves pointers and not tiles.
    const TileInstance& moved = *move.source->Tile();
    const TrialSwap swap(*move.source, *move.target);
    // Part of the key of the booster memo, so it has to be set before any term is scored. A stale
    // pair would return scores that belong to another board.
    m_swap = {move.source, move.target};
    // The cells are unrelated objects, for which std::less gives a consistent order where the
    // plain operator need not.
    if (std::less<>()(m_swap[1], m_swap[0])) std::swap(m_swap[0], m_swap[1]);
    return m_config.moveScore + GetMatchScore(move) + GetNeighborScore(move.match) + GetBoosterMoveScore(move, moved) +
           GetDistanceScore(move);
}

int MoveScorer::GetMatchScore(const Move& move) const {
    const std::vector<TileInstance*>& tiles = move.match.m_tiles;
    // Tiles beyond the third earn extra: a match of five earns it twice, and a tapped booster with
    // a single tile is held at 0 rather than losing points.
    int score = m_config.moveScorePerExtraTile * std::max(0, Count(tiles) - 3) +
                m_config.moveScorePerGoalTile * SumGoalDifficulties(tiles) +
                m_config.goalLayerDamageScore * GetMatchGoalLayerSum(move.match);
    for (const TileInstance* tile : tiles) {
        score += m_config.layerDamageScore * CountIf(tile->Cell()->Layers(), IsDamageable);
        // The swap is already made, so the tile in the source cell is the one that came from the
        // target, and the search for rescuables starts from there. The other tiles start from
        // their own cells.
        score += GetRescuableScore(*tile, tile->Cell() == move.source ? *move.target : *tile->Cell());
    }
    return score;
}

// A match on a carpet is worth the bare cells that the carpet would spread to.
int MoveScorer::GetMatchGoalLayerSum(const Match& match) const {
    // Only a level that asks for carpet counts them.
    int bareCells = 0;
    // Summed over the whole match first, because the second loop adds the full sum for a carpeted
    // cell wherever it stands among the tiles.
    if (m_hasCarpetObjective) {
        for (const TileInstance* tile : match.m_tiles) {
            if (!tile->Cell()->HasLayer()) bareCells += Difficulty(*tile->Cell());
        }
    }

    // A carpet layer that is a goal itself is left to the sum of goal layers and does not bring in
    // the bare cells.
    const auto isCarpet = [this](const LayerInstance* layer) {
        return Carpet::IsCarpet(layer->Type()) && !IsGoal(*layer);
    };
    int sum = 0;
    for (const TileInstance* tile : match.m_tiles) {
        const Cell& cell = *tile->Cell();
        if (!cell.HasLayer()) continue;
        sum += SumGoalDifficulties(cell.Layers());
        // Added for each such cell and not once for the match: two carpeted cells beside one bare
        // cell in the open add 1 twice.
        if (m_hasCarpetObjective && std::ranges::any_of(cell.Layers(), isCarpet)) sum += bareCells;
    }
    return sum;
}

int MoveScorer::GetNeighborScore(const Match& match) const {
    // The layers beside the match add nothing to this score, so only the tiles there are looked for.
    std::vector<TileInstance*>& neighbors = m_neighborTiles;
    // The buffer is shared between moves, and the search below appends to it for one matched tile
    // after another.
    neighbors.clear();
    for (const TileInstance* tile : match.m_tiles) {
        m_board.FindBreakableNeighbors(tile->Cell(), neighbors, match.m_matchGroup, true, nullptr);
    }
    // The two counts are independent, so a breakable booster that also frames a booster counts in
    // both.
    const int framed = CountIf(neighbors, [this](const TileInstance* tile) { return IsFramedBooster(*tile); });
    const int explosive =
        CountIf(neighbors, [](const TileInstance* tile) { return tile->IsBreakable() && tile->IsBooster(); });
    return m_config.goalBlockDamageScore * SumGoalDifficulties(neighbors) +
           m_config.framedBoosterScore * (framed + explosive);
}

int MoveScorer::GetBoosterMoveScore(const Move& move, const TileInstance& moved) const {
    const Match& match = move.match;
    // One carpeted cell in the match is enough to make the whole blast spread carpet.
    const bool spreadsCarpet =
        m_hasCarpetObjective && std::ranges::any_of(match.m_tiles, [this](const TileInstance* tile) {
            return tile->Cell()->HasLayer() && tile->Cell()->HasCarpet(&m_board);
        });

    int score = 0;
    for (const TileInstance* tile : match.m_tiles) score += GetBoosterScore(*tile, spreadsCarpet, true);
    // An ordinary match ends with the boosters among its own tiles. A combo or a tapped booster
    // also has an affected area to add.
    if (match.m_type != MatchType::BoosterCombo && match.m_type != MatchType::BoosterTrigger) return score;

    // The moved tile already stands in the target cell, so the area is asked for around that
    // position.
    for (const Point position : m_gamelogic.GetBoosterAffectedCells(moved.Id(), move.target->X(), move.target->Y())) {
        const Cell* cell = m_grid.Get(position);
        if (!cell) continue;
        // A booster inside the area earns its own blast here and its worth as a plain tile in
        // GetCellScore.
        if (cell->Tile()) score += GetBoosterScore(*cell->Tile(), spreadsCarpet, true);
        score += GetCellScore(*cell, spreadsCarpet);
    }
    return score + (match.m_type == MatchType::BoosterCombo ? GetComboBonus(match) : 0);
}

// Lightning settles the bonus whatever it is paired with, so lightning with a butterfly earns
// nothing for the butterfly. Without it, one butterfly is worth one goal block, two are worth
// three, and none is worth 0.
int MoveScorer::GetComboBonus(const Match& match) const {
    const auto count = [&](TileType type) { return std::ranges::count(match.m_tiles, type, &TileInstance::Type); };
    if (count(TileType::BoosterLightning) > 0) return m_config.lightningBoosterComboScore;
    const auto butterflies = count(TileType::BoosterButterfly);
    return m_config.goalBlockDamageScore * (butterflies == 2 ? 3 : static_cast<int>(butterflies));
}

// With chain set, the boosters that this one hits are scored too, but with chain off. The
// recursion therefore ends after one level, even when two boosters lie in each other's reach.
int MoveScorer::GetBoosterScore(const TileInstance& tile, bool spreadsCarpet, bool chain) const {
    BoosterComponent* booster = Contains(SCORED_BOOSTERS, tile.Type()) ? tile.GetBoosterComponent() : nullptr;
    if (!booster) return 0;
    for (const KnownBoosterScore& known : m_boosterScores) {
        // All four have to agree: the same booster reaches other things after another swap, and
        // its score differs with carpet to spread and with a chain to follow.
        if (known.tile == &tile && known.swap == m_swap && known.spreadsCarpet == spreadsCarpet &&
            known.chain == chain) {
            return known.score;
        }
    }
    // The chained call runs while the loop below still walks the outer list, so each level needs a
    // buffer of its own. With a shared one, the inner Clear would pull the list from under the
    // loop.
    AffectedObjects& affected = m_affected[chain ? 0 : 1];
    affected.Clear();
    booster->GetAffectedObjects(m_gamelogic, affected);

    int score = m_config.boosterScore + m_config.layerDamageScore * Count(affected.layers) +
                m_config.goalLayerDamageScore * SumGoalDifficulties(affected.layers) +
                m_config.blockDamageScore * Count(affected.neighbors) +
                m_config.goalBlockDamageScore * SumGoalDifficulties(affected.neighbors);
    if (booster->GetBoosterType() == BoosterType::Butterfly) score += m_config.goalBlockDamageScore;
    if (spreadsCarpet) {
        score +=
            m_config.goalLayerDamageScore * CountIf(affected.cells, [](const Cell* cell) { return !cell->HasLayer(); });
    }
    for (const TileInstance* hit : affected.tiles) {
        score += GetAffectedTileScore(*hit, spreadsCarpet, chain) + GetRescuableScore(*hit, *hit->Cell());
    }
    m_boosterScores.push_back({&tile, m_swap, spreadsCarpet, chain, score});
    return score;
}

int MoveScorer::GetAffectedTileScore(const TileInstance& tile, bool spreadsCarpet, bool chain) const {
    // The order of the tests decides: a booster that is breakable counts as a block here and is
    // not followed as a chain.
    if (tile.IsBreakable()) {
        return IsGoal(tile) ? m_config.goalBlockDamageScore * Difficulty(*tile.Cell()) : m_config.blockDamageScore;
    }
    if (tile.IsBooster()) return chain ? GetBoosterScore(tile, spreadsCarpet, false) : 0;
    return IsGoal(tile) ? m_config.moveScorePerGoalTile * Difficulty(*tile.Cell())
                        : m_config.boosterScorePerAffectedTile;
}

// Flat amounts, without the weight of Difficulty. A goal tile over one damageable goal layer earns
// the affected tile, goal tile, layer and goal layer scores, each once.
int MoveScorer::GetCellScore(const Cell& cell, bool spreadsCarpet) const {
    const TileInstance* tile = cell.Tile();
    int score = 0;
    if (tile) {
        score += m_config.boosterScorePerAffectedTile;
        if (IsGoal(*tile)) score += m_config.moveScorePerGoalTile;
        if (IsFramedBooster(*tile)) score += m_config.framedBoosterScore;
    }
    for (const LayerInstance* layer : cell.Layers()) {
        if (IsDamageable(layer))
            score += m_config.layerDamageScore + (IsGoal(*layer) ? m_config.goalLayerDamageScore : 0);
    }
    // A cell without a tile takes carpet as well, as long as it has no layer.
    const bool takesCarpet = !cell.HasLayer() && !(tile && BoosterChainResolver::PreventsCarpetSpread(tile));
    return score + (spreadsCarpet && takesCarpet ? m_config.goalLayerDamageScore : 0);
}

// Clearing a tile brings down every rescuable above it.
int MoveScorer::GetRescuableScore(const TileInstance& tile, const Cell& start) const {
    if (!m_hasRescuables) return 0;
    // Integer division sets the border: on a grid 10 high, rows 0 to 3 are near and rows from 4 up
    // are far.
    const auto rowScore = [this](int y) {
        return y > m_grid.Height() / 3 ? m_config.farRescueScore : m_config.nearRescueScore;
    };
    int score = 0;
    // Applies when a swap lifted a rescuable just out of the match. With source row 2 and target
    // row 3, the matched tile is now in row 2 and the rescuable in row 3, which the loop below
    // skips as it begins at row 4. Callers that pass the tile's own cell do not get here.
    if (tile.Y() < start.Y() && start.Tile() && start.Tile()->IsRescuable()) score += rowScore(tile.Y());
    for (int y = start.Y() + 1; y < m_grid.Height(); ++y) {
        const TileInstance* above = m_grid.TileAt(start.X(), y);
        if (!above) continue;
        // Nothing above a tile that stops the cascade comes down. The test comes before the
        // rescuable one, so a blocking tile earns nothing itself, whereas an empty cell is merely
        // passed over.
        if (above->Tile()->BlocksCascade()) break;
        if (above->IsRescuable()) score += rowScore(y);
    }
    return score;
}

// Runs with the move's swap made, which only its two cells can tell.
int MoveScorer::GetDistanceScore(const Move& move) const {
    const std::span<const Objective> objectives = m_gamelogic.Objectives();
    const int yMin = std::max(m_board.VisibleGridMinY(), 0);
    const int yMax = std::min(m_board.VisibleGridMaxY(), m_grid.Height() - 1);
    // A tap has one cell, so the second place stays empty and it is not counted twice.
    std::array<Cell*, 2> swapped = {move.source, move.target != move.source ? move.target : nullptr};
    for (Cell*& cell : swapped) {
        // The listed objective cells come from the visible rows, so a swapped cell outside them
        // must not count either.
        if (cell && (cell->Y() < yMin || cell->Y() > yMax)) cell = nullptr;
    }
    const auto isSwapped = [&](const Cell* cell) { return cell == move.source || cell == move.target; };
    const auto holdsObjective = [&](Cell* cell) {
        return cell &&
               m_grid.FindObjectiveInCell(cell, m_gamelogic, objectives, m_boardObjectives, {}, &m_tileObjectives);
    };

    const std::vector<Cell*>* unswapped = &m_objectiveCells;
    // The lists were made before the swap, so what they say of these two cells may be out of date,
    // and both are asked afresh.
    std::array<bool, 2> counts = {holdsObjective(swapped[0]), holdsObjective(swapped[1])};
    // The spread cells step in when the swapped board has no objective cell left. An empty list
    // passes the test too, as all_of holds for it.
    if (!counts[0] && !counts[1] && m_boardObjectives.spread && std::ranges::all_of(m_objectiveCells, isSwapped)) {
        unswapped = &m_spreadCells;
        counts = {Grid::CanTakeSpreadOnceHit(swapped[0], m_board), Grid::CanTakeSpreadOnceHit(swapped[1], m_board)};
    }

    int distance = NO_OBJECTIVE_DISTANCE;
    const auto approach = [&](const Cell* objective) {
        for (const Cell* cell : move.match.m_cells) {
            distance = std::min(distance, std::abs(cell->X() - objective->X()) + std::abs(cell->Y() - objective->Y()));
        }
    };
    // The distance table was built from the objective cells, so it cannot answer for the spread
    // cells, which are measured one by one.
    if (unswapped == &m_objectiveCells) {
        for (const Cell* cell : move.match.m_cells) {
            distance = std::min(distance, DistanceToUnswappedObjective(*cell, move));
        }
    } else {
        for (const Cell* objective : *unswapped) {
            if (!isSwapped(objective)) approach(objective);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (counts[i]) approach(swapped[i]);
    }
    // A match that covers an objective cell loses nothing, and one that ends 3 steps away loses
    // three times the weight.
    return -distance * m_config.objectiveDistanceScore;
}

// Nothing about it depends on where the tile is, so it is worked out once a round.
bool MoveScorer::IsGoal(const TileInstance& tile) const {
    const int id = tile.Id();
    // Relies on RefreshGoals having run: at round 0 an entry that was never filled would read as a
    // known "no".
    if (id >= 0 && id < Count(m_goalTiles) && m_goalTiles[id].round == m_round) return m_goalTiles[id].isGoal;

    const bool isGoal = IsGoalOfKind(tile);
    if (id >= 0) {
        // Grows to about twice the id, so that rising ids do not resize it each time: id 10 makes
        // room for 21 entries.
        if (id >= Count(m_goalTiles)) m_goalTiles.resize(2 * static_cast<std::size_t>(id) + 1);
        m_goalTiles[id] = {m_round, isGoal};
    }
    return isGoal;
}

// Nor on which tile of its kind it is, unless it frames others: its definition and the objective that it stands for
// settle it.
bool MoveScorer::IsGoalOfKind(const TileInstance& tile) const {
    const auto type = static_cast<std::size_t>(tile.Type());
    const bool isOfKind = !tile.Child() && type < m_goalKinds.size();
    const TileType standsFor = isOfKind ? tile.ObjectiveForTargeting() : TileType::None;
    GoalKind* kind = isOfKind ? &m_goalKinds[type] : nullptr;
    // A type has a single slot, so the definition and the objective it stands for are compared as
    // well. Tiles of one type that differ in these overwrite each other's entry, which costs time
    // but gives no wrong answer.
    if (kind && kind->round == m_round && kind->definition == tile.Tile() && kind->standsFor == standsFor)
        return kind->isGoal;

    const Objective* objective = Grid::GetObjective(&tile, m_gamelogic.Objectives(), true, &m_gamelogic);
    const bool isGoal = (objective && IsLacking(m_remaining, objective->type)) ||
                        IsLacking(m_remainingForAreas, Objective::ObjectiveFromTile(tile.Type()));
    if (kind) *kind = {m_round, tile.Tile(), standsFor, isGoal};
    return isGoal;
}

bool MoveScorer::IsGoal(const LayerInstance& layer) const {
    const Cell& cell = *layer.Cell();
    return IsLacking(m_remaining, Grid::GetObjectiveType(m_gamelogic, cell.Layers(), cell.GetLayerIndex(&layer),
                                                         m_gamelogic.Objectives()));
}

bool MoveScorer::IsFramedBooster(const TileInstance& tile) const {
    // Follows the frames inward, so a booster held several frames deep is found too.
    for (const GroupedTileType* child = tile.Child(); child; child = child->child.get()) {
        const Tile* held = m_board.GridObjectFactory().GetTile(child->type);
        if (held->CanTriggerByTap() || held->CanTriggerBySwap() || held->CanTriggerByGroupedSwap()) return true;
    }
    return false;
}

// From 1 in the open to 6 for an island: fewer matches can reach a cell at an edge, and fewest at the top.
int MoveScorer::Difficulty(const Cell& cell) const {
    // A hole in the board counts like an edge. A cell missing its upper and left neighbours gets 1
    // + 2 + 1 = 4, while the same corner at the bottom gets 3.
    const auto isMissing = [&](int dx, int dy) { return m_grid.Exists(cell.X() + dx, cell.Y() + dy) ? 0 : 1; };
    return 1 + 2 * isMissing(0, 1) + isMissing(0, -1) + isMissing(-1, 0) + isMissing(1, 0);
}

// Serves tiles and layers alike, as IsGoal has an overload for each and both know their cell. Two
// goals in the open and one at the left edge make 1 + 1 + 2 = 4.
template <class Instance>
int MoveScorer::SumGoalDifficulties(const std::vector<Instance*>& instances) const {
    int sum = 0;
    for (const Instance* instance : instances) {
        if (IsGoal(*instance)) sum += Difficulty(*instance->Cell());
    }
    return sum;
}

}  // namespace quillby::rules
