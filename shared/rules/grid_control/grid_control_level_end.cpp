/*
 * Plays out the end of a won level: boosters on the board go off, leftover moves become further
 * boosters, and the board cascades until it is at rest. LevelCompleted runs all of this inside one
 * report action, after the dynamic tuning has been taken back. Boosters are fired in volleys by
 * type, each followed by a cascade, and the settling loop repeats this until no booster is left or
 * a limit is reached.
 */
#include "base/log.h"
#include "shared/board/boosters/plane_control.h"
#include "shared/board/elements/meta_collectible_control.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr int MAX_SETTLE_PASSES = 50;
constexpr int MAX_SETTLE_CASCADES = 1000;  // for a board whose refill never stops matching
constexpr int PLANE_STEPS_PER_VOLLEY = 3;

}  // namespace

void GridControl::LevelCompleted() {
    RevertDynamicTuner();
    Report().LevelCompleted();
    m_metaCollectibleControl->LevelCompleted();
    LevelCompletedBoosters();
    Report().EndAction();
}

void GridControl::LevelCompletedBoosters() {
    // Existing boosters go first, which lets their cascades finish before moves are turned into
    // new ones. The level analyzer skips the final settling.
    if (m_gamelogic.ShouldTriggerBoostersOnLevelComplete() && HasBoostersInPlay()) TriggerLevelCompletedBoosters();
    if (m_gamelogic.ShouldConvertExtraMovesToBoosters()) ConvertMovesToBoosters();
    if (!m_gamelogic.IsLevelAnalyzer()) SettleCompletedLevel();
}

bool GridControl::HasBoostersInPlay() const {
    return !m_grid->GetBoosters(m_yMin, m_yMax).empty();
}

// Boosters are placed together, and fired when the moves or the room for them have run out.
void GridControl::ConvertMovesToBoosters() {
    Economy& economy = m_gamelogic.Economy();
    // Read once, because each placement uses up a move. With 12 moves, 12 boosters and 5 existing
    // cells, the batches are 5, 5 and 2.
    const int moves = m_gamelogic.MovesLeft();
    const int groupSize = m_grid->CountExistingCells();
    const std::vector<LevelCompleteBooster> boosters =
        Economy::RandomizeLevelCompleteBoosters(economy.Config(), moves, m_gamelogic.SessionConfiguration().randomSeed);

    const int boosterCount = std::min(moves, Count(boosters));
    for (int next = 0; next < boosterCount;) {
        Report().GroupActions();
        bool hasRoom = true;
        for (int placed = 0; hasRoom && placed < groupSize && next < boosterCount; ++placed) {
            // The index advances even when no cell was found, matching the move that was used up.
            // The lost booster is not tried again, and the batch ends so that firing can make
            // room.
            hasRoom = PlaceLevelCompleteBooster(boosters[next++].type);
        }
        Report().EndAction();
        TriggerLevelCompletedBoosters();
    }
    // Moves beyond the number of boosters are used up without a reward, so the count still reaches
    // its end.
    for (int move = boosterCount; move < moves; ++move) economy.ConsumeMove();
}

// Uses up a move, even when there is no cell for its booster.
bool GridControl::PlaceLevelCompleteBooster(TileType type) {
    Cell* cell = GetRandomCellWithMatchable(m_gamelogic.Random());
    // The report action is opened only when there is a cell, which is why the early return below
    // needs no EndAction.
    if (cell) Report().LevelCompleteBoosterCreated();
    m_gamelogic.Economy().ConsumeMove();
    if (!cell) return false;

    ReplaceTile(cell);
    TileInstance* tile = CreateTile(cell, type);
    if (tile->Tile()->CanChangeGroup()) tile->SetGroup(m_tileFactory->GetRandomAllowedMatchGroup());
    TileCreated(tile, cell->Position());
    Report().EndAction();
    return true;
}

void GridControl::SettleCompletedLevel() {
    int passes = 0;
    // Two limits guard the loop. Each round counts as a cascade, but only a round that finds the
    // board at rest counts as a pass. Three matching refills followed by a rest with a booster
    // left make four cascades and one pass.
    for (int cascades = 0; passes < MAX_SETTLE_PASSES && cascades < MAX_SETTLE_CASCADES; ++cascades) {
        Step(GameState::Matching);
        const bool isAtRest = m_gamelogic.State() != GameState::Cascading;
        if (isAtRest && !HasBoostersInPlay()) return;
        RunCascader();
        if (isAtRest) {
            TriggerLevelCompletedBoosters();
            ++passes;
        }
    }
    Log::Error("Level complete iteration limit reached");
}

// Each type is looked for only after the volley before it has cascaded, so a bomb created by a
// line cleaner still goes off in this round, while a new butterfly waits for the next. The last
// RunCascader is needed because the helper does nothing when its queue is empty.
void GridControl::TriggerLevelCompletedBoosters() {
    DestroyTiles(TileType::BoosterButterfly, true);
    TriggerLevelCompletedBoostersAndCascade();
    DestroyTiles(TileType::BoosterLineCleanerHorizontal, true);
    DestroyTiles(TileType::BoosterLineCleanerVertical, true);
    TriggerLevelCompletedBoostersAndCascade();
    DestroyTiles(TileType::BoosterBomb, true);
    TriggerLevelCompletedBoostersAndCascade();
    DestroyTiles(TileType::BoosterLightning, true);
    TriggerLevelCompletedBoostersAndCascade();
    RunCascader();
}

void GridControl::TriggerLevelCompletedBoostersAndCascade() {
    if (m_boosterTriggerQueue.empty()) return;
    TriggerQueuedBoosters();
    // The planes move before the cascade runs. Boosters held back for after the cascade are
    // triggered last.
    for (int step = 0; step < PLANE_STEPS_PER_VOLLEY; ++step) m_planeControl->Step();
    RunCascader();
    if (!m_postCascadeBoosterTriggerQueue.empty()) TriggerPostCascadeBoosters();
}

void GridControl::DestroyTiles(TileType tileType, bool giveScore) {
    for (const Cell* cell : m_grid->Rows(m_yMin, m_yMax)) {
        // The cell is read afresh on each turn, so a tile that an earlier destruction removed is
        // not touched.
        if (cell->Tile() && cell->Tile()->Type() == tileType) DestroyTile(cell->Tile(), giveScore);
    }
}

}  // namespace quillby::rules
