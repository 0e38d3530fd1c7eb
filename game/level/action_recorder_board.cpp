// The reports on the board's own objects: tiles, layers and the features that move or spread them.

#include "game/level/action_recorder.h"

#include "game/board_view/grid_view.h"
#include "game/level/actions/board_actions.h"
#include "game/level/actions/booster_actions.h"
#include "game/level/actions/conveyor_actions.h"
#include "game/level/actions/layer_actions.h"
#include "game/level/actions/machine_actions.h"
#include "game/level/actions/tile_actions.h"
#include "shared/board/cell.h"
#include "shared/board/elements/elevators/tile_swap_meta_info.h"
#include "shared/board/tile_instance.h"

namespace quillby::game {

void ActionRecorder::TileCreated(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                                 int hitPoints, Point position, int objectiveValue, int childObjectiveValue,
                                 bool isBoosterBlocker) {
    // The tile exists for the rules before its view does. Its id goes into `viewsToCome` only when
    // there is an action to make that view, so nothing is left waiting for a view that has no
    // action behind it.
    if (Add(TileCreatedAction(id, {groupedTile, objectiveAlias, group, hitPoints, position, objectiveValue,
                                   childObjectiveValue, isBoosterBlocker}))) {
        m_playback.viewsToCome.insert(id);
    }
}

void ActionRecorder::TileCascaded(int id, Point newPosition) {
    Add(TileCascadedAction(id, newPosition));
    // The rules already have the tile at `newPosition` while its view has yet to fall. The lock
    // covers that gap.
    LockTile(id);
}

void ActionRecorder::TileDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score,
                                 int64_t /*totalScore*/) {
    const GameAction* damage = Add(TileDamagedAction(id, hitPointsLeft, damageGroup, score));
    // Queued under the tile's id, so several hits on one tile stay separate and in order: if tile
    // 7 is reported with 2 hit points left and then with 1, two entries wait under 7.
    if (damage) m_playback.tileDamagedActions.Enqueue(id, *damage);
}

void ActionRecorder::TileCollected(int id, int64_t score, int64_t /*totalScore*/) {
    Add(TileCollectedAction(id, score));
    // The rules are done with this tile, but its view stays on the board until the action plays,
    // so it must not be picked up meanwhile.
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
    // Each tile is paired with its own point, while `id2prev` travels separately. No tile is
    // locked by this report.
    Add(TileSwappedAction({id1, p1}, {id2, p2}, id2prev, triggerBoosters));
}

void ActionRecorder::LayerCreated(int id, LayerType type, LayerType objectiveAlias, int hitPoints, Point position,
                                  int objectiveValue, int indexInCell, bool fromSpawner) {
    if (Add(LayerCreatedAction(id, {type, objectiveAlias, hitPoints, position, objectiveValue, indexInCell}))) {
        m_playback.viewsToCome.insert(id);
    }
    // Does not depend on the result of `Add`, unlike `viewsToCome`: the flag from the rules alone
    // decides. A layer from a spawner can therefore be in both sets.
    if (fromSpawner) m_playback.spawnerQueue.insert(id);
}

void ActionRecorder::LayerDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score,
                                  int64_t /*totalScore*/) {
    const GameAction* damage = Add(LayerDamagedAction(id, hitPointsLeft, damageGroup, score));
    // Layers have a damage queue of their own, apart from the tiles' one, with the same rule that
    // a null action is not queued.
    if (damage) m_playback.layerDamagedActions.Enqueue(id, *damage);
}

void ActionRecorder::LayerCollected(int id, int64_t score, int64_t /*totalScore*/) {
    // Unlike a collected tile, a collected layer is not locked; the layer reports in this file
    // call no `LockTile`.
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
    // The report gives only an id, not whether it belongs to a tile or a layer, so the lock is
    // asked for in either case.
    LockTile(id);
}

void ActionRecorder::GridObjectSpawnedSequence(int /*spawnerId*/, std::span<const int> instanceIds) {
    // The ids are copied in the order given, since the order is part of what a sequence says. The
    // spawner's id is not passed on.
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
    // A belt moves the tile without the player's doing, so it is locked just as a falling one is.
    LockTile(id);
}

void ActionRecorder::ConsumerTargetChanged(int id, ObjectiveType type, int target) {
    Add(ConsumerTargetChangedAction(id, type, target));
}

void ActionRecorder::CarpetSpread(Point /*position*/) {
    // The position is dropped, so the action cannot tell by itself which cell the carpet reached.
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
    // The path is copied point by point in its order; the action does not refer back to the rules'
    // own list.
    Add(TilePathCreatedAction(id, {path.begin(), path.end()}));
}

void ActionRecorder::ShrinkingChargeChanged(int id, int currentCharge) {
    Add(ShrinkingChargeChangedAction(id, currentCharge));
}

void ActionRecorder::TilePathShrunk(int shrinkingTileId, int endPieceId, int x, int y) {
    // The two coordinates are joined into one `Point` here, as the power-up reports do with
    // theirs.
    Add(TilePathShrunkAction(shrinkingTileId, endPieceId, {x, y}));
}

void ActionRecorder::ShrinkingCompleted(int /*shrinkingTileId*/, int /*targetId*/) {
    // Neither id is passed on, so this action marks only the moment at which the shrinking ends.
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
    // Picks from the shared buffer the swaps that end in the column of `to`, and keeps just the
    // tile's id and the row it came from. With `to` at (3, 5), a swap of tile 12 from row 7 into
    // column 3 is kept as {12, 7}, while one into column 4 is skipped. No match leaves `tileSwaps`
    // empty, and the action is added all the same. Plain numbers are stored, so the action holds
    // no pointers to the rules' cells or tiles.
    for (const rules::TileSwapMetaInfo& swap : tileSwapBuffer) {
        if (swap.to->X() == to.x) elevation.tileSwaps.push_back({swap.tile->Id(), swap.from->Y()});
    }
    // `elevation` is moved because it is not used again, which spares a copy of its list of swaps.
    Add(ElevateAction(id, std::move(elevation)));
}

void ActionRecorder::LineBlockerHit(int id, Point to, bool activate) {
    Add(LineBlockerHitAction(id, to, activate));
}

void ActionRecorder::GridCleared() {
    Add(GridClearedAction());
}

void ActionRecorder::GridChanged(int gridNumber, bool isPreview) {
    // Set at the report, before the action is added, and for a preview as well as for a real
    // change, since `isPreview` is not looked at here.
    m_playback.gridCompleted = true;
    Add(GridChangedAction(gridNumber, isPreview));
    LockInput();
}

void ActionRecorder::GridSlide(int slideAmount, bool isLevelTop, bool isLevelBottom) {
    Add(GridSlideAction(slideAmount, isLevelTop, isLevelBottom));
    // The cells are about to shift under the player's finger, so input stops now and not when the
    // slide begins to play.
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

void ActionRecorder::LockTile(int id) const {
    // Asks the handler for its grid view on each call instead of keeping a pointer to it. The view
    // must exist by the time a report locks a tile, as there is no null check.
    m_handler.GridView()->LockTile(id);
}

}  // namespace quillby::game
