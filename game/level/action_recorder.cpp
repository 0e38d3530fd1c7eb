#include "game/level/action_recorder.h"

#include "game/board_view/grid_view.h"
#include "game/level/actions/board_actions.h"
#include "game/level/actions/booster_actions.h"
#include "game/level/actions/booster_chain_action.h"
#include "game/level/actions/cascade_actions.h"
#include "game/level/actions/conveyor_actions.h"
#include "game/level/actions/layer_actions.h"
#include "game/level/actions/level_actions.h"
#include "game/level/actions/machine_actions.h"
#include "game/level/actions/match_actions.h"
#include "game/level/actions/power_up_actions.h"
#include "game/level/actions/reshuffle_action.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "shared/board/boosters/plane_data.h"
#include "shared/board/cell.h"
#include "shared/board/elements/elevators/tile_swap_meta_info.h"
#include "shared/board/tile_instance.h"

namespace quillby::game {

void ActionRecorder::RunActions() {
    m_handler.RunActions();
}

void ActionRecorder::GroupActions() {
    Add(ConcurrentGroupAction());
}

void ActionRecorder::SequenceActions() {
    Add(SequentialGroupAction());
}

void ActionRecorder::EndAction() {
    m_handler.EndAction();
}

void ActionRecorder::CellCreated(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                                 bool underExpansionArea) {
    Add(CellCreatedAction({position, exists, isRescueExit, spawnerGroup, underExpansionArea}));
}

void ActionRecorder::LevelStarted() {
    Add(LevelStartedAction());
}

void ActionRecorder::LevelCompleted() {
    Add(LevelCompletedAction());
}

void ActionRecorder::LevelFailed() {
    Add(LevelFailedAction());
}

void ActionRecorder::PreGameplayMove() {
    Add(PreGameplayMoveAction());
}

void ActionRecorder::ObjectiveUpdated(ObjectiveType type, int64_t collected, int64_t total) {
    Add(ObjectiveUpdatedAction(type, collected, total));
}

void ActionRecorder::GridObjectiveTargetAdded(ObjectiveType type, int value) {
    Add(GridObjectiveTargetChangedAction(type, value));
}

void ActionRecorder::GridObjectiveAddLock(ObjectiveType type, int delta) {
    Add(GridObjectiveAddLockAction(type, delta));
}

void ActionRecorder::ScoreUpdated(int64_t /*currentScore*/) {
    Add(ScoreUpdatedAction());
}

void ActionRecorder::CascadeStarted() {
    Add(CascadeStartedAction());
}

void ActionRecorder::CascadeStep() {
    if (Add(CascadeStepAction())) ++m_playback.upcoming.cascadeSteps;
}

void ActionRecorder::CascadeEnded() {}

void ActionRecorder::Reshuffle() {
    Add(ReshuffleAction());
    LockInput();
}

void ActionRecorder::CollectMatches() {
    Add(CollectMatchesAction());
}

void ActionRecorder::MatchCollected(std::span<const int> ids, MatchType type, int64_t score, int64_t /*totalScore*/) {
    Add(MatchCollectedAction({ids.begin(), ids.end()}, type, score));
    for (const int id : ids) LockTile(id);
}

void ActionRecorder::BoosterChain(BoosterType /*boosterType*/, BoosterCombinations combination) {
    Add(BoosterChainAction(combination));
}

void ActionRecorder::BoosterStep(int id, int step) {
    Add(BoosterStepAction(id, step));
}

void ActionRecorder::BoosterHit(int id, BoosterType type, Point position, bool directHit) {
    if (Add(BoosterHitAction(id, type, position, directHit))) ++m_playback.upcoming.boosterHits;
}

void ActionRecorder::BoosterRotated(int id) {
    Add(BoosterRotatedAction(id));
}

void ActionRecorder::BoostersCombined(TileType /*firstBooster*/, MatchGroup /*firstBoosterGroup*/,
                                      TileType /*secondBooster*/, MatchGroup /*secondBoosterGroup*/,
                                      BoosterCombinations /*combination*/) {
    GroupActions();
}

void ActionRecorder::BoosterCharged(int id) {
    Add(BoosterChargedAction(id));
}

void ActionRecorder::BoosterWillActivateAgain(int id) {
    Add(BoosterWillActivateAgainAction(id));
}

void ActionRecorder::BoosterQueued(int id) {
    Add(BoosterQueuedAction(id));
}

void ActionRecorder::LevelCompleteBoosterCreated() {
    Add(LevelCompleteBoosterCreatedAction());
}

void ActionRecorder::PreGameBoosterCreated(const std::string& id, float delay) {
    Add(PreGameBoosterCreatedAction(id, delay));
}

void ActionRecorder::RewardBoostersCreated() {
    Add(RewardBoostersCreatedAction());
}

void ActionRecorder::PlaneStep(const rules::PlaneData& plane) {
    Add(PlaneStepAction(plane));
    if (plane.target) m_playback.planeTargets[plane.id] = *plane.target;
}

void ActionRecorder::PowerUpActivated(PowerUpType type, int x, int y) {
    if (Add(PowerUpTapActivatedAction(type, {x, y}))) ++m_playback.upcoming.powerUpActivations;
}

void ActionRecorder::PowerUpActivated(PowerUpType type, int fromX, int fromY, int toX, int toY) {
    if (Add(PowerUpSwapActivatedAction(type, {fromX, fromY}, {toX, toY}))) {
        ++m_playback.upcoming.powerUpActivations;
    }
}

void ActionRecorder::SoftIAPPurchased(const std::string& /*id*/, const SoftIAP& /*product*/) {
    GroupActions();
}

void ActionRecorder::TreasureCollected(const std::string& type, int64_t amount) {
    Add(TreasureCollectedAction({type, amount}));
}

void ActionRecorder::GameplayRewardCollected(GameplayRewardType type, TileType tileType, int64_t amount,
                                             int64_t totalScore) {
    Add(GameplayTreasureCollectedAction({type, tileType, amount, totalScore}));
}

void ActionRecorder::MetaCollectibleCreated(int id, const std::string& type, int64_t amount) {
    Add(MetaCollectibleCreatedAction(id, type, amount));
}

void ActionRecorder::MetaCollectibleRemoved(int id, const std::string& type) {
    Add(MetaCollectibleRemovedAction(id, type));
}

void ActionRecorder::TileCreated(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                                 int hitPoints, Point position, int objectiveValue, int childObjectiveValue,
                                 bool isBoosterBlocker) {
    if (Add(TileCreatedAction(id, {groupedTile, objectiveAlias, group, hitPoints, position, objectiveValue,
                                   childObjectiveValue, isBoosterBlocker}))) {
        m_playback.viewsToCome.insert(id);
    }
}

void ActionRecorder::TileCascaded(int id, Point newPosition) {
    Add(TileCascadedAction(id, newPosition));
    LockTile(id);
}

void ActionRecorder::TileDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score,
                                 int64_t /*totalScore*/) {
    const GameAction* damage = Add(TileDamagedAction(id, hitPointsLeft, damageGroup, score));
    if (damage) m_playback.tileDamagedActions.Enqueue(id, *damage);
}

