/*
 * Gathers the statistics of one level by listening to its event bus. The constructor subscribes,
 * OnEvent hands each event to a handler that updates counters, and Dispose unsubscribes. Two
 * pieces of state steer the counting: m_state sends matches and booster activations to the move's
 * or the cascade's side, and `completed` stops many gameplay counters once the level is won.
 * MoveEnded closes a move by recording progress against the move budget, and the methods at the
 * end derive reports from the stored numbers.
 */
#include "shared/rules/game_stats.h"

#include <algorithm>
#include <cmath>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/grid.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {
namespace {

using enum EventType;

// The same list serves to subscribe and to unsubscribe, so the two cannot drift apart. A new event
// needs an entry here as well as a case in OnEvent.
constexpr std::array OBSERVED_EVENTS = {LevelCompleted,    LevelEnded,          MatchCollected,
                                        TileCreated,       TileCollected,       LayerCollected,
                                        BoosterTriggered,  BoosterActivated,    BoosterCreatedFromMatch,
                                        ConsumablesGained, ConsumablesConsumed, MoveStarted,
                                        MoveEnded,         CascadeStarted,      ObjectiveUpdated,
                                        HardIAPPurchased,  SoftIAPPurchased,    GridCleared,
                                        PowerUpActivated,  GridReshuffled,      MetaCollectibleCollected,
                                        OutOfMovesDisplay};

constexpr std::array MATCH_MADE_BOOSTERS = {TileType::BoosterButterfly, TileType::BoosterBomb,
                                            TileType::BoosterLightning, TileType::BoosterLineCleanerHorizontal,
                                            TileType::BoosterLineCleanerVertical};

constexpr int PERCENT = 100;
constexpr int BUCKET_SIZE = 20;
constexpr int CROSS_OF_FIVE_KEY = 1005;

// Reads without inserting, so asking for a type that was never counted yields zero and leaves the
// map as it was.
template <class Key, class Value>
Value CountOf(const OrderedMap<Key, Value>& counts, Key key) {
    const Value* count = FindValue(counts, key);
    return count ? *count : Value{};
}

// The fifth of the move budget that a percentage falls in, named by its upper bound; nothing outside the budget.
std::optional<int> BucketOf(int percentage) {
    if (percentage <= 0 || percentage > PERCENT) return std::nullopt;
    // Rounds up to the next multiple of 20: 20 stays 20, while 21 gives 40 / 20 * 20 = 40.
    return (percentage + BUCKET_SIZE - 1) / BUCKET_SIZE * BUCKET_SIZE;
}

// Creates all five bounds, 20 to 100, up front so that a report shows a zero for a stretch without
// entries.
template <class Value>
std::map<int, Value> EmptyBuckets() {
    std::map<int, Value> buckets;
    for (int bound = BUCKET_SIZE; bound <= PERCENT; bound += BUCKET_SIZE) buckets[bound] = {};
    return buckets;
}

}  // namespace

// Members are initialised in the order of their declaration, so `total` must be declared after the
// five counts it sums.
GameStats::BoosterActivations::BoosterActivations(const OrderedMap<TileType, int>& activations)
    : horzLineCleaner(CountOf(activations, TileType::BoosterLineCleanerHorizontal)),
      vertLineCleaner(CountOf(activations, TileType::BoosterLineCleanerVertical)),
      bomb(CountOf(activations, TileType::BoosterBomb)),
      lightning(CountOf(activations, TileType::BoosterLightning)),
      butterfly(CountOf(activations, TileType::BoosterButterfly)),
      total(horzLineCleaner + vertLineCleaner + bomb + lightning + butterfly) {}

GameStats::MatchSizes::MatchSizes(const OrderedMap<int, int>& sizes)
    : match5cross(CountOf(sizes, CROSS_OF_FIVE_KEY)), total(match5cross) {
    int size = 3;
    // The position in this list decides the size: the first pointer gets size 3, the last size 15.
    // Inserting or reordering an entry shifts the sizes behind it. Sizes outside that range do not
    // reach the total.
    for (int* count : {&match3, &match4, &match5, &match6, &match7, &match8, &match9, &match10, &match11, &match12,
                       &match13, &match14, &match15}) {
        *count = CountOf(sizes, size++);
        total += *count;
    }
}

GameStats::GameStats(Gamelogic* gamelogic) : m_gamelogic(gamelogic) {
    // Without a game the object stays unsubscribed and receives no events, so the handlers may use
    // m_gamelogic unchecked.
    if (!m_gamelogic) return;
    // MovePercentage divides by this, so a level with no turns is treated as having one.
    m_turns = std::max(m_gamelogic->LevelConfiguration().turns, 1);
    m_gamelogic->EventManager().RegisterEventCallbacks(OBSERVED_EVENTS, this);
}

