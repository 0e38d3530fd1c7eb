#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/config/economy/economy_configuration.h"
#include "shared/rules/economy/consumable.h"
#include "shared/rules/forward.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

ENUMERATION(PriceType, None = 0, Spin = 1, Move = 2);

// The level's cashier. It keeps the one balance that lives inside the level, the moves left, and charges everything
// else to the player's inventory. Rewards are only announced: crediting them is the client's business.
class Economy final : public IEventListener {
public:
    Economy(Gamelogic& gamelogic, IMetaGameInventory& inventory, const EconomyConfiguration& config,
            const IHardIAPFinder* hardIapFinder);
    void Init();
    void Dispose();

    const EconomyConfiguration& Config() const { return m_config; }
    void Hash(FNVHash32& hashFunc) const;
    void OnEvent(const Event& ev) override;

    // Balances.
    std::int64_t MovesLeft() const { return m_moves.Amount(); }
    std::int64_t GetConsumableAmount(const std::string& type) const;
    // Sets the moves to the level's budget.
    void RefillMoves();
    // Uses up one move if there is one, whatever a move costs.
    void ConsumeMove();

    // Prices.
    const ConsumableBalance& GetPrice(PriceType type) const;
    bool CanConsume(PriceType type) const { return CanConsume(GetPrice(type)); }
    bool TryConsume(PriceType type) { return TryConsume(GetPrice(type)); }
    bool CanConsume(const ConsumableBalance& price) const;
    bool TryConsume(const ConsumableBalance& price);

    // Products.
    const SoftIAP* GetSoftIAP(const std::string& id, int counter = 0) const;
    bool CanPurchaseSoftIAP(const std::string& id) const;
    bool TryPurchaseSoftIAP(const std::string& id);
    void OnSoftIAPPurchased(const std::string& id);
    void OnHardIAPPurchased(const std::string& id);
    int NumMoveRefillPurchases() const { return m_numMoveRefillPurchases; }

    // Rewards.
    void GiveGameplayReward(GameplayRewardSource source, int sourceObjectId);
    void GiveLevelCompleteBoosterCoins(const BoosterComponent& booster);
    // The boosters that so many unused moves become. Fewer, or none, when the configuration offers none to draw.
    static std::vector<LevelCompleteBooster> RandomizeLevelCompleteBoosters(const EconomyConfiguration& economyConfig,
                                                                            int boosterCount, int randomSeed);

private:
    const GameplayReward& PickGameplayReward(GameplayRewardSource source);
    void GainItem(const std::string& type, std::int64_t amount);

    Gamelogic& m_gamelogic;
    IMetaGameInventory& m_inventory;
    const EconomyConfiguration& m_config;
    const IHardIAPFinder* m_hardIapFinder;
    Consumable m_moves;
    int m_numMoveRefillPurchases = 0;
};

}  // namespace quillby::rules
