/*
 * Draws targets from the annotated lists. For a single target, GetNextTarget takes the most wanted
 * list that has cells and lets a picker draw from it, steps to the next stage and rebuilds the
 * lists when they are empty, and falls back on collectable tiles and boosters at the end. The
 * pickers use up what they draw, through the lists, the hit counts and the caller's excluded
 * cells, so each call depends on those before it. For an area target, every possible landing place
 * is scored once and the best are drawn from, with nothing used up.
 */
#include "shared/rules/finders/target_finder.h"

#include <algorithm>
#include <limits>

#include "shared/board/boosters/blast_area.h"
#include "shared/board/boosters/booster_bomb_component.h"
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/booster_line_cleaner_component.h"
#include "shared/board/elements/paths/detonator_phone_shrinking_tile_path_component.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// Rows are numbered from the bottom, so these are steps in y.
constexpr int DOWN = -1;
constexpr int UP = 1;

bool IsLarge(const TileInstance* tile) {
    return tile->Width() > 1 || tile->Height() > 1;
}

// Of the cells whose tile would take the hit only the weakest, followed by all those where a layer would, written over
// `weakest`; `others` is room for the latter on the way.
void FilterHighPriorityCellsByTileHitPoints(const std::vector<Cell*>& cells, std::vector<Cell*>& weakest,
                                            std::vector<Cell*>& others) {
    weakest.clear();
    others.clear();
    int fewestHitPoints = std::numeric_limits<int>::max();
    for (Cell* cell : cells) {
        const TileInstance* tile = cell->Tile();
        if (!tile || (GridControl::CanDamageLayerThroughTile(tile) && cell->NextHitReceivingLayer())) {
            others.push_back(cell);
            continue;
        }
        // Each new low discards what was gathered: hit points of 3, 1, 2 and 1 leave the two cells
        // with 1. The result is empty only if the input was, which the draw that follows relies
        // on.
        if (tile->HitPoints() < fewestHitPoints) {
            fewestHitPoints = tile->HitPoints();
            weakest.clear();
        }
        if (tile->HitPoints() == fewestHitPoints) weakest.push_back(cell);
    }
    weakest.insert(weakest.end(), others.begin(), others.end());
}

bool CanSpawnBoosterAt(const Cell* cell) {
    return cell && cell->Exists() && !(cell->Tile() && cell->Tile()->IsBooster()) && !cell->LayerPreventsTargeting();
}

void AddAreaCells(BlastArea& area, AreaTargetType type, Point origin) {
    if (type == AreaTargetType::Bomb) {
        area.AddSquare(origin, BoosterBombComponent::DEFAULT_EXPLOSION_DIMENSION);
    } else {
        const Point axis = type == AreaTargetType::LineCleanerHz ? Point{1, 0} : Point{0, 1};
        area.AddLine(origin, axis, BoosterLineCleanerComponent::RANGE);
    }
}

}  // namespace

Cell* TargetFinder::GetNextTarget(std::vector<Cell*>& excludedCells, Preferences preferredTargets) {
    if (m_searchParameters.areaTargetType != AreaTargetType::None) return GetOptimalAreaTarget(preferredTargets);

    // A picker that answers false has still removed a cell from its list or lowered its hit count,
    // so trying again makes progress. The stages are finite too, and after the last of them the
    // second pass ends the loop whether or not it finds a target.
    for (bool isDone = false; !isDone;) {
        switch (const AnnotationType type = GetNextPriorityTargetType()) {
            case AnnotationType::Rescuables:
            case AnnotationType::RescuablesWithBlocksBeneath:
            case AnnotationType::LowPriorityDetectables:
                isDone = GetRandomInColumn(Annotated(type), preferredTargets, excludedCells, DOWN);
                break;
            case AnnotationType::ElevatorBlocks:
            case AnnotationType::LowPriorityElevators:
                isDone = GetRandomInColumn(Annotated(type), preferredTargets, excludedCells, UP);
                break;
            case AnnotationType::None:
                if (StepSearchParameters()) {
                    NextSearch();
                } else {
                    SecondPassSearch(excludedCells);
                    isDone = true;
                }
                break;
            default: isDone = GetRandomCell(Annotated(type), preferredTargets, excludedCells);
        }
    }
    return m_lastTarget;
}

