/*
 * Collects counts, timings and snapshots of one level in public fields, with a few queries that
 * derive figures from them. `Gamelogic` owns the record, makes it before its other parts and
 * passes itself in only when statistics are wanted. Events arrive through `OnEvent`, and `m_state`
 * tells the activity of a move from that of a cascade. Snapshots are held by value, and -1 or an
 * empty optional marks what has not been recorded.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "shared/config/board/dynamic_tuner_configuration.h"
#include "shared/config/economy/consumable.h"
#include "shared/rules/analysis/analysis_reports.h"
#include "shared/rules/end_conditions/objective_status.h"
#include "shared/rules/forward.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// The record of how a level was played, for analytics. It listens to the level's bus and never influences play. Without
// a level it listens to nothing and stays empty. A copy is a plain record that may outlive the level.
class GameStats final : public IEventListener {
public:
    enum class State { Move, Cascade };  // what started the activity on the board
    enum class ExtraMovesSource { None, Purchase, VideoAd, Offer };

    using ObjectiveSnapshot = OrderedMap<ObjectiveType, std::int64_t>;

    // Holds its own copies of the totals, so play that goes on after extra moves cannot change
    // what was recorded.
    struct OutOfMovesSnapshot {
        std::int64_t balanceCoins = 0;
        int matchablesCollected = 0;
        int matchablesCreated = 0;
        OrderedMap<PowerUpType, int> powerUpActivations;
        OrderedMap<int, std::int64_t> objectivesCollected;  // by the objective's index
        OrderedMap<TileType, int> boostersOnBoard;
        int boostersOnBoardTotal = 0;
    };

    // `moves` stays at -1 while the move is still running, so a reader during play has to expect
    // unfinished entries.
    struct BoosterCreationStat {
        int moves = -1;  // the move that made it, once that has ended
        int positionId = 0;
        TileType boosterType = TileType::None;
        bool userGenerated = false;
        bool cascadeGenerated = false;
    };

    struct DynamicTunerStats {
        int totalDecrement = 0;
        std::set<DynamicTunerTrigger> triggers;
    };

    // The counts of the boosters that matches make.
    struct BoosterActivations {
        // The counts below have no initial values, so a field added here must also be set by this
        // constructor, or it holds an indeterminate number.
        explicit BoosterActivations(const OrderedMap<TileType, int>& activations);

        int horzLineCleaner;
        int vertLineCleaner;
        int bomb;
        int lightning;
        int butterfly;
        int total;
    };

    // The counts of matches of 3 to 15 tiles.
    struct MatchSizes {
        // As above, each count has to be set here. `explicit` keeps a plain map of `int` to `int`
        // from turning into a breakdown unasked.
        explicit MatchSizes(const OrderedMap<int, int>& sizes);

        int match3, match4, match5, match6, match7, match8, match9, match10, match11, match12, match13, match14,
            match15;
        int match5cross;
        int total;
    };

    // Four steps in rising order. 100 is not among them, unlike in the queries below that sort
    // moves by fifths.
    static constexpr std::array INTERMEDIATE_OBJECTIVE_STATUS_PERCENTAGES = {20, 40, 60, 80};

    // Null is a valid argument: `Gamelogic` passes it when statistics are off, so that its
    // `GameStats()` can still return a reference and `moves` reads as 0.
    explicit GameStats(Gamelogic* gamelogic = nullptr);
    // `Gamelogic::Dispose` calls this while the economy, the board and the score control still
    // exist.
    void Dispose();
    void OnEvent(const Event& ev) override;

    int CountMovesContributedTowardsGoal() const;
    // Both are keyed by the fifth of the move budget in which the move fell: 20, 40, 60, 80 and 100.
    std::map<int, int> GetBoostersGeneratedFromMatchCounts(bool userGenerated, bool cascadeGenerated) const;
    std::map<int, float> GetMoveTimeStamps() const;  // mean seconds a move, to a tenth; 0 without moves
    // The share of the matchables that cascades collected; 0 before any was.
    float Explosiveness() const;
    int BoosterGeneratedFromMatchCount() const { return static_cast<int>(boostersGeneratedFromMatch.size()); }

    bool completed = false;
    // `Gamelogic::UpdateStepTimestamp` reads this too: it takes the first idle time only while the
    // count is 0.
    int moves = 0;
    int unusedMoves = 0;
    int reshuffles = 0;
    int gridsCleared = 0;
    int cancelledActivations = 0;  // written by the board input
    std::int64_t gameplayScore = 0;
    std::int64_t totalScore = 0;
    std::int64_t totalBets = 0;

    // -1 means that no first move has been timed.
    float firstMoveTimestamp = -1;
    std::vector<float> moveTimestamps;
    std::vector<float> moveTimestampDeltas;
    double numAverageMatches = 0;
    int numPossibleMatches = 0;
    int numAreaExpandingMoves = 0;

    OrderedMap<int, int> matchSizes;
    OrderedMap<int, int> moveMatchSizes;
    OrderedMap<int, int> cascadeMatchSizes;
    OrderedMap<TileType, int> tilesCollected;
    OrderedMap<LayerType, int> layersCollected;
    // -1 differs from 0, which would say that the first move was made and collected nothing.
    int firstMoveMatchablesCollected = -1;
    int matchablesCollected = 0;
    int matchablesCollectedDuringPlayerAction = 0;
    int matchablesCollectedByMatches = 0;
    int matchablesCollectedByPlayerMatches = 0;
    int matchablesCreated = 0;
    int matchablesTapActivations = 0;
    int matchablesSwapActivations = 0;

    std::vector<BoosterCreationStat> boostersGeneratedFromMatch;
    OrderedMap<TileType, int> boosterActivations;
    OrderedMap<TileType, int> moveBoosterActivations;
    OrderedMap<TileType, int> cascadeBoosterActivations;
    OrderedMap<BoosterCombinations, int> comboBoosterActivations;
    OrderedMap<TileType, int> levelCompleteBoosters;
    OrderedMap<PowerUpType, int> powerUpActivations;
    int maxBoostersTriggeredByMove = 0;
    int boosterSwapCombinations = 0;
    int boosterTapActivations = 0;
    int boosterSwapActivations = 0;

    ObjectiveSnapshot objectivesCollected;
    // Empty until a snapshot is stored, which keeps a level without such a purchase apart from one
    // where nothing had been collected by then.
    std::optional<ObjectiveSnapshot> objectivesCollectedAtFirstMovePurchase;
    OrderedMap<int, ObjectiveSnapshot> intermediateObjectiveStatus;
    OrderedMap<int, std::int64_t> objectiveStatusAtMovesPercentage;
    OrderedMap<int, int> objectiveHitContributionsAtMovesPercentage;
    int objectiveHitContributions = 0;
    std::int64_t objectivesCollectedPercentage = 0;
    std::vector<int> objectivesCollectedAtTurn;
    bool moveCollectedObjectivesDirectly = false;

    std::optional<OutOfMovesSnapshot> oomSnapshot;
    int outOfMovesPopupShown = 0;
    int movePurchases = 0;
    int extraMoveCount = 0;
    ExtraMovesSource firstExtraMovesSource = ExtraMovesSource::None;
    OrderedMap<std::string, std::int64_t> consumablesUsed;
    OrderedMap<std::string, std::int64_t> consumablesGainedGameplay;
    OrderedMap<std::string, std::int64_t> consumablesGainedTotal;
    std::vector<ConsumableBalance> metaCollectiblesCollected;

    std::optional<DynamicTunerStats> dynamicTunerStats;
    // Holds the reports themselves, not the pointer that `Gamelogic::RuntimeAnalyzerReportLog`
    // returns: that one points into the analyzer, which `Gamelogic::Dispose` destroys.
    std::optional<std::vector<AggregateReport>> runtimeAnalyzerReports;
    std::optional<RuntimeAnalyzerStatus> runtimeAnalyzerStatus;

private:
    void MoveStarted();
    void MoveEnded(const MoveStats& moveStats);
    void MatchCollected(const Match& match);
    void TileCreated(const TileInstance& tile);
    void TileCollected(const TileInstance& tile);
    void BoosterTriggered(const BoosterComponent& booster);
    void BoosterCreatedFromMatch(const TileInstance& tile);
    void ObjectiveUpdated(const ObjectiveStatus& status);
    void BoosterActivated(const BoosterComponent& booster);
    void ConsumablesGained(const ConsumableBalance& gain);
    void ConsumablesConsumed(const ConsumableBalance& loss);
    void SoftIAPPurchased(const SoftIAP& product);
    void MetaCollectibleCollected(const ConsumableBalance& collectible);
    void CountExtraMoves(const std::vector<ConsumableBalance>& items, ExtraMovesSource source);
    void NoteExtraMovesSource(ExtraMovesSource source);
    void RecordObjectiveProgress();
    void RecordBoostersOfMove(const MoveStats& moveStats);
    OutOfMovesSnapshot TakeOutOfMovesSnapshot() const;
    std::int64_t CollectedTowards(const Objective& objective) const;
    int MovePercentage(int moveCount) const;
    // Returns the map itself by reference, so that what the caller adds lands in the record; a
    // copy would lose it.
    OrderedMap<int, int>& GetStateMatchSizesDictionary();
    OrderedMap<TileType, int>& GetStateBoosterActivationsDictionary();

    // The level owns this record, so this points back without owning. It is null when statistics
    // are off.
    Gamelogic* m_gamelogic;
    // Starts at 1, so that a share of the budget has a divisor other than 0 when there is no level
    // to ask. With a budget of 25, a fifth spans 5 moves.
    int m_turns = 1;  // the level's move budget
    State m_state = State::Move;
    int m_boosterTriggerCounter = 0;
};

}  // namespace quillby::rules
