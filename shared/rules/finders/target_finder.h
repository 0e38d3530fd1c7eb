#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "shared/board/grid.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/objective.h"
#include "shared/rules/finders/targeting.h"

namespace quillby {
class GameRandom;
}

namespace quillby::rules {

struct SearchParameters {
    LayerType spreadsCarpetType = LayerType::None;  // The carpet that the effect carries.
    bool lowerDetectablePriority = false;
    bool lowerElevatorPriority = false;
    bool allowMultihits = false;  // A cell that needs several hits may be chosen several times.
    bool checkOpenness = false;   // Objectives with room around them come first.
    AreaTargetType areaTargetType = AreaTargetType::None;
};

// Chooses where butterflies, planes and thunder strike. A search sorts the cells in view into lists by what a hit on
// them would achieve, and targets are then drawn from the most wanted list. Objectives are taken by ascending order,
// and within an order those with three open neighbours first, then one, then none.
class TargetFinder {
public:
    explicit TargetFinder(Gamelogic& gamelogic);

    // The generator must live until ResetSearch.
    void StartSearch(GameRandom& random, const SearchParameters& parameters);
    void ResetSearch();

    // Adds the cells that it uses up to `excludedCells`. With nothing left it repeats the last target of the search, or
    // gives null. Among equally good cells, preferred ones win.
    Cell* GetNextTarget(std::vector<Cell*>& excludedCells, std::span<const std::optional<Point>> preferredTargets = {});
    int GetColumnTargetScore(int columnX, int maxY, std::span<const Targeting::ScoringHeuristic> heuristics) const;

private:
    using Cells = std::vector<Cell*>;
    using Preferences = std::span<const std::optional<Point>>;

    // What the annotation has learnt about one cell.
    struct CellNotes {
        bool isObjective = false;
        const Objective* objective = nullptr;  // Null on a cell that serves an objective only by making way.
        int openNeighbors = 0;                 // Counted only as far as a search asks.
        int hitsNeeded = 0;
        bool hitsPending = false;     // An objective cell's hits are worked out when first asked for.
        int distanceToRescuable = 0;  // 0 where no rescuable is above.
    };

    // What a cell is worth to a blast that hits it, and on top of that to one that lays new carpet on it.
    struct CellScore {
        int forHit = 0;
        int forCarpet = 0;
    };

    // Annotation.
    void ResolveRemainingObjectives();
    bool StepSearchParameters();
    void NextSearch();
    void FindObjectiveCells();
    void FindBlockCells();
    void FilterByParameters(Cells& cells);
    void RemoveTilesWithZeroHitPoints(Cells& cells);
    void ClassifyObjectiveCells();
    bool ClassifyByTile(Cell* cell);
    bool ClassifyElevator(Cell* cell);
    bool ClassifyByDamage(Cell* cell, TileInstance* owner);
    bool IsOnlyCarpetObjective(const Cell* cell);
    bool IsLowPriorityPlate(const Cell* cell) const;
    void MoveObjectiveTo(AnnotationType type, Cell* cell);
    void GatherCellsUnderRescuable(Cell* rescuableCell);
    void SettleBlocks();
    void FindIdealCarpetObjectives();

    // Picking. The pickers answer whether they added a target.
    AnnotationType GetNextPriorityTargetType() const;
    bool GetRandomCell(Cells& cells, Preferences preferences, Cells& excludedCells);
    bool GetRandomInColumn(Cells& cells, Preferences preferences, Cells& excludedCells, int ySign);
    Cell* DrawPreferred(Preferences preferences);
    Cell* FindValidBlockInDirection(const Cell* cell, const Cells& excludedCells, int ySign);
    Cell* GetValidTargetCell(Cell* cell);
    Cell* GetPathTargetCell(const TileInstance* tile);
    bool IsValidLargeTarget(const TileInstance* tile);
    void SecondPassSearch(Cells& excludedCells);
    bool DrawLastResort(Cells& cells, Cells& excludedCells);
    Cell* GetOptimalAreaTarget(Preferences preferences);
    std::vector<CellScore> ScoreCells();
    void ScoreAreas();

    Cells& Annotated(AnnotationType type) { return m_annotations[static_cast<int>(type)]; }
    const Cells& Annotated(AnnotationType type) const { return m_annotations[static_cast<int>(type)]; }
    CellNotes& Notes(const Cell* cell);
    int& HitsNeeded(const Cell* cell);
    Grid& Board() const;

    Gamelogic& m_gamelogic;
    GameRandom* m_random = nullptr;
    SearchParameters m_searchParameters;
    int m_objectiveOrder = -1;    // The highest order that is accepted now.
    int m_minimumOpenCount = -1;  // Open neighbours that an objective cell needs now.
    std::vector<Objective> m_objectives;
    BoardObjectives m_boardObjectives;
    Cells m_foundCells;                               // The objective cells as the search found them.
    Cells m_drawnCells;                               // The cells that a target is drawn from.
    Cells m_otherCells;                               // Room for picking them.
    std::vector<const Objective*> m_foundObjectives;  // Beside the objective cells as the search found them.
    TileObjectiveMemo m_tileObjectives;

    std::array<Cells, static_cast<int>(AnnotationType::BoosterTiles) + 1> m_annotations;
    std::vector<CellNotes> m_notes;  // By grid index.
    std::map<int, int> m_largeTileRemainingHitPoints;
    std::vector<std::pair<Cell*, int>> m_areaScores;  // Every cell that can take a blast, once scored.
    Cell* m_lastTarget = nullptr;
    bool m_otherValidCellsInitialized = false;
    bool m_boosterTilesInitialized = false;
};

}  // namespace quillby::rules