// The bus holds a plain pointer to this listener, so it has to be removed before the object dies.
// Clearing m_gamelogic makes a second call harmless. The reports at the end of the class need only
// stored numbers and still work afterwards.
void GameStats::Dispose() {
    if (m_gamelogic) m_gamelogic->EventManager().UnregisterEventCallbacks(OBSERVED_EVENTS, this);
    m_gamelogic = nullptr;
}

// The class asked of Get must be the one that the sender put into the event, as any other throws.
void GameStats::OnEvent(const Event& ev) {
    switch (ev.Type()) {
        case EventType::MoveStarted: MoveStarted(); break;
        case EventType::MoveEnded: MoveEnded(*ev.Get<MoveStats>()); break;
        // The cascade state lasts until the next MoveStarted.
        case EventType::CascadeStarted: m_state = State::Cascade; break;
        case EventType::MatchCollected: MatchCollected(*ev.Get<Match>()); break;
        case EventType::TileCreated: TileCreated(*ev.Get<TileInstance>()); break;
        case EventType::TileCollected: TileCollected(*ev.Get<TileInstance>()); break;
        case EventType::LayerCollected: ++layersCollected[ev.Get<LayerInstance>()->Type()]; break;
        case EventType::BoosterTriggered: BoosterTriggered(*ev.Get<BoosterComponent>()); break;
        case EventType::BoosterActivated: BoosterActivated(*ev.Get<BoosterComponent>()); break;
        case EventType::BoosterCreatedFromMatch: BoosterCreatedFromMatch(*ev.Get<TileInstance>()); break;
        case EventType::ConsumablesGained: ConsumablesGained(*ev.Get<ConsumableBalance>()); break;
        case EventType::ConsumablesConsumed: ConsumablesConsumed(*ev.Get<ConsumableBalance>()); break;
        case EventType::ObjectiveUpdated: ObjectiveUpdated(ev.Get<ObjectiveCondition>()->GetStatus()); break;
        case EventType::HardIAPPurchased: CountExtraMoves(ev.Get<HardIAP>()->items, ExtraMovesSource::Offer); break;
        case EventType::SoftIAPPurchased: SoftIAPPurchased(*ev.Get<SoftIAP>()); break;
        case EventType::GridCleared: ++gridsCleared; break;
        case EventType::GridReshuffled: reshuffles += completed ? 0 : 1; break;
        case EventType::OutOfMovesDisplay: ++outOfMovesPopupShown; break;
        case EventType::PowerUpActivated: ++powerUpActivations[ev.Value<PowerUpType>()]; break;
        case EventType::MetaCollectibleCollected: MetaCollectibleCollected(*ev.Get<ConsumableBalance>()); break;
        case EventType::LevelEnded: totalScore = m_gamelogic->ScoreControl().TotalScore(); break;
        // LevelEnded also comes for a lost level, but the gameplay score is taken only on
        // completion, before any points that are added later and show up in totalScore.
        case EventType::LevelCompleted:
            completed = true;
            gameplayScore = m_gamelogic->ScoreControl().TotalScore();
            break;
        default: break;
    }
}

void GameStats::MoveStarted() {
    m_state = State::Move;
    m_boosterTriggerCounter = 0;
    moveCollectedObjectivesDirectly = false;
    // Moves are numbered from 1, so during and after the first move this reads 1.
    ++moves;

    const float time = m_gamelogic->LastCommandTimestamp() - m_gamelogic->FirstIdleTimestamp();
    // Zero or less means not yet set. A negative idle timestamp leaves the field for a later move
    // to fill.
    if (firstMoveTimestamp <= 0 && m_gamelogic->FirstIdleTimestamp() >= 0) firstMoveTimestamp = time;
    // The delta must be taken before the new time is stored, because it reads the previous one
    // from the back. Times of 3, 7 and 12 give deltas of 3, 4 and 5.
    moveTimestampDeltas.push_back(time - (moveTimestamps.empty() ? 0 : moveTimestamps.back()));
    moveTimestamps.push_back(time);
}

