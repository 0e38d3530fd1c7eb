#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "base/time.h"

namespace quillby {

// The consumables that code refers to by name. All others exist only in the configuration.
namespace ConsumableType {
inline constexpr char None[] = "";
inline constexpr char Coins[] = "Coins";
inline constexpr char Moves[] = "Moves";
inline constexpr char XP[] = "XP";
inline constexpr char Energy[] = "Energy";
inline constexpr char SecretToken[] = "SecretToken";
inline constexpr char DummySecretsKey[] = "DummySecretsKey";
inline constexpr char Stars[] = "Stars";
}  // namespace ConsumableType

ENUMERATION(ConsumableGainType, Free = 0, Paid = 1);
ENUMERATION(InventoryGroup, Currency = 0, Energy = 2, Booster = 6, PowerUp = 7);
ENUMERATION(TemporaryEffectGroup, None = 0, EnergyRegeneration = 1, DiscoballRegeneration = 2,
            RocketBombRegeneration = 3, PaperplaneRegeneration = 4, BombRegeneration = 5, RocketRandomRegeneration = 6);

// An amount of one consumable: a price, a reward or a holding.
struct ConsumableBalance {
    std::string type;
    int64_t amount = 0;

    std::string ToString() const;
    bool operator==(const ConsumableBalance&) const = default;

    static void Describe(Fields<ConsumableBalance>& fields);
};

using ConsumableBalances = std::vector<ConsumableBalance>;

struct ConsumableBalanceList {
    ConsumableBalances consumables;

    static void Describe(Fields<ConsumableBalanceList>& fields);
};

// How a payment divided between what the player had earned and what they had bought.
struct ConsumableConsumptionSummary {
    int64_t free = 0;
    int64_t paid = 0;

    int64_t Total() const { return free + paid; }
    bool operator==(const ConsumableConsumptionSummary&) const = default;

    static void Describe(Fields<ConsumableConsumptionSummary>& fields);
};

// The player's saved balance of one consumable. The free part is spent before the paid part.
struct ConsumableState {
    std::string type;
    int64_t amountFree = 0;
    int64_t amountPaid = 0;

    int64_t Amount() const;
    ConsumableBalance Balance() const { return {type, Amount()}; }
    void Clear() { amountFree = amountPaid = 0; }
    // Energy is never counted as paid for.
    void Gain(int64_t amount, ConsumableGainType gainType);
    // Both give nothing, and change nothing, when the balance is short.
    std::optional<ConsumableConsumptionSummary> GetConsumptionSummary(int64_t amount) const;
    std::optional<ConsumableConsumptionSummary> Consume(int64_t amount);
    bool operator==(const ConsumableState&) const = default;

    static void Describe(Fields<ConsumableState>& fields);
};

struct InstantEffectConfig {
    ConsumableBalances consumables;
    bool fillEnergy = false;

    static void Describe(Fields<InstantEffectConfig>& fields);
};

struct TemporaryEffect {
    TemporaryEffectGroup group = TemporaryEffectGroup::None;
    int amount = 0;  // Percent.

    static void Describe(Fields<TemporaryEffect>& fields);
};

struct TemporaryEffectConfig {
    int duration = 0;  // Seconds for each unit used.
    std::vector<TemporaryEffect> effects;

    static void Describe(Fields<TemporaryEffectConfig>& fields);
};

// A temporary effect that is running, or queued behind another of its group.
struct TemporaryEffectState {
    std::string source;  // The consumable that started it.
    std::vector<TemporaryEffect> effects;
    DateTime startTime;
    int duration = 0;  // Seconds.

    DateTime EndTime() const;
    bool HasEffect(TemporaryEffectGroup group) const;

    static void Describe(Fields<TemporaryEffectState>& fields);
};

struct ConsumableConfig {
    std::string type;
    InventoryGroup group = InventoryGroup::Currency;
    std::optional<InstantEffectConfig> instantEffect;
    std::optional<TemporaryEffectConfig> temporaryEffect;

    bool IsUsable() const { return instantEffect || temporaryEffect; }
    bool IsItemForAnalytics() const;

    static void Describe(Fields<ConsumableConfig>& fields);
};

}  // namespace quillby
