#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/meta/level_outcome.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

// The boosters that went off after a level was won, by tile type. The wire form names each type, by its name or its
// number; counts that were read keep their names as they came, so that they are written back the same, and one whose
// name no type has is kept too, for the operation to refuse when it is applied.
class BoosterCounts {
public:
    struct Entry {
        std::optional<TileType> type;  // None for a name that no type has.
        int count = 0;
        std::optional<std::string> name;  // As it was read; none for counts made here.

        bool operator==(const Entry&) const = default;
    };

    BoosterCounts() = default;
    explicit BoosterCounts(const std::map<TileType, int>& counts);
    static BoosterCounts FromNames(const std::map<std::string, int>& counts);

    // Counts that were read in the order of their names, and those made here in the order of their types.
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::map<std::string, int> Names() const;

    bool operator==(const BoosterCounts&) const = default;

private:
    std::vector<Entry> m_entries;
};

}  // namespace quillby::meta

namespace quillby {

// An object of counts by name, as `std::map<std::string, int>` is written.
template <>
struct Codec<meta::BoosterCounts> {
    static void Read(meta::BoosterCounts& value, const Json& json, const ReadOptions& options);
    static Json Write(const meta::BoosterCounts& value, const WriteOptions& options);
};

}  // namespace quillby

namespace quillby::meta {

int64_t GetLevelCompleteBoosterCoins(TileType type, int count, const MasterConfiguration& master);

struct LevelCompleteOperation : MetaGameOperation {
    std::map<std::string, int> stats;  // Part of the wire form; never filled.
    BoosterCounts levelCompleteBoosters;
    // What `Apply` gave as the level's rewards: the reward table's and the bonus coins, which the level's screens show.
    // Not part of the wire form: each side that applies the operation works it out for itself.
    MetaGameRewards rewardsGiven;

    static void Describe(Fields<LevelCompleteOperation>& fields);

protected:
    LevelCompleteOperation(OperationType kind, const LevelOutcome& outcome)
        : MetaGameOperation(kind), levelCompleteBoosters(outcome.levelCompleteBoosters) {}
};

// A story level was won, for a quest. One that the state has already passed is accepted and ignored.
struct SagaLevelCompleteOperation : LevelCompleteOperation {
    int sagaProgress = 0;  // After this level.
    int questId = 0;
    LevelDifficulty levelDifficulty = LevelDifficulty::Average;  // Picks the rewards when there is no label.
    LevelDifficultyLabel levelLabel = LevelDifficultyLabel::None;

    explicit SagaLevelCompleteOperation(int sagaProgress = 0, int questId = 0, const LevelOutcome& outcome = {})
        : LevelCompleteOperation(OperationType::SagaLevel, outcome),
          sagaProgress(sagaProgress),
          questId(questId),
          levelLabel(outcome.difficultyLabel) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<SagaLevelCompleteOperation>& fields);
};

// A story level was won, for a star.
struct StarSystemSagaLevelCompleteOperation : LevelCompleteOperation {
    int sagaProgress = 0;  // After this level.
    LevelDifficultyLabel levelLabel = LevelDifficultyLabel::None;

    explicit StarSystemSagaLevelCompleteOperation(int sagaProgress = 0, const LevelOutcome& outcome = {})
        : LevelCompleteOperation(OperationType::StarSystemSagaLevel, outcome),
          sagaProgress(sagaProgress),
          levelLabel(outcome.difficultyLabel) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<StarSystemSagaLevelCompleteOperation>& fields);
};

// A Secrets level was won: its tokens go to the balance and to the week's leaderboard.
struct SecretsLevelCompleteOperation : GameEventOperation {
    int tokensCollected = 0;
    BoosterCounts levelCompleteBoosters;
    LevelDifficultyLabel levelLabel = LevelDifficultyLabel::None;
    std::optional<EventTokenMultiplier> firstAttemptMultiplier;
    // What `Apply` gave: the tokens, the reward table's and the bonus coins, and under the event's id the tokens that
    // the leaderboard counted. Not part of the wire form.
    MetaGameRewards rewardsGiven;

    explicit SecretsLevelCompleteOperation(std::string event = {}, int tokensCollected = 0,
                                           LevelDifficultyLabel levelLabel = LevelDifficultyLabel::None,
                                           std::optional<EventTokenMultiplier> multiplier = {},
                                           const LevelOutcome& outcome = {})
        : GameEventOperation(OperationType::SecretsLevel, std::move(event)),
          tokensCollected(tokensCollected),
          levelCompleteBoosters(outcome.levelCompleteBoosters),
          levelLabel(levelLabel),
          firstAttemptMultiplier(std::move(multiplier)) {}
    int FirstAttemptMultiplier() const { return firstAttemptMultiplier ? firstAttemptMultiplier->multiplier : 1; }
    void Sanitize(const OperationContext& context, const IEventInfoProvider* eventInfo) override;
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<SecretsLevelCompleteOperation>& fields);

private:
    void GiveLeaderboardUnlockGift(const OperationContext& context, int scoreBefore, int scoreAfter) const;
};

// No client makes this kind any more. It is still read, and changes nothing.
struct EndGameLevelCompleteOperation : GameEventOperation {
    BoosterCounts levelCompleteBoosters;
    LevelDifficulty levelDifficulty = LevelDifficulty::Average;

    EndGameLevelCompleteOperation() : GameEventOperation(OperationType::EndGameLevel, {}) {}
    OperationResult Apply(const OperationContext&) override { return OperationResult::Success; }

    static void Describe(Fields<EndGameLevelCompleteOperation>& fields);
};

}  // namespace quillby::meta