void ActionRecorder::TileCollected(int id, int64_t score, int64_t /*totalScore*/) {
    Add(TileCollectedAction(id, score));
    LockTile(id);
}

void ActionRecorder::TileReplaced(int id) {
    Add(TileReplacedAction(id));
    LockTile(id);
}

void ActionRecorder::TileConsumed(int id, int consumerId) {
    Add(TileConsumedAction(id, consumerId));
    LockTile(id);
}

void ActionRecorder::TileCrossedDetector(int id, int detectorId, bool wasDetected) {
    Add(TileDetectedAction(id, detectorId, wasDetected));
}

void ActionRecorder::TilesSwapped(int id1, Point p1, int id2, int id2prev, Point p2, bool triggerBoosters) {
    Add(TileSwappedAction({id1, p1}, {id2, p2}, id2prev, triggerBoosters));
}

void ActionRecorder::LayerCreated(int id, LayerType type, LayerType objectiveAlias, int hitPoints, Point position,
                                  int objectiveValue, int indexInCell, bool fromSpawner) {
    if (Add(LayerCreatedAction(id, {type, objectiveAlias, hitPoints, position, objectiveValue, indexInCell}))) {
        m_playback.viewsToCome.insert(id);
    }
    if (fromSpawner) m_playback.spawnerQueue.insert(id);
}

