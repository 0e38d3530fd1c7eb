#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "shared/board/boosters/affected_objects.h"
#include "shared/board/grid.h"
#include "shared/config/board/board_enums.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// The bot's opinion of a move: what it would match, break and set off, weighted by how much the objectives want it
// and by how hard its cell is to reach. Scoring leaves the level as it found it.
class MoveScorer {
public:
    MoveScorer(Gamelogic& gamelogic, const TobbinConfiguration& config);

    // Notes what the objectives still lack; once before each round of scoring.
    void RefreshGoals();
    int GetMoveScore(const Move& move) const;

private:
    int GetMatchScore(const Move& move) const;
    int GetMatchGoalLayerSum(const Match& match) const;
    int GetNeighborScore(const Match& match) const;
    int GetBoosterMoveScore(const Move& move, const TileInstance& moved) const;
    int GetComboBonus(const Match& match) const;
    int GetBoosterScore(const TileInstance& tile, bool spreadsCarpet, bool chain) const;
    int GetAffectedTileScore(const TileInstance& tile, bool spreadsCarpet, bool chain) const;
    int GetCellScore(const Cell& cell, bool spreadsCarpet) const;
    int GetRescuableScore(const TileInstance& tile, const Cell& start) const;
    int GetDistanceScore(const Move& move) const;
    void NoteObjectiveCells();
    void MeasureObjectiveDistances();
    int DistanceToUnswappedObjective(const Cell& cell, const Move& move) const;

    bool IsGoal(const TileInstance& tile) const;
    bool IsGoalOfKind(const TileInstance& tile) const;
    bool IsGoal(const LayerInstance& layer) const;
    bool IsFramedBooster(const TileInstance& tile) const;
    int Difficulty(const Cell& cell) const;
    template <class Instance>
    int SumGoalDifficulties(const std::vector<Instance*>& instances) const;

    Gamelogic& m_gamelogic;
    GridControl& m_board;
    const Grid& m_grid;
    const TobbinConfiguration& m_config;
    bool m_hasCarpetObjective = false;
    std::map<ObjectiveType, std::int64_t> m_remaining;
    std::map<ObjectiveType, std::int64_t> m_remainingForAreas;

    // The board's search for objectives, made once before each round of scoring: a trial swap changes only the two
    // cells that it exchanges. The second list is what the search settles for when the first is empty.
    BoardObjectives m_boardObjectives;
    // What the tiles of each kind serve in this round; a trial swap changes no tile and no objective's progress.
    mutable TileObjectiveMemo m_tileObjectives;
    std::vector<Cell*> m_objectiveCells;
    std::vector<const Objective*> m_cellObjectives;  // Beside the objective cells, what each serves.
    std::vector<Cell*> m_spreadCells;
    // For each cell of the grid, by index, the distance in steps to the nearest of the objective cells, and the
    // index of that cell; -1 when there is none. It holds for a swap unless the swap moves that very cell.
    struct NearestObjective {
        int distance = 0;
        int cell = -1;
    };
    std::vector<NearestObjective> m_objectiveDistances;
    // A trial swap only moves tiles about, so on a board without rescuables no match can bring one down.
    bool m_hasRescuables = false;

    // What IsGoal said of each tile, by id, in the round of scoring that it was asked in.
    struct GoalTile {
        int round = 0;
        bool isGoal = false;
    };
    int m_round = 0;
    mutable std::vector<GoalTile> m_goalTiles;
    // And of each kind of tile, by type, for the tiles that frame none.
    struct GoalKind {
        int round = 0;
        const rules::Tile* definition = nullptr;
        TileType standsFor = TileType::None;
        bool isGoal = false;
    };
    mutable std::array<GoalKind, static_cast<std::size_t>(TileType::MaxValue) + 1> m_goalKinds{};

    // What a booster would hit, a booster that it sets off, and what a match breaks beside it: kept from move to move
    // to spare their allocations.
    mutable std::array<AffectedObjects, 2> m_affected;
    // The boosters scored in this round, by the swap that made the board they were scored on. A move may reach one
    // booster several times: through its match, its blast and the blasts of the boosters that it sets off, all on the
    // same board; and moves that make the same swap, such as a swap that completes two patterns, share that board.
    struct KnownBoosterScore {
        const TileInstance* tile = nullptr;
        std::array<const Cell*, 2> swap = {};
        bool spreadsCarpet = false;
        bool chain = false;
        int score = 0;
    };
    mutable std::vector<KnownBoosterScore> m_boosterScores;
    // The two cells of the move in hand, the lower address first, as the swap does not depend on their order.
    mutable std::array<const Cell*, 2> m_swap = {};
    mutable std::vector<TileInstance*> m_neighborTiles;
};

}  // namespace quillby::rules
