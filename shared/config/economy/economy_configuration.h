#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/gameplay_rewards.h"
#include "shared/config/economy/gift_box.h"
#include "shared/config/economy/login_rewards.h"
#include "shared/config/economy/products.h"
#include "shared/config/economy/progression_rewards.h"

namespace quillby {

// What a player is given, once, after updating the client.
struct ClientUpdateNotice {
    std::string titleKey;
    std::string messageKey;
    ConsumableBalances rewards;

    static void Describe(Fields<ClientUpdateNotice>& fields);
};

// The prompt to like the game's page on the social network.
struct FacebookLikeConfiguration {
    bool enabled = false;
    int firstLevel = 0;
    int levelCooldown = 0;
    int maxTimes = 0;
    std::string appUrl;
    std::string pageId;
    ConsumableBalances rewards;

    static void Describe(Fields<FacebookLikeConfiguration>& fields);
};

struct ExperimentRewards {
    int endSagaLevel = 0;
    int endChapter = 0;
    ConsumableBalances consumables;

    bool HasEnded(int chapterNumber, int levelNumber) const;

    static void Describe(Fields<ExperimentRewards>& fields);
};

// Everything that has a price or is a reward.
struct EconomyConfiguration : LevelRewardTable {
    struct IAPItemConfig {
        std::vector<HardIAP> iapsForBillingValidation;
        std::vector<SoftIAP> inventoryPackages;

        static void Describe(Fields<IAPItemConfig>& fields);
    };

    struct InitialState {
        int xpLevel = 1;
        int level = -1;
        ConsumableBalances inventory;

        static void Describe(Fields<InitialState>& fields);
    };

    std::vector<ConsumableConfig> consumables;
    ConsumableBalance move;  // What one move costs.
    ConsumableBalances levelEntryFee;
    std::optional<SoftIAP> moveRefill;
    std::vector<SoftIAP> extraMoveRefills;  // A level's later refills; the last one repeats.
    std::optional<SoftIAP> moveRefillFromAd;
    std::optional<SoftIAP> energyRefill;
    int energyRegenSeconds = 0;
    int64_t energyRegenAmount = 0;
    std::vector<ProgressionRewardBox> progressionRewardBoxes;
    std::vector<GameplayRewardConfig> gameplayRewardConfigs;
    std::vector<MetaCollectibleSpawnConfig> metaCollectibleSpawnConfigs;
    IAPItemConfig iapItemConfig;
    InitialState initialState;
    QuestRewards questRewards;
    GiftBoxRewards giftBoxRewards;
    std::vector<GiftBoxRewardsCategory> giftBoxRewardsCategories;
    std::vector<LevelCompleteBooster> levelCompleteBoosters;
    std::optional<SecretsRewards> secrets;
    ZudezIzadConfiguration zudezIzadConfig;
    DailyLoginBonusConfig dailyLoginBonusConfig;
    LongTermLoginBonusConfig longTermLoginBonusConfig;
    std::optional<WelcomeBackGiftConfiguration> welcomeBackGiftConfig;
    FacebookLikeConfiguration facebookLikeConfig;
    std::map<std::string, ExperimentRewards> activeExperimentRewards;
    std::vector<std::string> experimentsToClear;
    ClientUpdateNotice clientUpdateNotice;

    // Made, copied, moved and destroyed out of line, so that a file that holds the master configuration does not
    // compile those of every list in it.
    EconomyConfiguration();
    EconomyConfiguration(const EconomyConfiguration& other);
    EconomyConfiguration(EconomyConfiguration&& other) noexcept;
    EconomyConfiguration& operator=(const EconomyConfiguration& other);
    EconomyConfiguration& operator=(EconomyConfiguration&& other) noexcept;
    ~EconomyConfiguration();

    const ConsumableConfig* FindConsumable(std::string_view type) const;
    // `purchaseCounter` is the number of move refills already bought in this level.
    const SoftIAP* GetSoftIAP(std::string_view id, int purchaseCounter = 0) const;
    // The table of that category, else the default one.
    const GiftBoxRewards& FindGiftBoxRewards(std::string_view categoryId) const;

    static void Describe(Fields<EconomyConfiguration>& fields);
};

}  // namespace quillby