void GameStats::MoveEnded(const MoveStats& moveStats) {
    // Taken once, at the end of the first move that leaves no moves, so moves gained later do not
    // overwrite it. It comes before RecordObjectiveProgress, which checks whether it exists.
    if (m_gamelogic->MovesLeft() < 1 && !oomSnapshot) oomSnapshot = TakeOutOfMovesSnapshot();
    numPossibleMatches += moveStats.numAvailableMoves;
    if (numPossibleMatches > 0 && moves > 0) numAverageMatches = static_cast<double>(numPossibleMatches) / moves;
    if (moveStats.DidExpandPlayArea()) ++numAreaExpandingMoves;
    // This has to precede RecordObjectiveProgress, which stores the running count for the current
    // percentage.
    if (moveStats.hitContributedTowardsGoal) ++objectiveHitContributions;
    RecordObjectiveProgress();
    RecordBoostersOfMove(moveStats);
    // A negative value marks the field as unset. After the first move has ended it no longer
    // changes.
    if (firstMoveMatchablesCollected < 0) firstMoveMatchablesCollected = matchablesCollected;

    // The whole log is copied over the earlier copy, not appended, so nothing is held twice.
    if (const auto* reports = m_gamelogic->RuntimeAnalyzerReportLog()) runtimeAnalyzerReports = *reports;
    runtimeAnalyzerStatus = m_gamelogic->RuntimeAnalyzerStatus();
}

void GameStats::RecordObjectiveProgress() {
    const int movePercentage = MovePercentage(moves);
    for (int checkpoint : INTERMEDIATE_OBJECTIVE_STATUS_PERCENTAGES) {
        // A checkpoint is filled by the first move that goes past it, not the one that reaches it.
        // In a level of 20 turns, a checkpoint at 50 would be filled by move 11, at 55 percent.
        if (checkpoint < movePercentage && !intermediateObjectiveStatus.contains(checkpoint)) {
            intermediateObjectiveStatus[checkpoint] = objectivesCollected;
        }
    }

    std::int64_t collected = 0;
    std::int64_t needed = 0;
    for (const Objective& objective : m_gamelogic->Objectives()) {
        // Each objective is capped at its target, so a surplus in one cannot hide a gap in
        // another.
        collected += CollectedTowards(objective);
        needed += objective.target;
    }
    const std::int64_t percentage = needed == 0 ? 0 : collected * PERCENT / needed;
    const bool wonWithLastMove = m_gamelogic->MovesMade() == m_turns && collected >= needed;
    // Once the snapshot exists this figure is frozen, except for a win with exactly the last move
    // of the budget. Such a win also leaves no moves and so takes the snapshot, yet it must still
    // be recorded.
    if (wonWithLastMove || !oomSnapshot) objectivesCollectedPercentage = percentage;
    objectivesCollectedAtTurn.push_back(static_cast<int>(percentage));

    // The first move to reach a percentage keeps it. With 150 turns, moves 3 and 4 both round down
    // to 2, and only move 3 is stored.
    if (objectiveStatusAtMovesPercentage.contains(movePercentage)) return;
    std::int64_t total = 0;
    for (const auto& [type, count] : objectivesCollected) total += count;
    objectiveStatusAtMovesPercentage[movePercentage] = total;
    objectiveHitContributionsAtMovesPercentage[movePercentage] = objectiveHitContributions;
}

// A booster counts as the player's own when it appeared in one of the cells of the move.
void GameStats::RecordBoostersOfMove(const MoveStats& moveStats) {
    if (moves < 1) return;
    for (BoosterCreationStat& booster : boostersGeneratedFromMatch) {
        // A booster without a move carries a negative number. Those created since the last move
        // ended are claimed by this one, and earlier ones keep theirs.
        if (booster.moves >= 0) continue;
        booster.moves = moves;
        booster.userGenerated = booster.positionId == moveStats.fromCellId || booster.positionId == moveStats.toCellId;
        booster.cascadeGenerated = !booster.userGenerated;
    }
}

GameStats::OutOfMovesSnapshot GameStats::TakeOutOfMovesSnapshot() const {
    OutOfMovesSnapshot snapshot;
    snapshot.balanceCoins = m_gamelogic->Economy().GetConsumableAmount(ConsumableType::Coins);
    snapshot.matchablesCollected = matchablesCollected;
    snapshot.matchablesCreated = matchablesCreated;
    snapshot.powerUpActivations = powerUpActivations;
    const std::span<const Objective> objectives = m_gamelogic->Objectives();
    for (int index = 0; index < Count(objectives); ++index) {
        // Keyed by the objective's index, not its type, and capped at the target like the overall
        // percentage.
        snapshot.objectivesCollected[index] = CollectedTowards(objectives[index]);
    }
    for (TileType type : MATCH_MADE_BOOSTERS) {
        const int count = m_gamelogic->GridControl().Grid().CountTiles(type);
        snapshot.boostersOnBoard[type] = count;
        snapshot.boostersOnBoardTotal += count;
    }
    return snapshot;
}

