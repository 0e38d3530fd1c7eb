#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/config/economy/item_bundle.h"
#include "shared/config/economy/products.h"

namespace quillby::meta {

class MetaGame;
struct OfflineMetaGameState;

// The player's consumables: balances, prices, purchases and bundles. Every change goes to the server as an operation,
// except those of energy, which the device alone keeps along with its timer and the temporary effects.
class MetaGameInventory {
public:
    explicit MetaGameInventory(MetaGame& metaGame);

    // Brings energy and temporary effects up to the present.
    void Update();

    int64_t GetConsumables(const std::string& type);
    // Returns the new balance. For energy these three pass by the timer and the maximum.
    int64_t GainConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType);
    void LoseConsumables(const std::string& type, int64_t amount);
    void SetConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType);

    bool CanPay(const std::string& type, int64_t amount);
    bool CanPay(const ConsumableBalance& price) { return CanPay(price.type, price.amount); }
    bool CanPay(std::span<const ConsumableBalance> price);
    bool Pay(const std::string& type, int64_t amount);
    bool Pay(const ConsumableBalance& price) { return Pay(price.type, price.amount); }
    bool Pay(std::span<const ConsumableBalance> price);

    bool CanPurchaseSoftIAP(const std::string& id);
    // What was bought, or nothing when the player cannot pay. Throws for an unknown product.
    std::optional<ItemBundle> PurchaseSoftIAP(const std::string& id);
    // The packages that contain that consumable.
    std::vector<const SoftIAP*> GetConsumableInventoryIAPs(std::string_view type) const;
    // Uses up everything held that has an effect.
    void ActivateConsumables();

    std::optional<ItemBundle> GetBundle(std::string_view id) const;
    std::optional<ItemBundle> GetBundle(ItemBundle::SourceType source) const;
    std::vector<ItemBundle> GetBundles(ItemBundle::SourceType source) const;
    // Throws when no such bundle is waiting.
    ItemBundle ClaimBundle(std::string_view id);

    int64_t MaxEnergy() const;
    DateTime NextEnergyTime() const;
    // Regenerates what is due, and returns the balance.
    int64_t UpdateEnergy();
    // Takes nothing while an energy effect runs, or when the balance is short.
    void TakeEnergy(int64_t amount);
    // Up to the maximum.
    void GiveEnergy(int64_t amount, ConsumableGainType gainType);
    void RefillEnergy(ConsumableGainType gainType);

    // `value` as the effects of that group alter it.
    int ApplyTemporaryEffect(TemporaryEffectGroup group, int value) const;
    // When the last effect of the group ends; the start of 1970 without one.
    DateTime GetTemporaryEffectEndTime(TemporaryEffectGroup group) const;
    std::vector<TemporaryEffectState> FindTemporaryEffectStates(TemporaryEffectGroup group) const;

private:
    int EnergyInterval() const;
    int64_t Regenerate(int64_t energy);
    int64_t RegenerateUntil(int64_t energy, int intervalSeconds, DateTime limit);
    void StopEnergyTimer();

    void ActivateConsumableTemporaryEffect(const std::string& type, int64_t amount);
    DateTime GetTemporaryEffectStartTime(TemporaryEffectGroup group) const;
    void UpdateTemporaryEffects();

    MetaGame& m_metaGame;
    OfflineMetaGameState& m_state;
};

}  // namespace quillby::meta
