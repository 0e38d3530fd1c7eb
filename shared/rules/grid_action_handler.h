#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// The one channel through which the rules tell the outside what happened on the board. Reports form a tree: each opens
// a node under the innermost open one, and `EndAction` closes it. `RunActions` hands over a finished batch. The rules
// read nothing back, and arguments are valid only during the call. An id of -1 means no object.
class IGridActionHandler {
public:
    virtual ~IGridActionHandler() = default;

    // Structure.
    virtual void RunActions() = 0;       // Closes a batch; every node opened in it has been closed.
    virtual void GroupActions() = 0;     // A node whose children are presented together.
    virtual void SequenceActions() = 0;  // A node whose children are presented one after another.
    virtual void EndAction() = 0;        // Closes the innermost open node.

    // The level.
    virtual void CellCreated(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                             bool underExpansionArea) = 0;
    virtual void LevelStarted() = 0;
    virtual void LevelCompleted() = 0;
    virtual void LevelFailed() = 0;
    virtual void PreGameplayMove() = 0;
    virtual void ObjectiveUpdated(ObjectiveType type, std::int64_t collected, std::int64_t total) = 0;
    virtual void GridObjectiveTargetAdded(ObjectiveType type, int value) = 0;
    // While locked, an objective's target may still grow.
    virtual void GridObjectiveAddLock(ObjectiveType type, int delta) = 0;
    virtual void ScoreUpdated(std::int64_t currentScore) = 0;

    // Falling and matching.
    virtual void CascadeStarted() = 0;
    virtual void CascadeStep() = 0;
    virtual void CascadeEnded() = 0;  // A notification after the cascade's node; it opens none.
    virtual void Reshuffle() = 0;
    virtual void CollectMatches() = 0;
    virtual void MatchCollected(std::span<const int> ids, MatchType type, std::int64_t score,
                                std::int64_t totalScore) = 0;

    // Boosters and power-ups.
    virtual void BoosterChain(BoosterType boosterType, BoosterCombinations combination) = 0;
    virtual void BoosterStep(int id, int step) = 0;
    virtual void BoosterHit(int id, BoosterType type, Point position, bool directHit) = 0;
    virtual void BoosterRotated(int id) = 0;
    virtual void BoostersCombined(TileType firstBooster, MatchGroup firstBoosterGroup, TileType secondBooster,
                                  MatchGroup secondBoosterGroup, BoosterCombinations combination) = 0;
    virtual void BoosterCharged(int id) = 0;
    virtual void BoosterWillActivateAgain(int id) = 0;
    virtual void BoosterQueued(int id) = 0;
    virtual void LevelCompleteBoosterCreated() = 0;
    virtual void PreGameBoosterCreated(const std::string& id, float delay) = 0;
    virtual void RewardBoostersCreated() = 0;
    virtual void PlaneStep(const PlaneData& plane) = 0;
    virtual void PowerUpActivated(PowerUpType type, int x, int y) = 0;
    virtual void PowerUpActivated(PowerUpType type, int fromX, int fromY, int toX, int toY) = 0;

    // Purchases and rewards.
    virtual void SoftIAPPurchased(const std::string& id, const SoftIAP& product) = 0;
    virtual void TreasureCollected(const std::string& type, std::int64_t amount) = 0;
    virtual void GameplayRewardCollected(GameplayRewardType type, TileType tileType, std::int64_t amount,
                                         std::int64_t totalScore) = 0;
    virtual void MetaCollectibleCreated(int id, const std::string& type, std::int64_t amount) = 0;
    virtual void MetaCollectibleRemoved(int id, const std::string& type) = 0;