void ActionRecorder::LayerDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score,
                                  int64_t /*totalScore*/) {
    const GameAction* damage = Add(LayerDamagedAction(id, hitPointsLeft, damageGroup, score));
    if (damage) m_playback.layerDamagedActions.Enqueue(id, *damage);
}

void ActionRecorder::LayerCollected(int id, int64_t score, int64_t /*totalScore*/) {
    Add(LayerCollectedAction(id, score));
}

void ActionRecorder::LayerReplaced(int id) {
    Add(LayerReplacedAction(id));
}

void ActionRecorder::LayerConsumed(int id, int consumerId) {
    Add(LayerConsumedAction(id, consumerId));
}

void ActionRecorder::LayerMoved(int id, Point toPosition) {
    Add(LayerMovedAction(id, toPosition));
}

void ActionRecorder::GridObjectObjectiveValueChanged(int id, int value) {
    Add(GridObjectObjectiveValueChangedAction(id, value));
}

void ActionRecorder::GridObjectChildObjectiveValueChanged(int id, int value) {
    Add(GridObjectChildObjectiveValueChangedAction(id, value));
}

void ActionRecorder::GridObjectEdgesUpdated(int id, const rules::GridObjectEdges& edges) {
    Add(GridObjectEdgesUpdatedAction(id, edges));
}

void ActionRecorder::GridObjectDisposed(int id) {
    Add(GridObjectDisposedAction(id));
    LockTile(id);
}

void ActionRecorder::GridObjectSpawnedSequence(int /*spawnerId*/, std::span<const int> instanceIds) {
    Add(GridObjectSpawnSequenceAction({instanceIds.begin(), instanceIds.end()}));
}

void ActionRecorder::SetDamageSource(int id, Point sourcePosition) {
    Add(SetDamageSourceAction(id, sourcePosition));
}

void ActionRecorder::SetConfig(int id, const PrimitiveHashtable& config) {
    Add(SetConfigAction(id, config));
}

void ActionRecorder::ConveyorBeltsCreated(std::span<const ConveyorBelt> belts) {
    Add(ConveyorBeltsCreatedAction({belts.begin(), belts.end()}));
}

void ActionRecorder::ConveyorBeltUpdated(int id) {
    Add(ConveyorBeltUpdatedAction(id));
}

void ActionRecorder::ConveyorBeltGridObjectMoved(int id, Point newPosition, std::optional<Point> warpIn) {
    Add(ConveyorBeltGridObjectMovedAction(id, newPosition, warpIn));
    LockTile(id);
}

void ActionRecorder::ConsumerTargetChanged(int id, ObjectiveType type, int target) {
    Add(ConsumerTargetChangedAction(id, type, target));
}

void ActionRecorder::CarpetSpread(Point /*position*/) {
    Add(CarpetSpreadAction());
}

void ActionRecorder::DoubleCarpetFluidSpread(Point from, Point to, int squareDistance) {
    Add(CarpetSpreadFluidAction(from, to, squareDistance));
}

void ActionRecorder::WaterSpreadStarted() {
    Add(WaterSpreadStartedAction());
}

void ActionRecorder::WaterSpread(Point from, Point to, int distance) {
    Add(WaterSpreadAction(from, to, distance));
}

