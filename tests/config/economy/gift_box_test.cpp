#include "shared/config/economy/gift_box.h"

#include <gmock/gmock.h>

#include "shared/config/master_configuration.h"

namespace quillby {
namespace {

// A gift that holds a booster which the player has not unlocked is left out of both the sum and the walk, whether
// the booster unlocks under its own name or, being timed, under the name of the booster that it supplies.
TEST(GiftBoxRewards, LeavesOutGiftsOfLockedBoosters) {
    MasterConfiguration master;
    master.economyConfig.consumables = FromJson<std::vector<ConsumableConfig>>(R"([
        {"type": "Rocket", "group": "Booster"},
        {"type": "BombTimer", "group": "Booster", "temporaryEffect": {"effects": [{"group": "BombRegeneration"}]}},
        {"type": "Coins"}])");
    master.clientConfig.featureUnlockLevels = FromJson<std::vector<FeatureUnlockLevel>>(
        R"([{"id": "Rocket", "saga": 5}, {"id": "BST_Bomb", "saga": 8}, {"id": "Coins", "saga": 99}])");
    const auto table = FromJson<GiftBoxRewards>(R"({"rewards": [
        {"weight": 10, "rewards": [{"type": "Coins", "amount": 5}, {"type": "Rocket", "amount": 1}]},
        {"weight": 5, "rewards": [{"type": "Coins", "amount": 50}]},
        {"weight": 3, "rewards": [{"type": "BombTimer", "amount": 1}]}]})");
    const auto gifts = [&](int sagaProgress) {
        std::vector<int> chosen;
        for (int index = -1; index <= table.GetSumOfWeights(sagaProgress, master); ++index) {
            const GiftBoxReward* gift = table.GetRewardFromWeightedIndex(index, sagaProgress, master);
            chosen.push_back(gift ? static_cast<int>(gift - table.rewards.data()) : -1);
        }
        return chosen;
    };
    using testing::ElementsAre;
    EXPECT_THAT(gifts(4), ElementsAre(-1, 1, 1, 1, 1, 1, -1));
    EXPECT_THAT(gifts(5), ElementsAre(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, -1));
    EXPECT_EQ(table.GetSumOfWeights(8, master), 18);
}

}  // namespace
}  // namespace quillby