AnnotationType TargetFinder::GetNextPriorityTargetType() const {
    // The ideal list holds just those carpet cells that the carried carpet would improve, so an
    // effect with carpet draws from it and ignores the wider list.
    const AnnotationType pointless = Carpet::IsCarpet(m_searchParameters.spreadsCarpetType)
                                         ? AnnotationType::OnlyCarpetObjectives
                                         : AnnotationType::IdealCarpetObjectives;
    for (const AnnotationType type : Targeting::SingleTargetPriorities()) {
        if (type != pointless && !Annotated(type).empty()) return type;
    }
    return AnnotationType::None;
}

// Draws among the preferred cells of the drawing buffer, if there are any, else among all. It may change the buffer.
Cell* TargetFinder::DrawPreferred(Preferences preferences) {
    // The buffer must not be empty, since the draw indexes it directly. Working on a copy keeps
    // the preferences of one call from narrowing the annotated list for later calls.
    Cells& cells = m_drawnCells;
    const auto isPreferred = [&](const Cell* cell) { return Contains(preferences, cell->Position()); };
    if (std::ranges::any_of(cells, isPreferred)) std::erase_if(cells, std::not_fn(isPreferred));
    return cells[m_random->Range(0, Count(cells))];
}

bool TargetFinder::GetRandomCell(Cells& cells, Preferences preferences, Cells& excludedCells) {
    FilterHighPriorityCellsByTileHitPoints(cells, m_drawnCells, m_otherCells);
    Cell* cell = DrawPreferred(preferences);
    // With multihits allowed, a cell that needs 3 hits is drawn at 3 and 2 while staying open, and
    // at 1 it leaves the list and is excluded: three hits in all.
    const bool staysOpen = m_searchParameters.allowMultihits && HitsNeeded(cell) > 1;
    if (staysOpen) {
        --HitsNeeded(cell);
    } else {
        Remove(cells, cell);
    }
    if (Contains(excludedCells, cell)) return false;
    if (!staysOpen) excludedCells.push_back(cell);

    const TileInstance* owner = m_gamelogic.GridControl().ResolveTile(cell->Tile());
    // A layer that receives the hit first makes the state of the tile irrelevant.
    // IsValidLargeTarget comes last in its condition because a true answer uses up one of the
    // tile's hit points.
    if (owner && !cell->NextHitReceivingLayer()) {
        if (owner->temporarilyIndestructible || (IsLarge(owner) && !IsValidLargeTarget(owner))) return false;
    }
    m_lastTarget = cell;
    return true;
}

// Helps an item on its way down, or an elevator on its way up, by aiming at what is in its way.
bool TargetFinder::GetRandomInColumn(Cells& cells, Preferences preferences, Cells& excludedCells, int ySign) {
    m_drawnCells.assign(cells.begin(), cells.end());
    Cell* cell = DrawPreferred(preferences);
    const TileInstance* tile = cell->Tile();
    // Only on the way down can the item itself be the target, if it takes damage. Otherwise the
    // cell remains in its list after a success, so that a later draw can aim at the next thing in
    // the same column.
    const bool aimsAtItem = ySign == DOWN && tile->Tile()->CanBeDamaged() && tile->IsValidDamageTarget();
    Cell* target = aimsAtItem ? cell : FindValidBlockInDirection(cell, excludedCells, ySign);
    if (!target) {
        Remove(cells, cell);
        return false;
    }
    // The hits are counted on the target, which may be another cell than the one drawn. A target
    // with no count noted has 0 and is excluded at once.
    if (m_searchParameters.allowMultihits && HitsNeeded(target) > 1) {
        --HitsNeeded(target);
    } else {
        excludedCells.push_back(target);
    }
    m_lastTarget = target;
    return true;
}

// The nearest block of the column, else its nearest other tile, unless a block that is spoken for lies before that.
Cell* TargetFinder::FindValidBlockInDirection(const Cell* cell, const Cells& excludedCells, int ySign) {
    const int x = cell->X();
    Cell* candidate = nullptr;
    bool isBlocked = false;
    // Going down from row 6, a plain tile in row 5 becomes the candidate, an excluded block in row
    // 4 sets isBlocked, and a free block in row 3 is still returned ahead of the candidate. If row
    // 5 were empty and row 3 held the plain tile, that tile would be passed over, as it lies
    // behind a block already spoken for.
    for (int y = cell->Y() + ySign; Board().IsInside(x, y) && !m_gamelogic.GridControl().IsOffScreen(x, y);
         y += ySign) {
        Cell* target = GetValidTargetCell(Board().Get(x, y));
        if (!target || !target->Tile()) continue;
        const TileInstance* tile = target->Tile();
        if (Contains(excludedCells, target)) {
            isBlocked |= Cell::HasBlock(target);
        } else if (tile->IsBreakable() && !tile->Tile()->TakesZeroDamage()) {
            return target;
        } else if (!candidate && (!isBlocked || tile->IsBreakable())) {
            candidate = target;
        }
    }
    return candidate;
}

