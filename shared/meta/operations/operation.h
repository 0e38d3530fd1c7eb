#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/record/record.h"
#include "base/time.h"
#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

ENUMERATION(OperationResult, Unknown = 0, Success = 1, Failure = 2);
ENUMERATION(OperationType, None = 0, GameInit = 1, ProgressQuestSync = 2, InventoryDeposit = 3, InventoryWithdraw = 4,
            SagaLevel = 5, EndGameLevel = 6, SecretsLevel = 7, WinStreakProgress = 8, GameEventLevelStart = 9,
            GameEventStateCleanUp = 10, QuestStart = 11, QuestComplete = 12, ClaimSubTask = 13, ClaimBundle = 14,
            SoftIAPPurchase = 15, SetUserValue = 16, Version = 17, JoinEvent = 18, ClaimEventReward = 19, Cheat = 20,
            ClientVersion = 21, StartSession = 22, GiftBox = 23, ActivateConsumables = 24,
            ClaimSecretsQuestProgress = 25, ZudezIzadProgress = 26, ZudezIzadClaimEventOperation = 27,
            FacebookLikeShown = 28, FacebookLiked = 29, StarSystemSagaLevel = 30, StarSystemClaimQuest = 31,
            JoinExperiment = 32);

// What a game server knows of the events that it runs.
class IEventInfoProvider {
public:
    virtual ~IEventInfoProvider() = default;

    // Below 1 when it does not know.
    virtual int GetEventTokenMultiplier(const std::string& eventId) const = 0;
};

// One change of the synced state. The client applies it at once and sends it to the game server, which applies it
// again, so `Apply` depends on nothing but the operation's fields and its context.
struct MetaGameOperation {
    // No honest client counts this many of anything in one operation, or moves this much of a consumable.
    static constexpr int MAX_COUNT = 1'000'000;
    static constexpr int64_t MAX_AMOUNT = 1'000'000'000'000;

    int id = 0;                   // Given by the client's queue.
    std::string type;             // The name of an `OperationType`.
    std::string configSignature;  // Given by the client's queue.
    int metaVersion = 0;          // The rules that it follows; the oldest unless it says otherwise.
    int64_t timestamp = 0;        // Milliseconds since 1970 by the device's clock. It seeds the draw of gifts.

    virtual ~MetaGameOperation() = default;

    virtual OperationResult Apply(const OperationContext& context) = 0;
    // Corrects fields that the client must not be taken at its word for.
    virtual void Sanitize(const OperationContext&, const IEventInfoProvider*) {}

    // Marks it as made at that time, under the current rules.
    void Stamp(DateTime now);
    std::unique_ptr<MetaGameOperation> Clone() const;

    // The wire form. A `std::unique_ptr<MetaGameOperation>` in a record is stored the same way.
    Json ToDictionary() const;
    // Throws a `MetaGameException` for a type without a class, and a `JsonError` for anything else that is amiss.
    static std::unique_ptr<MetaGameOperation> FromDictionary(const Json& json);
    static const Type& GetOperationClassType(OperationType kind);
    static const Type& ChooseClass(const Json& json);

    static void Describe(Fields<MetaGameOperation>& fields);

protected:
    explicit MetaGameOperation(OperationType kind) : type(NameOf(kind)) {}

    static bool IsPlausibleCount(int count) { return count >= 0 && count <= MAX_COUNT; }
    OperationResult RefuseAsImplausible(const OperationContext& context) const;
    template <class... Args>
    static OperationResult Fail(const OperationContext& context, fmt::format_string<Args...> reason, Args&&... args) {
        context.logger.LogError(reason, std::forward<Args>(args)...);
        return OperationResult::Failure;
    }
};

}  // namespace quillby::meta
