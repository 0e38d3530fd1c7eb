/*
 * Builds a list of filled-in operations by hand: first the inputs that several of them share, then
 * a generic lambda that stamps, numbers and signs each one before moving it to the heap. The order
 * of the calls decides the ids, so an operation put in the middle renumbers those after it.
 */
#include "tests/support/meta/sample_operations.h"

#include <utility>

#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/operations/level_operations.h"
#include "shared/meta/operations/player_operations.h"
#include "shared/meta/operations/quest_operations.h"
#include "shared/meta/operations/session_operations.h"

namespace quillby::test {

using namespace meta;

std::vector<std::unique_ptr<MetaGameOperation>> SampleOperations() {
    const LevelOutcome outcome{.difficultyLabel = LevelDifficultyLabel::Hard,
                               .levelCompleteBoosters = {{TileType::BoosterBomb, 2}}};
    const EventTokenMultiplier doubled{"event", 2};
    // Designated initializers must keep the order in which the struct declares its members. A
    // member left out takes its default without an error, so a new field has to be added here by
    // hand.
    const MetaGameSyncedSaveData snapshot{
        .sagaProgress = 12,
        .storyProgress = 11,
        .secrets = {.progress = 1},
        .consumables = {{{"SecretToken", 50, 7}, {"Stars", 3}}},
        .bundles = {{.id = "gift", .source = ItemBundle::SourceType::GameEvent, .consumables = {{"Purse", 2}}}},
        .dailyLoginBonusState = {1, 2, 3},
        .longTermLoginBonusState = {4, 5},
        .welcomeBackGiftState = {6},
        .leagueSaveData = {2, 1},
        .facebookLikeState = {1, 9, true},
    };
    EndGameLevelCompleteOperation endGame;
    endGame.eventId = "event";
    // Derived from the same outcome that the level completions below carry, so they all tell of
    // the same two bombs.
    endGame.levelCompleteBoosters = BoosterCounts(outcome.levelCompleteBoosters);
    endGame.levelDifficulty = LevelDifficulty::Easy;

    std::vector<std::unique_ptr<MetaGameOperation>> operations;
    // Takes the operation by value under its concrete type, so that make_unique builds the whole
    // derived object; a parameter of the base type would slice off the derived fields.
    const auto add = [&]<class Operation>(Operation operation) {
        // The time is fixed, so the list is the same on each run, and its last 123 milliseconds
        // would be lost in a conversion to whole seconds.
        operation.Stamp(DateTime::FromUnixMilliseconds(1'900'000'000'123));
        // The size is read before the push, so the first operation gets the id 1.
        operation.id = static_cast<int>(operations.size()) + 1;
        operation.configSignature = "signature";
        operations.push_back(std::make_unique<Operation>(std::move(operation)));
    };
    add(GameInitOperation("1.2.3"));
    add(UpdateVersionOperation());
    add(UpdateClientVersionOperation("2.0.1"));
    add(StartSessionOperation(3));
    add(CheatOperation(snapshot, 3, true, true));
    add(ProgressQuestSyncOperation(true));
    // The amount is above 4,294,967,295, so it is cut short wherever it passes through 32 bits.
    add(InventoryDepositOperation("Purse", 5'000'000'000, ConsumableGainType::Paid));
    add(InventoryWithdrawOperation("Coins", 4));
    add(ActivateConsumablesOperation("Purse"));
    add(SoftIAPPurchaseOperation("Bombs"));
    add(GiftBoxOperation("advert"));
    add(QuestStartOperation(2003, 3, true));
    add(ClaimSubTaskOperation(2004));
    add(StarSystemClaimQuestOperation(2005));
    add(QuestCompleteOperation(2006, true));
    add(ClaimSecretsQuestProgressOperation(2902, 3));
    add(SagaLevelCompleteOperation(13, 2006, outcome));
    add(StarSystemSagaLevelCompleteOperation(14, outcome));
    add(JoinEventOperation("event", "SECRETS"));
    add(GameEventLevelStartOperation("event"));
    add(SecretsLevelCompleteOperation("event", 9, LevelDifficultyLabel::Extreme, doubled, outcome));
    add(endGame);
    add(WinStreakProgressOperation("event", 0x702803));
    add(ZudezIzadProgressOperation("event", 8, 0x25, true, doubled));
    add(ZudezIzadClaimEventOperation("event", -1));
    add(GameEventStateCleanUpOperation("WIN_STREAK", {{"one", "two"}}));
    add(FacebookLikeShownOperation(14));
    add(FacebookLikedOperation());
    add(ClaimItemBundleOperation("FacebookLike"));
    add(JoinExperimentOperation("prices"));
    add(SetUserValueOperation("key", "value"));
    // A client sends this kind under the name of its base, and it is known by its event; it may come under its own.
    add(ClaimEventRewardOperation("event", "gift"));
    // Has the same arguments as the entry before it, so the two differ only in the type name and
    // the id that `add` gives.
    ClaimEventRewardOperation eventReward("event", "gift");
    eventReward.type = NameOf(OperationType::ClaimEventReward);
    add(eventReward);
    return operations;
}

}  // namespace quillby::test