// The cell to aim at in order to hurt the tile of this one; null when that would be a waste.
Cell* TargetFinder::GetValidTargetCell(Cell* cell) {
    if (!cell || !cell->Exists() || !cell->Tile()) return nullptr;
    TileInstance* tile = cell->Tile();
    // The path comes first because a piece that fails the tests below can still lead to another
    // cell worth hitting.
    if (Cell* pathCell = GetPathTargetCell(tile)) return pathCell;

    GridControl& gridControl = m_gamelogic.GridControl();
    const TileInstance* owner = gridControl.ResolveTile(tile);
    if (!owner || owner->IsRescuable() || !owner->Tile()->CanBeDamaged() || owner->IsDestroyed()) return nullptr;
    if (IsLarge(owner) && !IsValidLargeTarget(owner)) return nullptr;
    if (tile->Tile()->TakesZeroDamage() && !(tile->Tile()->CanBeDamaged() && tile->IsBreakable())) return nullptr;

    BoosterComponent* booster = owner->GetBoosterComponent();
    // A booster that is already triggered or active needs no further hit.
    if (booster && (booster->IsTriggered() || gridControl.BoosterChainResolver().IsActiveBooster(booster)))
        return nullptr;
    return cell;
}

// Another cell of the tile's path, for a piece that is no use hitting itself.
Cell* TargetFinder::GetPathTargetCell(const TileInstance* tile) {
    if (tile->Type() == TileType::DetonatorPhone) {
        const auto* phone = tile->GetComponent<DetonatorPhoneShrinkingTilePathComponent>();
        if (const TileInstance* endPiece = phone ? phone->GetEndPieceForDamage(m_gamelogic) : nullptr)
            return endPiece->Cell();
    }
    auto* path = tile->IsValidDamageTarget() ? nullptr : tile->GetComponent<ITilePathComponent>();
    if (!path) return nullptr;
    Cells cells;
    path->GetValidTargetCells(m_gamelogic, cells);
    // This draw uses the generator of the game logic, not the one handed to StartSearch.
    return cells.empty() ? nullptr : cells[m_gamelogic.Random().Range(0, Count(cells))];
}

// A large tile may be chosen once for each of its hit points, through whichever of its cells.
bool TargetFinder::IsValidLargeTarget(const TileInstance* tile) {
    // The tally starts at the tile's hit points on the first question and is left alone by later
    // ones, so a tile with 2 hit points answers true, true, then false. It is keyed by tile and
    // not by cell, and lasts until ResetSearch.
    int& remaining = m_largeTileRemainingHitPoints.try_emplace(tile->Id(), tile->HitPoints()).first->second;
    if (remaining <= 0) return false;
    --remaining;
    return true;
}

// With nothing better to hit: any tile that can be collected, and last of all a booster.
void TargetFinder::SecondPassSearch(Cells& excludedCells) {
    const int yMin = m_gamelogic.GridControl().VisibleGridMinY();
    const int yMax = m_gamelogic.GridControl().VisibleGridMaxY();

    Cells& collectables = Annotated(AnnotationType::OtherValid);
    // A flag and not an empty list tells whether the cells were gathered, because drawing empties
    // the list and it would otherwise fill again. If both lists fail, m_lastTarget keeps its value
    // and GetNextTarget returns that.
    if (!std::exchange(m_otherValidCellsInitialized, true)) {
        Board().FindCellsWithCollectableTiles(yMin, yMax, collectables);
        std::erase_if(collectables, [&](const Cell* cell) {
            return Contains(excludedCells, cell) || cell->LayerPreventsTargeting();
        });
    }
    if (DrawLastResort(collectables, excludedCells)) return;

    Cells& boosters = Annotated(AnnotationType::BoosterTiles);
    if (!std::exchange(m_boosterTilesInitialized, true)) {
        for (const TileInstance* booster : Board().GetBoosters(yMin, yMax)) boosters.push_back(booster->Cell());
    }
    DrawLastResort(boosters, excludedCells);
}

