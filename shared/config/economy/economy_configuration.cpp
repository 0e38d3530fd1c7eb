/*
 * Looks up products, consumables and gift tables in the economy settings and tells when an
 * experiment's rewards are over. The lookups hand out pointers or references into the
 * configuration itself, not copies, so a result must not be kept after the configuration is
 * changed or destroyed. Pointer lookups give null when nothing matches, while the gift table
 * lookup falls back to the default table.
 */
#include "shared/config/economy/economy_configuration.h"

#include "shared/config/lookup.h"

namespace quillby {

EconomyConfiguration::EconomyConfiguration() = default;
EconomyConfiguration::EconomyConfiguration(const EconomyConfiguration& other) = default;
EconomyConfiguration::EconomyConfiguration(EconomyConfiguration&& other) noexcept = default;
EconomyConfiguration& EconomyConfiguration::operator=(const EconomyConfiguration& other) = default;
EconomyConfiguration& EconomyConfiguration::operator=(EconomyConfiguration&& other) noexcept = default;
EconomyConfiguration::~EconomyConfiguration() = default;

void ClientUpdateNotice::Describe(Fields<ClientUpdateNotice>& fields) {
    FIELD(titleKey);
    FIELD(messageKey);
    FIELD(rewards);
}

void FacebookLikeConfiguration::Describe(Fields<FacebookLikeConfiguration>& fields) {
    FIELD(enabled);
    FIELD(firstLevel);
    FIELD(levelCooldown);
    FIELD(maxTimes);
    FIELD(appUrl);
    FIELD(pageId);
    FIELD(rewards);
}

void ExperimentRewards::Describe(Fields<ExperimentRewards>& fields) {
    FIELD(endSagaLevel);
    FIELD(endChapter);
    FIELD(consumables);
}

void EconomyConfiguration::IAPItemConfig::Describe(Fields<IAPItemConfig>& fields) {
    FIELD(iapsForBillingValidation);
    FIELD(inventoryPackages);
}

void EconomyConfiguration::InitialState::Describe(Fields<InitialState>& fields) {
    FIELD(xpLevel);
    FIELD(level);
    FIELD(inventory);
}

void EconomyConfiguration::Describe(Fields<EconomyConfiguration>& fields) {
    // LevelRewardTable is a base, so its fields are not among those listed below.
    fields.Base<LevelRewardTable>();
    FIELD(consumables);
    FIELD(move);
    FIELD(levelEntryFee);
    FIELD(moveRefill);
    FIELD(extraMoveRefills);
    FIELD(moveRefillFromAd);
    FIELD(energyRefill);
    FIELD(energyRegenSeconds);
    FIELD(energyRegenAmount);
    FIELD(progressionRewardBoxes);
    FIELD(gameplayRewardConfigs);
    FIELD(metaCollectibleSpawnConfigs);
    FIELD(iapItemConfig);
    FIELD(initialState);
    FIELD(questRewards);
    FIELD(giftBoxRewards);
    FIELD(giftBoxRewardsCategories);
    FIELD(levelCompleteBoosters);
    FIELD(secrets);
    FIELD(zudezIzadConfig);
    FIELD(dailyLoginBonusConfig);
    FIELD(longTermLoginBonusConfig);
    FIELD(welcomeBackGiftConfig);
    FIELD(facebookLikeConfig);
    FIELD(activeExperimentRewards);
    FIELD(experimentsToClear);
    FIELD(clientUpdateNotice);
}

// A limit of zero or less is switched off, and passing either active limit is enough. The end
// itself still counts as running: with endSagaLevel 50, level 50 gives false and level 51 gives
// true. With both limits off the rewards never end.
bool ExperimentRewards::HasEnded(int chapterNumber, int levelNumber) const {
    return (endSagaLevel > 0 && endSagaLevel < levelNumber) || (endChapter > 0 && endChapter < chapterNumber);
}

const ConsumableConfig* EconomyConfiguration::FindConsumable(std::string_view type) const {
    return FindBy(consumables, &ConsumableConfig::type, type);
}

// The fixed ids are tried first, then the extra refills, then the inventory packages, so an id
// found in both lists resolves to the refill. The counter matters only for the MoveRefill id.
const SoftIAP* EconomyConfiguration::GetSoftIAP(std::string_view id, int purchaseCounter) const {
    // Takes the optional by reference because the result points inside it; a copy would be gone on
    // return.
    const auto ifPresent = [](const std::optional<SoftIAP>& product) { return product ? &*product : nullptr; };
    if (id == SoftIAPType::MoveRefill) {
        // The first purchase uses moveRefill, so the extra refills start at counter 1. With two
        // extras, counters 0, 1, 2 and 5 give moveRefill, the first extra, the second and the
        // second again. Without extras, moveRefill serves every purchase.
        const bool isLaterRefill = purchaseCounter >= 1 && !extraMoveRefills.empty();
        return isLaterRefill ? NearestElement(extraMoveRefills, purchaseCounter - 1) : ifPresent(moveRefill);
    }
    if (id == SoftIAPType::MoveRefillFromAd) return ifPresent(moveRefillFromAd);
    if (id == SoftIAPType::EnergyRefill) return ifPresent(energyRefill);
    // An extra refill can also be asked for by its own id, whatever the counter is.
    if (const SoftIAP* refill = FindBy(extraMoveRefills, &SoftIAP::id, id)) return refill;
    return FindBy(iapItemConfig.inventoryPackages, &SoftIAP::id, id);
}

const GiftBoxRewards& EconomyConfiguration::FindGiftBoxRewards(std::string_view categoryId) const {
    const auto* category = FindBy(giftBoxRewardsCategories, &GiftBoxRewardsCategory::id, categoryId);
    // A category that exists but has an empty table is still returned as it is; only an unknown id
    // gets the default.
    return category ? category->rewards : giftBoxRewards;
}

}  // namespace quillby