    // Tiles.
    virtual void TileCreated(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                             int hitPoints, Point position, int objectiveValue, int childObjectiveValue,
                             bool isBoosterBlocker) = 0;
    virtual void TileCascaded(int id, Point newPosition) = 0;
    // Whether the handler reads `TileCascaded`. Falls are the most numerous reports, one for each tile and row, so a
    // cascade that nothing could tell from its replay spares them a handler that ignores them.
    virtual bool FollowsFalls() const { return true; }
    virtual void TileDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, std::int64_t score,
                             std::int64_t totalScore) = 0;
    virtual void TileCollected(int id, std::int64_t score, std::int64_t totalScore) = 0;
    virtual void TileReplaced(int id) = 0;
    virtual void TileConsumed(int id, int consumerId) = 0;
    virtual void TileCrossedDetector(int id, int detectorId, bool wasDetected) = 0;
    // Tile `id1` is now at `p1` and tile `id2` at `p2`; `id2prev` is the frame that `id2` came out of.
    virtual void TilesSwapped(int id1, Point p1, int id2, int id2prev, Point p2, bool triggerBoosters) = 0;

    // Layers.
    virtual void LayerCreated(int id, LayerType type, LayerType objectiveAlias, int hitPoints, Point position,
                              int objectiveValue, int indexInCell, bool fromSpawner) = 0;
    virtual void LayerDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, std::int64_t score,
                              std::int64_t totalScore) = 0;
    virtual void LayerCollected(int id, std::int64_t score, std::int64_t totalScore) = 0;
    virtual void LayerReplaced(int id) = 0;
    virtual void LayerConsumed(int id, int consumerId) = 0;
    virtual void LayerMoved(int id, Point toPosition) = 0;

    // Tiles and layers alike.
    virtual void GridObjectObjectiveValueChanged(int id, int value) = 0;
    virtual void GridObjectChildObjectiveValueChanged(int id, int value) = 0;
    virtual void GridObjectEdgesUpdated(int id, const GridObjectEdges& edges) = 0;
    virtual void GridObjectDisposed(int id) = 0;
    virtual void GridObjectSpawnedSequence(int spawnerId, std::span<const int> instanceIds) = 0;
    // Where the next damage to a wall comes from.
    virtual void SetDamageSource(int id, Point sourcePosition) = 0;
    virtual void SetConfig(int id, const PrimitiveHashtable& config) = 0;  // An object's presentation settings.

    // Board features.
    virtual void ConveyorBeltsCreated(std::span<const ConveyorBelt> belts) = 0;
    virtual void ConveyorBeltUpdated(int id) = 0;
    // `warpIn` is where the object enters when it wraps.
    virtual void ConveyorBeltGridObjectMoved(int id, Point newPosition, std::optional<Point> warpIn) = 0;
    virtual void ConsumerTargetChanged(int id, ObjectiveType type, int target) = 0;
    virtual void CarpetSpread(Point position) = 0;
    virtual void DoubleCarpetFluidSpread(Point from, Point to, int squareDistance) = 0;
    virtual void WaterSpreadStarted() = 0;
    virtual void WaterSpread(Point from, Point to, int distance) = 0;
    virtual void FlipBoard(int id) = 0;
    virtual void Flip(int id, Point from) = 0;
    virtual void TilePathCreated(int id, std::span<const Point> path) = 0;
    virtual void ShrinkingChargeChanged(int id, int currentCharge) = 0;
    virtual void TilePathShrunk(int shrinkingTileId, int endPieceId, int x, int y) = 0;
    virtual void ShrinkingCompleted(int shrinkingTileId, int targetId) = 0;
    virtual void StartThunderStrike(int id) = 0;
    virtual void ElevationSequence() = 0;
    virtual void Elevate(int id, Point from, Point to, int index, int step,
                         std::span<const TileSwapMetaInfo> tileSwapBuffer) = 0;
    virtual void LineBlockerHit(int id, Point to, bool activate) = 0;

    // Changes of the playing field.
    virtual void GridCleared() = 0;
    virtual void GridChanged(int gridNumber, bool isPreview) = 0;
    virtual void GridSlide(int slideAmount, bool isLevelTop, bool isLevelBottom) = 0;
    virtual void ExpansionAreaCreated(const ExpansionArea& expansionArea) = 0;
    virtual void ExpansionAreaRevealed(const ExpansionArea& expansionArea) = 0;
    virtual void ExpansionAreaDisposed(const ExpansionArea& expansionArea) = 0;
};

}  // namespace quillby::rules
