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
// The kinds of operation, a line each: the type, its number and its class. The number is what peers and stored
// queues carry, so a new type takes the next free one and none is ever given again.
// clang-format off
#define QUILLBY_OPERATION_TYPES(OPERATION) \
    OPERATION(GameInit, 1, GameInitOperation) \
    OPERATION(ProgressQuestSync, 2, ProgressQuestSyncOperation) \
    OPERATION(InventoryDeposit, 3, InventoryDepositOperation) \
    OPERATION(InventoryWithdraw, 4, InventoryWithdrawOperation) \
    OPERATION(SagaLevel, 5, SagaLevelCompleteOperation) \
    OPERATION(EndGameLevel, 6, EndGameLevelCompleteOperation) \
    OPERATION(SecretsLevel, 7, SecretsLevelCompleteOperation) \
    OPERATION(WinStreakProgress, 8, WinStreakProgressOperation) \
    OPERATION(GameEventLevelStart, 9, GameEventLevelStartOperation) \
    OPERATION(GameEventStateCleanUp, 10, GameEventStateCleanUpOperation) \
    OPERATION(QuestStart, 11, QuestStartOperation) \
    OPERATION(QuestComplete, 12, QuestCompleteOperation) \
    OPERATION(ClaimSubTask, 13, ClaimSubTaskOperation) \
    OPERATION(ClaimBundle, 14, ClaimItemBundleOperation) \
    OPERATION(SoftIAPPurchase, 15, SoftIAPPurchaseOperation) \
    OPERATION(SetUserValue, 16, SetUserValueOperation) \
    OPERATION(Version, 17, UpdateVersionOperation) \
    OPERATION(JoinEvent, 18, JoinEventOperation) \
    OPERATION(ClaimEventReward, 19, ClaimEventRewardOperation) \
    OPERATION(Cheat, 20, CheatOperation) \
    OPERATION(ClientVersion, 21, UpdateClientVersionOperation) \
    OPERATION(StartSession, 22, StartSessionOperation) \
    OPERATION(GiftBox, 23, GiftBoxOperation) \
    OPERATION(ActivateConsumables, 24, ActivateConsumablesOperation) \
    OPERATION(ClaimSecretsQuestProgress, 25, ClaimSecretsQuestProgressOperation) \
    OPERATION(ZudezIzadProgress, 26, ZudezIzadProgressOperation) \
    OPERATION(ZudezIzadClaimEventOperation, 27, ZudezIzadClaimEventOperation) \
    OPERATION(FacebookLikeShown, 28, FacebookLikeShownOperation) \
    OPERATION(FacebookLiked, 29, FacebookLikedOperation) \
    OPERATION(StarSystemSagaLevel, 30, StarSystemSagaLevelCompleteOperation) \
    OPERATION(StarSystemClaimQuest, 31, StarSystemClaimQuestOperation) \
    OPERATION(JoinExperiment, 32, JoinExperimentOperation) \
    /* A new type: a line above this one. */
// clang-format on

#define QUILLBY_OPERATION_TYPE_VALUE(type, number, Class) , type = number
ENUMERATION(OperationType, None = 0 QUILLBY_OPERATION_TYPES(QUILLBY_OPERATION_TYPE_VALUE));
#undef QUILLBY_OPERATION_TYPE_VALUE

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
