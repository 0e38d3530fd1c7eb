#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "shared/config/economy/item_bundle.h"

namespace quillby {

struct HardIAP;

// The player's consumables as a running level sees them.
class IMetaGameInventory {
public:
    virtual ~IMetaGameInventory() = default;

    virtual void GainConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType) = 0;
    virtual void LoseConsumables(const std::string& type, int64_t amount) = 0;
    virtual int64_t GetConsumables(const std::string& type) = 0;
    virtual bool CanPay(const std::string& type, int64_t amount) = 0;
    virtual bool CanPay(const ConsumableBalance& price) = 0;
    virtual bool CanPay(std::span<const ConsumableBalance> price) = 0;
    // What was bought, or nothing when the player cannot pay.
    virtual std::optional<ItemBundle> PurchaseSoftIAP(const std::string& id) = 0;
    virtual void ActivateConsumables() = 0;
};

class IHardIAPFinder {
public:
    virtual ~IHardIAPFinder() = default;

    virtual const HardIAP* GetHardIAP(const std::string& id) const = 0;
};

}  // namespace quillby
