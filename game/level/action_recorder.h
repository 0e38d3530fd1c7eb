/*
 * Declares the receiver for what the rules report about the grid and the consumables. The
 * overrides return nothing, so information flows one way: from a report through `Add` into the
 * handler, with side notes in the handler's playback state. The order of the calls carries
 * meaning, because an added action or group stays open until `EndAction`. The recorder holds
 * nothing but two references, so whatever it records lives in the handler.
 */
#pragma once

#include "game/level/game_action_handler.h"
#include "shared/rules/economy/consumable_action_handler.h"
#include "shared/rules/grid_action_handler.h"

namespace quillby::game {

// Turns each report of the rules into the action that shows it. It copies what it is told, and at once locks the tiles
// that are about to move or go, so that the player cannot take hold of them while the playback catches up.
class ActionRecorder final : public rules::IGridActionHandler, public rules::IConsumableActionHandler {
public:
    // Both references lead to the same handler, which must therefore outlive the recorder.
    // `State()` is asked once, and the recorder writes to that one object from then on.
    explicit ActionRecorder(GameActionHandler& handler) : m_handler(handler), m_playback(handler.State()) {}

    void RunActions() override;
    void GroupActions() override;
    void SequenceActions() override;
    // Closes what an earlier report opened. The consumable reports call it themselves, so the
    // rules must not add another for those.
    void EndAction() override;
    void CellCreated(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                     bool underExpansionArea) override;
    void LevelStarted() override;
    void LevelCompleted() override;
    void LevelFailed() override;
    void PreGameplayMove() override;
    void ObjectiveUpdated(ObjectiveType type, int64_t collected, int64_t total) override;
    void GridObjectiveTargetAdded(ObjectiveType type, int value) override;
    void GridObjectiveAddLock(ObjectiveType type, int delta) override;
    void ScoreUpdated(int64_t currentScore) override;
    void CascadeStarted() override;
    void CascadeStep() override;
    // Adds no action, so the playback gets no sign of a cascade's end from this report.
    void CascadeEnded() override;
    void Reshuffle() override;
    void CollectMatches() override;
    // The ids are only borrowed for the call, as are the other spans in this class. The
    // implementations copy what they keep, because an action may play after the caller's storage
    // is gone.
    void MatchCollected(std::span<const int> ids, MatchType type, int64_t score, int64_t totalScore) override;
    void BoosterChain(BoosterType boosterType, BoosterCombinations combination) override;
    void BoosterStep(int id, int step) override;
    void BoosterHit(int id, BoosterType type, Point position, bool directHit) override;
    void BoosterRotated(int id) override;
    void BoostersCombined(TileType firstBooster, MatchGroup firstBoosterGroup, TileType secondBooster,
                          MatchGroup secondBoosterGroup, BoosterCombinations combination) override;
    void BoosterCharged(int id) override;
    void BoosterWillActivateAgain(int id) override;
    void BoosterQueued(int id) override;
    void LevelCompleteBoosterCreated() override;
    void PreGameBoosterCreated(const std::string& id, float delay) override;
    void RewardBoostersCreated() override;
    void PlaneStep(const rules::PlaneData& plane) override;
    // This form is for a tap on one cell and the next for a swap between two; each has its own
    // action type.
    void PowerUpActivated(PowerUpType type, int x, int y) override;
    void PowerUpActivated(PowerUpType type, int fromX, int fromY, int toX, int toY) override;
    void SoftIAPPurchased(const std::string& id, const SoftIAP& product) override;
    void TreasureCollected(const std::string& type, int64_t amount) override;
    void GameplayRewardCollected(GameplayRewardType type, TileType tileType, int64_t amount,
                                 int64_t totalScore) override;
    void MetaCollectibleCreated(int id, const std::string& type, int64_t amount) override;
    void MetaCollectibleRemoved(int id, const std::string& type) override;
    void TileCreated(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                     int hitPoints, Point position, int objectiveValue, int childObjectiveValue,
                     bool isBoosterBlocker) override;
    // The reports that a tile falls, is collected, replaced or consumed, or rides a belt also lock
    // its view. `TileCreated`, `TileDamaged`, `TileCrossedDetector` and `TilesSwapped` lock
    // nothing.
    void TileCascaded(int id, Point newPosition) override;
    void TileDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score, int64_t totalScore) override;
    void TileCollected(int id, int64_t score, int64_t totalScore) override;
    void TileReplaced(int id) override;
    void TileConsumed(int id, int consumerId) override;
    void TileCrossedDetector(int id, int detectorId, bool wasDetected) override;
    void TilesSwapped(int id1, Point p1, int id2, int id2prev, Point p2, bool triggerBoosters) override;
    void LayerCreated(int id, LayerType type, LayerType objectiveAlias, int hitPoints, Point position,
                      int objectiveValue, int indexInCell, bool fromSpawner) override;
    void LayerDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, int64_t score, int64_t totalScore) override;
    void LayerCollected(int id, int64_t score, int64_t totalScore) override;
    void LayerReplaced(int id) override;
    void LayerConsumed(int id, int consumerId) override;
    void LayerMoved(int id, Point toPosition) override;
    void GridObjectObjectiveValueChanged(int id, int value) override;
    void GridObjectChildObjectiveValueChanged(int id, int value) override;
    void GridObjectEdgesUpdated(int id, const rules::GridObjectEdges& edges) override;
    void GridObjectDisposed(int id) override;
    void GridObjectSpawnedSequence(int spawnerId, std::span<const int> instanceIds) override;
    void SetDamageSource(int id, Point sourcePosition) override;
    void SetConfig(int id, const PrimitiveHashtable& config) override;
    void ConveyorBeltsCreated(std::span<const ConveyorBelt> belts) override;
    void ConveyorBeltUpdated(int id) override;
    // `warpIn` may be empty; it is handed to the action as it comes, with no decision taken here.
    void ConveyorBeltGridObjectMoved(int id, Point newPosition, std::optional<Point> warpIn) override;
    void ConsumerTargetChanged(int id, ObjectiveType type, int target) override;
    void CarpetSpread(Point position) override;
    void DoubleCarpetFluidSpread(Point from, Point to, int squareDistance) override;
    void WaterSpreadStarted() override;
    void WaterSpread(Point from, Point to, int distance) override;
    void FlipBoard(int id) override;
    void Flip(int id, Point from) override;
    void TilePathCreated(int id, std::span<const Point> path) override;
    void ShrinkingChargeChanged(int id, int currentCharge) override;
    void TilePathShrunk(int shrinkingTileId, int endPieceId, int x, int y) override;
    void ShrinkingCompleted(int shrinkingTileId, int targetId) override;
    void StartThunderStrike(int id) override;
    void ElevationSequence() override;
    void Elevate(int id, Point from, Point to, int index, int step,
                 std::span<const rules::TileSwapMetaInfo> tileSwapBuffer) override;
    void LineBlockerHit(int id, Point to, bool activate) override;
    void GridCleared() override;
    // Like `Reshuffle`, this and `GridSlide` lock the player's input besides adding their action.
    void GridChanged(int gridNumber, bool isPreview) override;
    void GridSlide(int slideAmount, bool isLevelTop, bool isLevelBottom) override;
    void ExpansionAreaCreated(const ExpansionArea& expansionArea) override;
    void ExpansionAreaRevealed(const ExpansionArea& expansionArea) override;
    void ExpansionAreaDisposed(const ExpansionArea& expansionArea) override;

    void Gained(const std::string& type, int64_t amountGained, int64_t totalAmount) override;
    void Consumed(const std::string& type, int64_t amountConsumed, int64_t totalAmount) override;

private:
    // Hands the action to the handler and gives back the handler's pointer, which can be null.
    // Callers that keep a count, an id or a damage queue beside the action test the pointer first,
    // so that those notes stay in step with the actions. T is deduced from the argument, so the
    // handler receives the concrete type.
    template <class T>
    T* Add(T action) {
        return m_handler.Add(std::move(action));
    }
    // The common end of `Gained` and `Consumed`. It takes the balance after the change, not the
    // change itself.
    void ConsumablesUpdated(const std::string& type, int64_t totalAmount);
    // Acts on the view directly instead of adding an action, which is why it takes effect before
    // the playback reaches the tile. It is const because nothing in the recorder itself changes.
    void LockTile(int id) const;
    // Until the end of the turn.
    static void LockInput();

    // Not owned.
    GameActionHandler& m_handler;
    // The handler's own state, not a copy: a note written here is seen at once by the handler,
    // ahead of the action it belongs to.
    GameActionHandler::Playback& m_playback;
};

}  // namespace quillby::game