void ActionRecorder::FlipBoard(int id) {
    Add(FlipBoardAction(id));
}

void ActionRecorder::Flip(int id, Point from) {
    Add(FlipAction(id, from));
}

void ActionRecorder::TilePathCreated(int id, std::span<const Point> path) {
    Add(TilePathCreatedAction(id, {path.begin(), path.end()}));
}

void ActionRecorder::ShrinkingChargeChanged(int id, int currentCharge) {
    Add(ShrinkingChargeChangedAction(id, currentCharge));
}

void ActionRecorder::TilePathShrunk(int shrinkingTileId, int endPieceId, int x, int y) {
    Add(TilePathShrunkAction(shrinkingTileId, endPieceId, {x, y}));
}

void ActionRecorder::ShrinkingCompleted(int /*shrinkingTileId*/, int /*targetId*/) {
    Add(ShrinkingCompletedAction());
}

void ActionRecorder::StartThunderStrike(int id) {
    Add(BoosterThunderStrikeAction(id));
}

void ActionRecorder::ElevationSequence() {
    Add(ElevationSequenceAction());
}

void ActionRecorder::Elevate(int id, Point from, Point to, int index, int step,
                             std::span<const rules::TileSwapMetaInfo> tileSwapBuffer) {
    ElevateAction::Elevation elevation{from, to, index, step};
    for (const rules::TileSwapMetaInfo& swap : tileSwapBuffer) {
        if (swap.to->X() == to.x) elevation.tileSwaps.push_back({swap.tile->Id(), swap.from->Y()});
    }
    Add(ElevateAction(id, std::move(elevation)));
}

void ActionRecorder::LineBlockerHit(int id, Point to, bool activate) {
    Add(LineBlockerHitAction(id, to, activate));
}

void ActionRecorder::GridCleared() {
    Add(GridClearedAction());
}

void ActionRecorder::GridChanged(int gridNumber, bool isPreview) {
    m_playback.gridCompleted = true;
    Add(GridChangedAction(gridNumber, isPreview));
    LockInput();
}

void ActionRecorder::GridSlide(int slideAmount, bool isLevelTop, bool isLevelBottom) {
    Add(GridSlideAction(slideAmount, isLevelTop, isLevelBottom));
    LockInput();
}

void ActionRecorder::ExpansionAreaCreated(const ExpansionArea& expansionArea) {
    Add(ExpansionAreaCreatedAction(expansionArea));
}

void ActionRecorder::ExpansionAreaRevealed(const ExpansionArea& expansionArea) {
    Add(ExpansionAreaRevealedAction(expansionArea));
}

void ActionRecorder::ExpansionAreaDisposed(const ExpansionArea& expansionArea) {
    Add(ExpansionAreaDisposedAction(expansionArea));
}

void ActionRecorder::Gained(const std::string& type, int64_t /*amountGained*/, int64_t totalAmount) {
    ConsumablesUpdated(type, totalAmount);
}

void ActionRecorder::Consumed(const std::string& type, int64_t /*amountConsumed*/, int64_t totalAmount) {
    ConsumablesUpdated(type, totalAmount);
}

// These reports come without an `EndAction` of their own.
void ActionRecorder::ConsumablesUpdated(const std::string& type, int64_t totalAmount) {
    if (type == ConsumableType::Moves) {
        Add(MovesUpdatedAction(totalAmount));
        EndAction();
    } else if (type == ConsumableType::Coins) {
        Add(CurrencyBalanceUpdatedAction(totalAmount));
        EndAction();
    }
}

void ActionRecorder::LockTile(int id) const {
    m_handler.GridView()->LockTile(id);
}

void ActionRecorder::LockInput() {
    GameScene::Instance()->GameStateManager()->SetInputEnabled(false, GameStateManager::INPUT_LOCK_TAG);
}

}  // namespace quillby::game
