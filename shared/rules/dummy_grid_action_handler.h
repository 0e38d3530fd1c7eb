/*
 * Gives the reports of the grid handler interface empty bodies, so a derived handler overrides
 * just the ones it needs and has no base version to call. The override on each line ties it to the
 * interface: a signature that changes there stops compiling here instead of silently leaving a
 * report unheard. A report added there as pure virtual needs an empty body here too, or this class
 * can no longer be created.
 */
#pragma once

#include "shared/rules/grid_action_handler.h"

namespace quillby::rules {

// Ignores every report: the handler of a level that nobody watches, and the base of handlers that want only a few. One
// that wants `TileCascaded` also says that it follows falls.
class DummyGridActionHandler : public IGridActionHandler {
public:
    // Purchase commands report this once the economy has done its part, after the reports of the
    // purchase itself. TobbinSessionGridActionHandler counts it as one decision.
    void RunActions() override {}
    void GroupActions() override {}
    void SequenceActions() override {}
    // Closes what was reported before it. The economy sends it after a purchase and its reward
    // boosters, and after each reward it hands out, so a handler that groups reports can close the
    // group here.
    void EndAction() override {}
    void CellCreated(Point, bool, bool, int, bool) override {}
    void LevelStarted() override {}
    void LevelCompleted() override {}
    void LevelFailed() override {}
    void PreGameplayMove() override {}
    void ObjectiveUpdated(ObjectiveType, std::int64_t, std::int64_t) override {}
    void GridObjectiveTargetAdded(ObjectiveType, int) override {}
    void GridObjectiveAddLock(ObjectiveType, int) override {}
    void ScoreUpdated(std::int64_t) override {}
    void CascadeStarted() override {}
    void CascadeStep() override {}
    void CascadeEnded() override {}
    void Reshuffle() override {}
    void CollectMatches() override {}
    // The span only views the caller's ids. A handler that wants them after the call has to copy
    // them; the same goes for the other spans below.
    void MatchCollected(std::span<const int>, MatchType, std::int64_t, std::int64_t) override {}
    void BoosterChain(BoosterType, BoosterCombinations) override {}
    void BoosterStep(int, int) override {}
    void BoosterHit(int, BoosterType, Point, bool) override {}
    void BoosterRotated(int) override {}
    void BoostersCombined(TileType, MatchGroup, TileType, MatchGroup, BoosterCombinations) override {}
    void BoosterCharged(int) override {}
    void BoosterWillActivateAgain(int) override {}
    void BoosterQueued(int) override {}
    void LevelCompleteBoosterCreated() override {}
    void PreGameBoosterCreated(const std::string&, float) override {}
    void RewardBoostersCreated() override {}
    void PlaneStep(const PlaneData&) override {}
    // Two overloads share this name, so a handler that follows power-ups has to override both.
    // Overriding one hides the other from calls made through the derived type, while calls through
    // the interface still reach both.
    void PowerUpActivated(PowerUpType, int, int) override {}
    void PowerUpActivated(PowerUpType, int, int, int, int) override {}
    // Sent after the bundle's consumables are gained and the purchase event has fired, but before
    // the reward boosters are spawned.
    void SoftIAPPurchased(const std::string&, const SoftIAP&) override {}
    void TreasureCollected(const std::string&, std::int64_t) override {}
    // From the economy, a score reward arrives already rounded down to whole hundreds, with the
    // score as it stands after the reward event has fired.
    void GameplayRewardCollected(GameplayRewardType, TileType, std::int64_t, std::int64_t) override {}
    void MetaCollectibleCreated(int, const std::string&, std::int64_t) override {}
    void MetaCollectibleRemoved(int, const std::string&) override {}
    void TileCreated(int, const GroupedTileType&, TileType, MatchGroup, int, Point, int, int, bool) override {}
    void TileCascaded(int, Point) override {}
    bool FollowsFalls() const override { return false; }
    void TileDamaged(int, int, MatchGroup, std::int64_t, std::int64_t) override {}
    void TileCollected(int, std::int64_t, std::int64_t) override {}
    void TileReplaced(int) override {}
    void TileConsumed(int, int) override {}
    void TileCrossedDetector(int, int, bool) override {}
    void TilesSwapped(int, Point, int, int, Point, bool) override {}
    void LayerCreated(int, LayerType, LayerType, int, Point, int, int, bool) override {}
    void LayerDamaged(int, int, MatchGroup, std::int64_t, std::int64_t) override {}
    void LayerCollected(int, std::int64_t, std::int64_t) override {}
    void LayerReplaced(int) override {}
    void LayerConsumed(int, int) override {}
    void LayerMoved(int, Point) override {}
    void GridObjectObjectiveValueChanged(int, int) override {}
    void GridObjectChildObjectiveValueChanged(int, int) override {}
    void GridObjectEdgesUpdated(int, const GridObjectEdges&) override {}
    void GridObjectDisposed(int) override {}
    void GridObjectSpawnedSequence(int, std::span<const int>) override {}
    void SetDamageSource(int, Point) override {}
    void SetConfig(int, const PrimitiveHashtable&) override {}
    void ConveyorBeltsCreated(std::span<const ConveyorBelt>) override {}
    void ConveyorBeltUpdated(int) override {}
    // The last point may be empty, so an override has to check it before use.
    void ConveyorBeltGridObjectMoved(int, Point, std::optional<Point>) override {}
    void ConsumerTargetChanged(int, ObjectiveType, int) override {}
    void CarpetSpread(Point) override {}
    void DoubleCarpetFluidSpread(Point, Point, int) override {}
    void WaterSpreadStarted() override {}
    void WaterSpread(Point, Point, int) override {}
    void FlipBoard(int) override {}
    void Flip(int, Point) override {}
    void TilePathCreated(int, std::span<const Point>) override {}
    void ShrinkingChargeChanged(int, int) override {}
    void TilePathShrunk(int, int, int, int) override {}
    void ShrinkingCompleted(int, int) override {}
    void StartThunderStrike(int) override {}
    void ElevationSequence() override {}
    void Elevate(int, Point, Point, int, int, std::span<const TileSwapMetaInfo>) override {}
    void LineBlockerHit(int, Point, bool) override {}
    void GridCleared() override {}
    void GridChanged(int, bool) override {}
    void GridSlide(int, bool, bool) override {}
    void ExpansionAreaCreated(const ExpansionArea&) override {}
    void ExpansionAreaRevealed(const ExpansionArea&) override {}
    void ExpansionAreaDisposed(const ExpansionArea&) override {}
};

}  // namespace quillby::rules
