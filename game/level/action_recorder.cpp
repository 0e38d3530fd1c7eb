/*
 * Translates the rules' reports on the level, its boosters, score and consumables into actions
 * handed to the `GameActionHandler`. Most reports become one `Add`, which a later `EndAction` from
 * the rules closes, so the two have to stay paired. Some reports also write to the shared playback
 * state, such as the counts of what is still to be shown, or lock tiles and input at once, ahead
 * of the playback. The reports on tiles, layers and board features are implemented in
 * `action_recorder_board.cpp`.
 */
#include "game/level/action_recorder.h"

#include "game/level/actions/board_actions.h"
#include "game/level/actions/booster_actions.h"
#include "game/level/actions/booster_chain_action.h"
#include "game/level/actions/cascade_actions.h"
#include "game/level/actions/level_actions.h"
#include "game/level/actions/match_actions.h"
#include "game/level/actions/power_up_actions.h"
#include "game/level/actions/reshuffle_action.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "shared/board/boosters/plane_data.h"

namespace quillby::game {

void ActionRecorder::RunActions() {
    m_handler.RunActions();
}

// Opens a group for actions that play together, where `SequenceActions` opens one for actions that
// play in turn. Either needs a matching `EndAction`.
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

// The action carries no number, so the score reported here does not travel with it.
void ActionRecorder::ScoreUpdated(int64_t /*currentScore*/) {
    Add(ScoreUpdatedAction());
}

void ActionRecorder::CascadeStarted() {
    Add(CascadeStartedAction());
}

void ActionRecorder::CascadeStep() {
    // A null result adds nothing to the count, so `cascadeSteps` grows only by steps that have an
    // action.
    if (Add(CascadeStepAction())) ++m_playback.upcoming.cascadeSteps;
}

void ActionRecorder::CascadeEnded() {}

void ActionRecorder::Reshuffle() {
    Add(ReshuffleAction());
    // Input is locked when the reshuffle is reported, not when its action plays, so the player
    // cannot start a move on the old layout in between.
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

// None of the details are passed on. The report only opens a concurrent group, and the reports
// that follow, up to its `EndAction`, supply what is shown.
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
    // A step without a target leaves the entry alone, so `planeTargets` keeps the last target
    // reported for that plane.
    if (plane.target) m_playback.planeTargets[plane.id] = *plane.target;
}

void ActionRecorder::PowerUpActivated(PowerUpType type, int x, int y) {
    if (Add(PowerUpTapActivatedAction(type, {x, y}))) ++m_playback.upcoming.powerUpActivations;
}

void ActionRecorder::PowerUpActivated(PowerUpType type, int fromX, int fromY, int toX, int toY) {
    // Swaps and taps share one counter: a tap followed by a swap, both with an action, raises
    // `powerUpActivations` by 2.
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

// Only the new total matters, so gains and uses share one path: gaining 5 moves to reach 20 passes
// on 20, and so does using 1 out of 21.
void ActionRecorder::Gained(const std::string& type, int64_t /*amountGained*/, int64_t totalAmount) {
    ConsumablesUpdated(type, totalAmount);
}

void ActionRecorder::Consumed(const std::string& type, int64_t /*amountConsumed*/, int64_t totalAmount) {
    ConsumablesUpdated(type, totalAmount);
}

// These reports come without an `EndAction` of their own.
void ActionRecorder::ConsumablesUpdated(const std::string& type, int64_t totalAmount) {
    // Moves and coins are the two types shown here. Another type adds no action, so it must not
    // reach an `EndAction` either, or the pairing would break.
    if (type == ConsumableType::Moves) {
        Add(MovesUpdatedAction(totalAmount));
        EndAction();
    } else if (type == ConsumableType::Coins) {
        Add(CurrencyBalanceUpdatedAction(totalAmount));
        EndAction();
    }
}

void ActionRecorder::LockInput() {
    // Needs a live `GameScene`, as the instance is used without a check. The tag identifies this
    // lock to the state manager, and the reports that lock input all pass the same one.
    GameScene::Instance()->GameStateManager()->SetInputEnabled(false, GameStateManager::INPUT_LOCK_TAG);
}

}  // namespace quillby::game
