#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/meta/operations/inventory_operations.h"

namespace quillby::meta {

// A multiplier on what a level brings, with the event that grants it.
struct EventTokenMultiplier {
    std::string eventId;
    int multiplier = 0;

    static bool AffectsConsumable(std::string_view type) { return type == ConsumableType::SecretToken; }
    bool operator==(const EventTokenMultiplier&) const = default;

    static void Describe(Fields<EventTokenMultiplier>& fields);
};

// Limits a multiplier to what the server knows to be in force, else to 3; to 1 for one who has not joined its event.
void SanitizeEventTokenMultiplier(std::optional<EventTokenMultiplier>& claimed, const OperationContext& context,
                                  const IEventInfoProvider* eventInfo);

// An operation on the state of an event that the player has joined.
struct GameEventOperation : MetaGameOperation {
    std::string eventId;
    std::optional<std::map<std::string, int>> stats;  // Part of the wire form; never filled.

    static void Describe(Fields<GameEventOperation>& fields);

protected:
    GameEventOperation(OperationType kind, std::string eventId)
        : MetaGameOperation(kind), eventId(std::move(eventId)) {}

    // Null, with a warning, when the player has not joined.
    GameEventState* GetGameEventState(const OperationContext& context) const;
};

struct JoinEventOperation : MetaGameOperation {
    std::string eventId;
    std::string eventType;

    explicit JoinEventOperation(std::string eventId = {}, std::string eventType = {})
        : MetaGameOperation(OperationType::JoinEvent), eventId(std::move(eventId)), eventType(std::move(eventType)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<JoinEventOperation>& fields);
};

// Marks a level as under way, so that abandoning it can be counted as a failure.
struct GameEventLevelStartOperation : GameEventOperation {
    explicit GameEventLevelStartOperation(std::string event = {})
        : GameEventOperation(OperationType::GameEventLevelStart, std::move(event)) {}
    OperationResult Apply(const OperationContext& context) override;
};

// Where a player stands in the race. An event state holds the score as its `progress`, and the rest as its `level`.
struct ZudezIzadProgress {
    static constexpr int MAX_LEVEL_TRYOUTS = 15;
    static constexpr int MAX_FIRST_WINS = 2047;

    int score = 0;
    int levelTryouts = 0;  // Levels lost since the last win.
    int firstWins = 0;     // Levels won at the first attempt.

    static ZudezIzadProgress Unpack(int score, int packed) {
        return {score, packed & MAX_LEVEL_TRYOUTS, (packed >> 4) & MAX_FIRST_WINS};
    }
    int Pack() const { return (firstWins & MAX_FIRST_WINS) << 4 | (levelTryouts & MAX_LEVEL_TRYOUTS); }
};

// Scores a level of the race, and pays the personal goals that it reaches.
struct ZudezIzadProgressOperation : GameEventOperation {
    int progress = 0;  // The client's score before the level. The state's own is what counts.
    int level = 0;     // The client's packed progress, of which only the tries count.
    bool won = false;
    std::optional<EventTokenMultiplier> firstAttemptMultiplier;

    explicit ZudezIzadProgressOperation(std::string event = {}, int progress = 0, int level = 0, bool won = false,
                                        std::optional<EventTokenMultiplier> multiplier = {})
        : GameEventOperation(OperationType::ZudezIzadProgress, std::move(event)),
          progress(progress),
          level(level),
          won(won),
          firstAttemptMultiplier(std::move(multiplier)) {}
    int FirstAttemptMultiplier() const { return firstAttemptMultiplier ? firstAttemptMultiplier->multiplier : 1; }
    // The race's start reward comes with the same source as the personal goals' rewards, often in the same answer;
    // only its id tells it apart.
    static std::string StartRewardBundleId(std::string_view eventId);
    static bool IsStartReward(const ItemBundle& bundle) { return bundle.id == StartRewardBundleId(bundle.sourceId); }
    void Sanitize(const OperationContext& context, const IEventInfoProvider* eventInfo) override;
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<ZudezIzadProgressOperation>& fields);

private:
    ZudezIzadProgress After(const ZudezIzadProgress& before, const ZudezIzadConfiguration& config) const;
    void GiveGoalRewards(const OperationContext& context, const ZudezIzadProgress& before,
                         const ZudezIzadProgress& after) const;
};

// Marks the race's result as shown. The result's bundle is claimed like any other.
struct ZudezIzadClaimEventOperation : GameEventOperation {
    int position = 0;

    explicit ZudezIzadClaimEventOperation(std::string event = {}, int position = 0)
        : GameEventOperation(OperationType::ZudezIzadClaimEventOperation, std::move(event)), position(position) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<ZudezIzadClaimEventOperation>& fields);
};

// Removes the states of one type of event, but for those still announced.
struct GameEventStateCleanUpOperation : MetaGameOperation {
    std::string eventTypeStr;
    std::optional<std::vector<std::string>> activeEventIds;

    explicit GameEventStateCleanUpOperation(std::string eventType = {},
                                            std::optional<std::vector<std::string>> activeIds = {})
        : MetaGameOperation(OperationType::GameEventStateCleanUp),
          eventTypeStr(std::move(eventType)),
          activeEventIds(std::move(activeIds)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<GameEventStateCleanUpOperation>& fields);
};

// Claims an event's bundle and removes the event's state. It goes on the wire as a plain claim, so whoever reads it
// back keeps the state.
struct ClaimEventRewardOperation : ClaimItemBundleOperation {
    std::string eventId;

    explicit ClaimEventRewardOperation(std::string eventId = {}, std::string bundle = {})
        : ClaimItemBundleOperation(std::move(bundle)), eventId(std::move(eventId)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<ClaimEventRewardOperation>& fields);
};

}  // namespace quillby::meta
