#pragma once

#include "shared/config/economy/economy_configuration.h"
#include "shared/config/economy/inventory.h"

namespace quillby::rules {

// The inventory of a level played without a player: it can pay for anything, and buys nothing.
class DummyMetaGameInventory : public IMetaGameInventory {
public:
    void GainConsumables(const std::string&, std::int64_t, ConsumableGainType) final {}
    void LoseConsumables(const std::string&, std::int64_t) final {}
    std::int64_t GetConsumables(const std::string&) final { return PLENTY; }
    bool CanPay(const std::string&, std::int64_t) final { return true; }
    bool CanPay(const ConsumableBalance&) final { return true; }
    bool CanPay(std::span<const ConsumableBalance>) final { return true; }
    std::optional<ItemBundle> PurchaseSoftIAP(const std::string&) override { return std::nullopt; }
    void ActivateConsumables() final {}

private:
    static constexpr std::int64_t PLENTY = 10'000'000;
};

// Also grants every purchase, so that a replay gets the moves that the player bought.
class LevelAnalyzerMetaGameInventory final : public DummyMetaGameInventory {
public:
    explicit LevelAnalyzerMetaGameInventory(const EconomyConfiguration& economyConfig)
        : m_economyConfig(economyConfig) {}

    std::optional<ItemBundle> PurchaseSoftIAP(const std::string& id) override;

private:
    const EconomyConfiguration& m_economyConfig;
};

}  // namespace quillby::rules
