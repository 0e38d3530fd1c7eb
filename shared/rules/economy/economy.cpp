/*
 * Keeps the moves of a level, sells products and hands out configured rewards. Moves are a balance
 * inside the level, while other types are paid from the inventory; the type of a price or an item
 * decides which path it takes. Init registers for treasure and booster events, which lead through
 * OnEvent to rewards and coins. Dispose has to undo that registration, with the same list, before
 * the object goes away.
 */
#include "shared/rules/economy/economy.h"

#include <algorithm>
#include <array>

#include "shared/board/boosters/booster_component.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/board/lists.h"
#include "shared/config/economy/inventory.h"
#include "shared/rules/economy/consumable_action_handler.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr std::array OBSERVED_EVENTS = {EventType::TreasureCollected, EventType::BoosterTriggered};
constexpr int PERCENT = 100;
constexpr std::int64_t SCORE_REWARD_STEP = 100;

// Null when the draw passes every entry.
const LevelCompleteBooster* DrawByPercentage(std::span<const LevelCompleteBooster> entries, GameRandom& random) {
    // With entries of 50 and 30, a draw of 60 fails the first, drops to 10 and takes the second. A
    // draw of 85 is still 5 after both, and the result is null.
    int draw = random.Range(0, PERCENT);
    for (const LevelCompleteBooster& entry : entries) {
        if (draw < entry.percentage) return &entry;
        draw -= std::max(entry.percentage, 0);
    }
    return nullptr;
}

}  // namespace

Economy::Economy(Gamelogic& gamelogic, IMetaGameInventory& inventory, const EconomyConfiguration& config,
                 const IHardIAPFinder* hardIapFinder)
    : m_gamelogic(gamelogic),
      m_inventory(inventory),
      m_config(config),
      m_hardIapFinder(hardIapFinder),
      m_moves(gamelogic, ConsumableType::Moves) {}

void Economy::Init() {
    m_gamelogic.EventManager().RegisterEventCallbacks(OBSERVED_EVENTS, this);
}

void Economy::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(OBSERVED_EVENTS, this);
}

void Economy::Hash(FNVHash32& hashFunc) const {
    hashFunc.InputLong(m_moves.Amount());
}

// The second branch stands for BoosterTriggered, the only other event observed. Another entry in
// OBSERVED_EVENTS would need a branch of its own, or its argument would be read as a
// BoosterComponent.
void Economy::OnEvent(const Event& ev) {
    if (ev.Type() == EventType::TreasureCollected) {
        const auto* treasure = ev.Get<TreasureCollectedEventArgs>();
        GiveGameplayReward(treasure->source, treasure->sourceObjectId);
    } else if (m_gamelogic.IsRunningLevelComplete()) {
        GiveLevelCompleteBoosterCoins(*ev.Get<BoosterComponent>());
    }
}

std::int64_t Economy::GetConsumableAmount(const std::string& type) const {
    return type == m_moves.Type() ? m_moves.Amount() : m_inventory.GetConsumables(type);
}

void Economy::RefillMoves() {
    // Clearing first makes the balance exactly the level's turns, whatever was left. With 3 moves
    // left and 20 turns, listeners hear 3 consumed and then 20 gained.
    m_moves.Clear();
    m_moves.Gain(m_gamelogic.LevelConfiguration().turns);
}

void Economy::ConsumeMove() {
    m_moves.Consume(1);
}

const ConsumableBalance& Economy::GetPrice(PriceType type) const {
    DebugUtil::AssertTrue(type == PriceType::Move, "Price not found: {}", type);
    return m_config.move;
}

bool Economy::CanConsume(const ConsumableBalance& price) const {
    return price.type == m_moves.Type() ? m_moves.Amount() >= price.amount
                                        : m_inventory.CanPay(price.type, price.amount);
}

bool Economy::TryConsume(const ConsumableBalance& price) {
    if (price.type == m_moves.Type()) return m_moves.Consume(price.amount);
    if (!m_inventory.CanPay(price.type, price.amount)) return false;
    m_inventory.LoseConsumables(price.type, price.amount);
    return true;
}

const SoftIAP* Economy::GetSoftIAP(const std::string& id, int counter) const {
    return m_config.GetSoftIAP(id, counter);
}

bool Economy::CanPurchaseSoftIAP(const std::string& id) const {
    const SoftIAP* product = GetSoftIAP(id);
    return product && CanConsume(product->price);
}

bool Economy::TryPurchaseSoftIAP(const std::string& id) {
    const SoftIAP* product = GetSoftIAP(id);
    // The inventory decides whether the purchase goes through; a refusal returns before the level
    // has changed.
    const std::optional<ItemBundle> bundle = m_inventory.PurchaseSoftIAP(id);
    if (!bundle) return false;
    DebugUtil::AssertTrue(product != nullptr, "Soft IAP missing: {}", id);

    GameEventManager& events = m_gamelogic.EventManager();
    if (SoftIAPType::IsMoveRefill(id))
        events.FireWithParameter(EventType::MoveRefillPurchased, ++m_numMoveRefillPurchases);
    // Items are gained before SoftIAPPurchased fires, so its listeners see the new balances.
    for (const ConsumableBalance& item : bundle->consumables) GainItem(item.type, item.amount);
    events.FireWithParameter(EventType::SoftIAPPurchased, product);

    m_gamelogic.GridActionHandler().SoftIAPPurchased(id, *product);
    m_gamelogic.GridControl().SpawnRewardBoosters(product->coreTileSpawns);
    m_gamelogic.GridActionHandler().EndAction();
    return true;
}

