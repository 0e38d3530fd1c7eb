/*
 * Splits each consumable balance into a free and a paid part and works out how gains and payments
 * move them. Gain adds to one part; GetConsumptionSummary plans a payment and Consume applies that
 * same plan, so a preview and the real payment agree. The parts are added and subtracted with
 * saturation. The remaining methods answer small questions about effects and configuration, and
 * the Describe functions list the fields of each record.
 */
#include "shared/config/economy/consumable.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/saturating.h"
#include "shared/config/lookup.h"

namespace quillby {

void ConsumableBalance::Describe(Fields<ConsumableBalance>& fields) {
    FIELD(type);
    FIELD(amount);
}

void ConsumableBalanceList::Describe(Fields<ConsumableBalanceList>& fields) {
    FIELD(consumables);
}

void ConsumableConsumptionSummary::Describe(Fields<ConsumableConsumptionSummary>& fields) {
    FIELD(free);
    FIELD(paid);
}

void ConsumableState::Describe(Fields<ConsumableState>& fields) {
    FIELD(type);
    FIELD(amountFree);
    FIELD(amountPaid);
}

void InstantEffectConfig::Describe(Fields<InstantEffectConfig>& fields) {
    FIELD(consumables);
    FIELD(fillEnergy);
}

void TemporaryEffect::Describe(Fields<TemporaryEffect>& fields) {
    FIELD(group);
    FIELD(amount);
}

void TemporaryEffectConfig::Describe(Fields<TemporaryEffectConfig>& fields) {
    FIELD(duration);
    FIELD(effects);
}

void TemporaryEffectState::Describe(Fields<TemporaryEffectState>& fields) {
    FIELD(source);
    FIELD(effects);
    FIELD(startTime);
    FIELD(duration);
}

void ConsumableConfig::Describe(Fields<ConsumableConfig>& fields) {
    FIELD(type);
    FIELD(group);
    FIELD(instantEffect);
    FIELD(temporaryEffect);
}

std::string ConsumableBalance::ToString() const {
    return fmt::format("{} x{}", type, amount);
}

int64_t ConsumableState::Amount() const {
    return SaturatingAdd(amountFree, amountPaid);
}

// Energy goes to the free part whatever gainType says, and its paid part is reset to zero at each
// gain.
void ConsumableState::Gain(int64_t amount, ConsumableGainType gainType) {
    if (type == ConsumableType::Energy) {
        gainType = ConsumableGainType::Free;
        amountPaid = 0;
    }
    // A reference, so that the sum below is written back into the chosen member.
    int64_t& part = gainType == ConsumableGainType::Paid ? amountPaid : amountFree;
    part = SaturatingAdd(part, amount);
}

// With 30 free and 20 paid, a price of 40 gives free 30 and paid 10, while a price of 60 gives
// nothing.
std::optional<ConsumableConsumptionSummary> ConsumableState::GetConsumptionSummary(int64_t amount) const {
    if (Amount() < amount) return std::nullopt;
    if (amount < amountFree) return ConsumableConsumptionSummary{.free = amount};
    // A negative free part counts as zero here, so it cannot push the paid share above the price.
    const int64_t free = std::max<int64_t>(amountFree, 0);
    return ConsumableConsumptionSummary{.free = free, .paid = amount - free};
}

std::optional<ConsumableConsumptionSummary> ConsumableState::Consume(int64_t amount) {
    const auto summary = GetConsumptionSummary(amount);
    if (summary) {
        // Both parts are floored at zero, so a payment never leaves a negative part behind.
        amountFree = std::max<int64_t>(SaturatingSubtract(amountFree, summary->free), 0);
        amountPaid = std::max<int64_t>(SaturatingSubtract(amountPaid, summary->paid), 0);
    }
    return summary;
}

DateTime TemporaryEffectState::EndTime() const {
    return startTime + TimeSpan::FromSeconds(duration);
}

// Compares groups only; whether the effect has started or run out is for the caller to check.
bool TemporaryEffectState::HasEffect(TemporaryEffectGroup group) const {
    return FindBy(effects, &TemporaryEffect::group, group) != nullptr;
}

// Currencies are left out except secret tokens and stars, so Coins in the Currency group gives
// false and Stars gives true.
bool ConsumableConfig::IsItemForAnalytics() const {
    return group != InventoryGroup::Currency || type == ConsumableType::SecretToken || type == ConsumableType::Stars;
}

}  // namespace quillby