void GameStats::MatchCollected(const Match& match) {
    if (completed) return;
    const int size = Count(match.m_tiles);
    // Booster combos and triggers still enter the size tables below, but their tiles are not
    // counted as matched.
    if (match.m_type != MatchType::BoosterCombo && match.m_type != MatchType::BoosterTrigger) {
        matchablesCollectedByMatches += size;
        if (m_state == State::Move) matchablesCollectedByPlayerMatches += size;
    }
    ++matchSizes[size];
    ++GetStateMatchSizesDictionary()[size];
}

// A tile is announced before it knows that it is a booster or an item to rescue, so its components are asked too.
void GameStats::TileCreated(const TileInstance& tile) {
    const bool isSpecial = tile.GetBoosterComponent() || tile.GetComponent(ComponentType::RescueItem);
    if (!completed && tile.IsRegularMatchable() && !isSpecial) ++matchablesCreated;
}

void GameStats::TileCollected(const TileInstance& tile) {
    // Tiles are counted by type even after completion, whereas the matchable counters below stop
    // there.
    ++tilesCollected[tile.Type()];
    if (completed || !tile.IsRegularMatchable()) return;
    if (m_state == State::Move) ++matchablesCollectedDuringPlayerAction;
    ++matchablesCollected;
}

void GameStats::BoosterTriggered(const BoosterComponent& booster) {
    if (m_gamelogic->IsRunningLevelComplete()) ++levelCompleteBoosters[booster.ParentTileType()];
}

void GameStats::BoosterActivated(const BoosterComponent& booster) {
    if (completed) return;
    // The counter restarts only in MoveStarted, so boosters set off by the cascades that follow a
    // move add to the same chain.
    maxBoostersTriggeredByMove = std::max(maxBoostersTriggeredByMove, ++m_boosterTriggerCounter);
    ++boosterActivations[booster.ParentTileType()];
    ++GetStateBoosterActivationsDictionary()[booster.ParentTileType()];

    const ActivationType activation = booster.Activation();
    if (activation == ActivationType::SwapCombo) ++comboBoosterActivations[booster.GetInitialCombination()];
    // Combinations are tallied by kind in either state, but the swap and tap counters below cover
    // only the move itself.
    if (m_state != State::Move) return;
    if (activation == ActivationType::SwapCombo) ++boosterSwapCombinations;
    if (activation == ActivationType::Swap) ++boosterSwapActivations;
    if (activation == ActivationType::Tap) ++boosterTapActivations;
}

void GameStats::BoosterCreatedFromMatch(const TileInstance& tile) {
    const int positionId = m_gamelogic->GridControl().Grid().ToIndex(tile.Position());
    // The move is not known to this record yet; RecordBoostersOfMove fills it in and compares the
    // position with the cells of the move.
    boostersGeneratedFromMatch.push_back({.positionId = positionId, .boosterType = tile.Type()});
}

void GameStats::ConsumablesGained(const ConsumableBalance& gain) {
    if (gain.type == ConsumableType::Moves) {
        // Gained moves are not booked as consumables. They only refresh the number left, which
        // stays fixed from completion on, so a later payout of moves cannot change it.
        if (!completed) unusedMoves = m_gamelogic->MovesLeft();
        return;
    }
    if (!completed) consumablesGainedGameplay[gain.type] += gain.amount;
    consumablesGainedTotal[gain.type] += gain.amount;
}

void GameStats::ConsumablesConsumed(const ConsumableBalance& loss) {
    if (loss.type == ConsumableType::Moves && !completed) unusedMoves = m_gamelogic->MovesLeft();
    consumablesUsed[loss.type] += loss.amount;
}

void GameStats::ObjectiveUpdated(const ObjectiveStatus& status) {
    if (m_state != State::Cascade) moveCollectedObjectivesDirectly = true;
    // The status carries a running total, so it replaces the old value. Adding it would count
    // earlier progress again.
    objectivesCollected[status.type] = status.current;
}

void GameStats::SoftIAPPurchased(const SoftIAP& product) {
    if (SoftIAPType::IsMoveRefill(product.id)) {
        ++movePurchases;
        CountExtraMoves(product.items, ExtraMovesSource::Purchase);
    } else if (product.id == SoftIAPType::MoveRefillFromAd) {
        // A refill from an ad notes its source but raises neither movePurchases nor
        // extraMoveCount.
        NoteExtraMovesSource(ExtraMovesSource::VideoAd);
    }
}