// Fires the event alone: no price is taken and no item is gained. An unknown id does nothing.
void Economy::OnSoftIAPPurchased(const std::string& id) {
    if (const SoftIAP* product = GetSoftIAP(id)) {
        m_gamelogic.EventManager().FireWithParameter(EventType::SoftIAPPurchased, product);
    }
}

void Economy::OnHardIAPPurchased(const std::string& id) {
    const HardIAP* product = m_hardIapFinder ? m_hardIapFinder->GetHardIAP(id) : nullptr;
    if (!product) return;
    for (const ConsumableBalance& item : product->items) {
        // Only moves are granted here. Other items of the product are passed over, yet the event
        // below still fires.
        if (item.type == m_moves.Type()) m_moves.Gain(item.amount);
    }
    m_gamelogic.EventManager().FireWithParameter(EventType::HardIAPPurchased, product);
}

void Economy::GainItem(const std::string& type, std::int64_t amount) {
    if (type == m_moves.Type()) {
        m_moves.Gain(amount);
    } else {
        // The level keeps no balance for other types, so the gain is reported as the total as
        // well.
        m_gamelogic.ConsumableActionHandler().Gained(type, amount, amount);
    }
}

const GameplayReward& Economy::PickGameplayReward(GameplayRewardSource source) {
    const auto config = std::ranges::find(m_config.gameplayRewardConfigs, source, &GameplayRewardConfig::source);
    const GameplayReward* reward = nullptr;
    if (config != m_config.gameplayRewardConfigs.end()) {
        reward = PickWeighted(config->gameplayRewards, m_gamelogic.Random(), &GameplayReward::probability);
    }
    DebugUtil::AssertTrue(reward != nullptr, "Random gameplay reward not found");
    return *reward;
}

void Economy::GiveGameplayReward(GameplayRewardSource source, int sourceObjectId) {
    const GameplayReward& reward = PickGameplayReward(source);
    // Both draws use the level's generator, the reward first and the amount second. Swapping them
    // would change the outcome for the same seed.
    std::int64_t amount = reward.RandomizeAmount(m_gamelogic.Random());
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    if (reward.IsConsumable()) {
        GainItem(reward.type, amount);
        handler.TreasureCollected(reward.type, amount);
        handler.EndAction();
    } else if (reward.IsGameplay()) {
        // A score reward is cut to whole hundreds: 1250 becomes 1200, and anything from 0 to 99
        // becomes 0.
        if (reward.gameplayType == GameplayRewardType::Score) amount -= amount % SCORE_REWARD_STEP;
        const GameplayRewardCollectedEventArgs collected{reward, amount, sourceObjectId};
        m_gamelogic.EventManager().FireWithParameter(EventType::GameplayRewardCollected, &collected);
        handler.GameplayRewardCollected(reward.gameplayType, reward.tileType, amount, m_gamelogic.GetScore());
        handler.EndAction();
    }
}

void Economy::GiveLevelCompleteBoosterCoins(const BoosterComponent& booster) {
    for (const LevelCompleteBooster& entry : m_config.levelCompleteBoosters) {
        if (entry.type == booster.ParentTileType()) GainItem(ConsumableType::Coins, entry.coins);
    }
}

std::vector<LevelCompleteBooster> Economy::RandomizeLevelCompleteBoosters(const EconomyConfiguration& economyConfig,
                                                                          int boosterCount, int randomSeed) {
    const std::vector<LevelCompleteBooster>& entries = economyConfig.levelCompleteBoosters;
    std::vector<LevelCompleteBooster> boosters;
    for (const LevelCompleteBooster& entry : entries) {
        // Whole shares are handed out first. Five boosters at 50, 30 and 20 percent give 2, 1 and
        // 1, which leaves one to draw. The product is widened to 64 bits so that it can't
        // overflow.
        const std::int64_t guaranteed = std::int64_t{boosterCount} * entry.percentage / PERCENT;
        if (guaranteed > 0) boosters.insert(boosters.end(), guaranteed, entry);
    }

    // A separate generator makes the list depend on the arguments alone and leaves the level's own
    // draws untouched.
    GameRandom random(randomSeed);
    const bool canDraw = std::ranges::any_of(entries, [](const auto& entry) { return entry.percentage > 0; });
    // A null draw is simply repeated, so without a positive percentage this loop would never end.
    while (canDraw && Count(boosters) < boosterCount) {
        if (const LevelCompleteBooster* drawn = DrawByPercentage(entries, random)) boosters.push_back(*drawn);
    }
    // Without the shuffle, the guaranteed boosters would come first, in the order of the
    // configuration.
    Shuffle(boosters, random);
    return boosters;
}

}  // namespace quillby::rules