bool TargetFinder::DrawLastResort(Cells& cells, Cells& excludedCells) {
    while (!cells.empty()) {
        const auto drawn = cells.begin() + m_random->Range(0, Count(cells));
        Cell* cell = *drawn;
        // Erased before the tests, so that a rejected cell is not drawn again and the loop comes
        // to an end.
        cells.erase(drawn);
        if (cell->Tile()->temporarilyIndestructible || Contains(excludedCells, cell)) continue;
        excludedCells.push_back(cell);
        m_lastTarget = cell;
        return true;
    }
    return false;
}

Cell* TargetFinder::GetOptimalAreaTarget(Preferences preferences) {
    if (m_areaScores.empty()) ScoreAreas();

    Cells optimal;
    int bestScore = std::numeric_limits<int>::min();
    for (const auto& [cell, areaScore] : m_areaScores) {
        // Being preferred is worth one point. A preferred cell with 12 beats the others with 12,
        // while one with 11 joins their draw.
        const int score = areaScore + Contains(preferences, cell->Position());
        if (score > bestScore) {
            bestScore = score;
            optimal.clear();
        }
        if (score == bestScore) optimal.push_back(cell);
    }
    return optimal.empty() ? nullptr : optimal[m_random->Range(0, Count(optimal))];
}

std::vector<TargetFinder::CellScore> TargetFinder::ScoreCells() {
    std::vector<CellScore> scores(m_notes.size());
    for (const auto& [type, score] : Targeting::ThunderCloudHeuristics()) {
        // Counts a cell once per list, as one below several rescuables is listed several times. It
        // can still collect points from different lists.
        std::vector<bool> isCounted(m_notes.size());
        for (const Cell* cell : Annotated(type)) {
            const int index = Board().ToIndex(cell->Position());
            if (isCounted[index]) continue;
            isCounted[index] = true;
            if (type == AnnotationType::OnlyCarpetObjectives || type == AnnotationType::IdealCarpetObjectives) {
                scores[index].forCarpet += score;
            } else if (type == AnnotationType::UnderRescuables) {
                // The full score goes to the cell right under the rescuable, and each further row
                // costs one point: a list score of 5 gives 3 at distance 3.
                scores[index].forHit += score - Notes(cell).distanceToRescuable + 1;
            } else {
                scores[index].forHit += score;
            }
        }
    }
    return scores;
}

// The board does not change during a search, so every landing place is scored once, column by column.
void TargetFinder::ScoreAreas() {
    const Grid& grid = Board();
    const std::vector<CellScore> cellScores = ScoreCells();
    BlastArea area(m_gamelogic, nullptr, m_searchParameters.spreadsCarpetType);
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (!CanSpawnBoosterAt(grid.Get(x, y))) continue;
            // One area serves all landing places, so the hits of the last place must go before the
            // next is added.
            area.ClearHits();
            AddAreaCells(area, m_searchParameters.areaTargetType, {x, y});

            int score = 0;
            for (const auto& [cell, carpet] : area.Hits()) {
                if (!cell->Exists()) continue;
                const CellScore& cellScore = cellScores[grid.ToIndex(cell->Position())];
                score += cellScore.forHit;
                // Carpet points count only where the blast would lay a carpet different from the
                // one there.
                if (carpet != LayerType::None && carpet != cell->GetCarpetType(&m_gamelogic.GridControl())) {
                    score += cellScore.forCarpet;
                }
            }
            // Places that score 0 are kept as well, so a target is found even when no blast would
            // achieve anything. The order of the loops fixes the order of equal places, and with
            // it which one a given random number selects.
            m_areaScores.emplace_back(grid.Get(x, y), score);
        }
    }
}

int TargetFinder::GetColumnTargetScore(int columnX, int maxY,
                                       std::span<const Targeting::ScoringHeuristic> heuristics) const {
    // Reads the lists as the search has left them and uses nothing up. Row maxY is included.
    // Unlike ScoreCells, it gives the full score to each entry, whatever the distance to a
    // rescuable and however often the cell is listed.
    int total = 0;
    for (const auto& [type, score] : heuristics) {
        for (const Cell* cell : Annotated(type)) {
            if (cell->X() == columnX && cell->Y() <= maxY) total += score;
        }
    }
    return total;
}

}  // namespace quillby::rules
