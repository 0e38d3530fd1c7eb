/*
 * Adds rewards to the save and works out what a reward holds and whether it may be paid. GainItem
 * raises a consumable's balance and then lets TryActivateConsumable spend it at once if the
 * configuration makes it usable. DrawGiftBoxRewards and CanGiveItems give nothing themselves: they
 * return an answer, and granting is left to the caller.
 */
#include "shared/meta/steps/inventory_steps.h"

#include "base/saturating.h"
#include "shared/config/board/game_random.h"
#include "shared/config/lookup.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

int64_t GetMaxEnergy(const MasterConfiguration& master, int xpLevel) {
    // Level 1 sits at index 0. Widening before the subtraction keeps the lowest int from
    // overflowing.
    const XPLevelConfig* level = NearestElement(master.progressionConfig.xpLevels, int64_t{xpLevel} - 1);
    return level ? level->maxEnergy : 0;
}

void TryActivateConsumable(const OperationContext& context, const std::string& type) {
    const ConsumableConfig* config = context.master.economyConfig.FindConsumable(type);
    ConsumableState& state = context.save.GetOrCreateConsumableState(type);
    const int64_t units = state.Amount();
    if (!config || !config->IsUsable() || units < 1) return;
    // Units are used up even when there is no instant effect to grant. With 3 units and an effect
    // of 5 each, 3 are consumed and 15 are granted.
    state.Consume(units);
    if (!config->instantEffect) return;

    // Gains directly rather than through GainItem, so a granted consumable is not activated in its
    // turn and effects cannot set off a chain.
    const auto grant = [&](const std::string& granted, int64_t amountEach) {
        context.save.GetOrCreateConsumableState(granted).Gain(SaturatingMultiply(amountEach, units),
                                                              ConsumableGainType::Free);
    };
    if (config->instantEffect->fillEnergy)
        grant(ConsumableType::Energy, GetMaxEnergy(context.master, context.save.xpLevel));
    for (const ConsumableBalance& balance : config->instantEffect->consumables) grant(balance.type, balance.amount);
}

void GainItem(const OperationContext& context, const std::string& type, int64_t amount, ConsumableGainType gainType) {
    // Moves live only inside a level: the level takes a bought product's moves from the bundle it is handed, and a
    // saved balance of them would only grow with every purchase, spent by nothing.
    if (type == ConsumableType::Moves) return;
    if (type == ConsumableType::Energy) amount = GetMaxEnergy(context.master, context.save.xpLevel);
    context.save.GetOrCreateConsumableState(type).Gain(amount, gainType);
    // Activation takes the whole balance, so units left from before are used along with the new
    // ones.
    TryActivateConsumable(context, type);
}

void GainItems(const OperationContext& context, const ConsumableBalances& items, ConsumableGainType gainType) {
    for (const ConsumableBalance& item : items) GainItem(context, item.type, item.amount, gainType);
}

MetaGameRewards DrawGiftBoxRewards(const OperationContext& context, const GiftBoxRewards& table, int64_t timestamp) {
    constexpr int64_t SEEDS = 1 << 20;
    const int progress = context.save.sagaProgress;
    const int sum = table.GetSumOfWeights(progress, context.master);
    // The generator spans no more than its own range, and a negative sum would stop the game where the draw is made.
    if (sum < 0 || sum > GameRandom::RANDOM_MAX) {
        context.logger.LogError("Gift box weights out of range: {}", sum);
        return {};
    }
    // The remainder stays within 20 bits and so fits the int seed: a time stamp of 1048581 gives
    // seed 5.
    GameRandom random(static_cast<int>(timestamp % SEEDS));
    const int index = random.Range(0, sum);
    // Must be given the same progress as the sum above, so that the index and the weights belong
    // together.
    const GiftBoxReward* reward = table.GetRewardFromWeightedIndex(index, progress, context.master);
    return reward ? MetaGameRewards{.consumables = reward->rewards} : MetaGameRewards{};
}

bool CanGiveItems(const MasterConfiguration& master, const MetaGameSyncedSaveData& save, const ItemBundle& bundle) {
    if (bundle.source != ItemBundle::SourceType::SecretsLeaderboard || GetBlockingKeyQuest(master, save)) return true;
    const GameEventState* event = save.GetGameEventState(bundle.sourceId);
    // A missing event counts as 0 progress. Reaching the threshold is enough: with 10 required, 10
    // pays and 9 does not.
    return master.clientConfig.secretsLeaderboardAlwaysUnlocked &&
           (event ? event->progress : 0) >= master.clientConfig.secretsLeaderboardUnlockTokensCount;
}

}  // namespace quillby::meta