void GameStats::CountExtraMoves(const std::vector<ConsumableBalance>& items, ExtraMovesSource source) {
    for (const ConsumableBalance& item : items) {
        if (item.type != ConsumableType::Moves) continue;
        extraMoveCount += static_cast<int>(item.amount);
        NoteExtraMovesSource(source);
    }
}

void GameStats::NoteExtraMovesSource(ExtraMovesSource source) {
    // The stored copy of the objectives doubles as the flag that a source is known, so only the
    // first extra moves of a level are noted, however many items or purchases follow.
    if (objectivesCollectedAtFirstMovePurchase) return;
    firstExtraMovesSource = source;
    objectivesCollectedAtFirstMovePurchase = objectivesCollected;
}

void GameStats::MetaCollectibleCollected(const ConsumableBalance& collectible) {
    // One entry is kept per type, in order of first appearance, and later amounts are added to it.
    const auto known = std::ranges::find(metaCollectiblesCollected, collectible.type, &ConsumableBalance::type);
    if (known == metaCollectiblesCollected.end()) {
        metaCollectiblesCollected.push_back(collectible);
    } else {
        known->amount += collectible.amount;
    }
}

std::int64_t GameStats::CollectedTowards(const Objective& objective) const {
    return std::min<std::int64_t>(CountOf(objectivesCollected, objective.type), objective.target);
}

// Rounds down, so move 7 of 30 gives 23. Moves beyond the budget give more than 100, which the
// callers must expect.
int GameStats::MovePercentage(int moveCount) const {
    return moveCount * PERCENT / m_turns;
}

// Any state other than Move counts as cascade, including whatever precedes the first move.
OrderedMap<int, int>& GameStats::GetStateMatchSizesDictionary() {
    return m_state == State::Move ? moveMatchSizes : cascadeMatchSizes;
}

OrderedMap<TileType, int>& GameStats::GetStateBoosterActivationsDictionary() {
    return m_state == State::Move ? moveBoosterActivations : cascadeBoosterActivations;
}

int GameStats::CountMovesContributedTowardsGoal() const {
    int contributing = 0;
    std::int64_t lastTotal = 0;
    int lastHits = 0;
    for (const auto& [percentage, total] : objectiveStatusAtMovesPercentage) {
        const int hits = CountOf(objectiveHitContributionsAtMovesPercentage, percentage);
        // A percentage counts if either the total or the hits rose since the last one that
        // counted. With no hits, totals of 2, 2 and 4 make two contributions. Entries past the
        // budget are skipped.
        if (percentage > PERCENT || (total <= lastTotal && hits <= lastHits)) continue;
        ++contributing;
        lastTotal = total;
        lastHits = hits;
    }
    return contributing;
}

std::map<int, int> GameStats::GetBoostersGeneratedFromMatchCounts(bool userGenerated, bool cascadeGenerated) const {
    std::map<int, int> counts = EmptyBuckets<int>();
    for (const BoosterCreationStat& booster : boostersGeneratedFromMatch) {
        // Boosters that no move has claimed have a negative number and fall into no bucket. The
        // claimed ones have exactly one of the two flags set, so asking for both or neither
        // returns only zeros.
        const std::optional<int> bucket = BucketOf(MovePercentage(booster.moves));
        if (bucket && booster.userGenerated == userGenerated && booster.cascadeGenerated == cascadeGenerated)
            ++counts[*bucket];
    }
    return counts;
}

std::map<int, float> GameStats::GetMoveTimeStamps() const {
    std::map<int, float> seconds = EmptyBuckets<float>();
    std::map<int, int> moveCounts;
    for (int index = 0; index < Count(moveTimestampDeltas); ++index) {
        // Deltas are stored from index 0 but moves count from 1, hence the added one.
        if (const std::optional<int> bucket = BucketOf(MovePercentage(index + 1))) {
            seconds[*bucket] += moveTimestampDeltas[index];
            ++moveCounts[*bucket];
        }
    }
    // Only buckets that received a move are visited, so the count is never zero. The mean is
    // rounded to tenths: 7 seconds over 3 moves become 2.3.
    for (const auto& [bucket, count] : moveCounts) {
        seconds[bucket] = std::nearbyint(seconds[bucket] / static_cast<float>(count) * 10) / 10;
    }
    return seconds;
}

// The share of matchables collected outside the move state: 40 in all with 10 during moves give
// 0.75. With none collected it is zero, which avoids a division by zero.
float GameStats::Explosiveness() const {
    if (matchablesCollected == 0) return 0;
    return static_cast<float>(matchablesCollected - matchablesCollectedDuringPlayerAction) /
           static_cast<float>(matchablesCollected);
}

}  // namespace quillby::rules
