/*
 * Lists the fields of the client configuration and of its smaller records for the record system,
 * and answers two lookups on a loaded configuration. Each struct has its own Describe, and the one
 * of ClientConfiguration ties them together by naming the members that hold them. The lookups only
 * read: one picks between two sets of move suggestion settings, the other finds a feature's unlock
 * level by its id.
 */
#include "shared/config/client/client_configuration.h"

#include "shared/config/lookup.h"

namespace quillby {

// The six defaulted functions handle a new member by themselves, but Describe does not: the member
// needs a FIELD line there too.
ClientConfiguration::ClientConfiguration() = default;
ClientConfiguration::ClientConfiguration(const ClientConfiguration& other) = default;
// Being noexcept lets a std::vector of configurations move its elements when it grows instead of
// copying them. Should a member's move throw all the same, the program ends through
// std::terminate.
ClientConfiguration::ClientConfiguration(ClientConfiguration&& other) noexcept = default;
ClientConfiguration& ClientConfiguration::operator=(const ClientConfiguration& other) = default;
ClientConfiguration& ClientConfiguration::operator=(ClientConfiguration&& other) noexcept = default;
ClientConfiguration::~ClientConfiguration() = default;

void MetaGameConfig::Describe(Fields<MetaGameConfig>& fields) {
    FIELD(variant);
}

void AdsConfig::Describe(Fields<AdsConfig>& fields) {
    FIELD(levelCompletedAdLevelRanges);
    FIELD(portfolioPromoUnlockLevel);
    FIELD(failedAdIsSameAsHidden);
    FIELD(gdprConsentDialog);
}

void AppRatingConfig::Describe(Fields<AppRatingConfig>& fields) {
    FIELD(triggerLevels);
}

void WinStreakConfig::Describe(Fields<WinStreakConfig>& fields) {
    FIELD(showBadgeInWorldScene);
}

void DeviceSafeAreaOverride::Describe(Fields<DeviceSafeAreaOverride>& fields) {
    FIELD(regex);
    FIELD(top);
    FIELD(bottom);
}

void FeatureUnlockLevel::Describe(Fields<FeatureUnlockLevel>& fields) {
    FIELD(id);
    FIELD(saga);
}

// maxChapter gates the switches through the tests in the struct, and the chapter it names still
// counts: with 3, chapter 3 passes and chapter 4 does not. The delays have no such test, so code
// that reads one has to check IsEnabled itself.
void FTUEv3::Describe(Fields<FTUEv3>& fields) {
    FIELD(maxChapter);
    FIELD(autoOpenLevelStart);
    FIELD(autoOpenLevelStartDelay);
    FIELD(showOneSubTaskAtATime);
    FIELD(autoCompleteClickQuests);
    FIELD(autoCompleteChoiceQuests);
    FIELD(useImprovedCasePopup);
    FIELD(casePopupAutoCloseDelay);
    FIELD(casePopupPhaseCompleteAutoCloseDelay);
    FIELD(alwaysShowCollectionInScene);
}

// The configuration holds this record as an optional, so an absent one differs from one left at
// its defaults, which has a popupTimer of 10 and showAdsOnlyForBasePrice on.
void OutOfMovesV2::Describe(Fields<OutOfMovesV2>& fields) {
    FIELD(hideLevelObjectives);
    FIELD(showLoseRewardsNotification);
    FIELD(popupTimer);
    FIELD(showPopupTimer);
    FIELD(useStreamlinedShopFlow);
    FIELD(triggerOffer);
    FIELD(offerId);
    FIELD(useIncrementalPricing);
    FIELD(showAdsOnlyForBasePrice);
}

// Of the nested records only shop and oomV2 can be absent and need a test before use; the others
// are there with their defaults.
void ClientConfiguration::Describe(Fields<ClientConfiguration>& fields) {
    FIELD(metaGame);
    FIELD(shop);
    FIELD(ads);
    FIELD(appRating);
    FIELD(winStreakConfig);
    FIELD(moveSuggestionsConfig);
    FIELD(moveSuggestionsConfigLegacy);
    FIELD(moveSuggestionsRotate);
    FIELD(pregameBoostersAppearInPlace);
    FIELD(streamlinedEventsUIFlow);
    FIELD(skipTypewriterInLevelTutorials);
    FIELD(loginAgainAfterMinutes);
    FIELD(legacyGameplay);
    FIELD(tapToActivate);
    FIELD(ftueTriggers);
    FIELD(ftueStepIndices);
    FIELD(levelsIncludedInFTUESteps);
    FIELD(questHintInitialDelay);
    FIELD(questHintRepeatDelay);
    FIELD(featureUnlockLevels);
    FIELD(isPlayerGroupB);
    FIELD(showFacebookLogin);
    FIELD(isZendeskEnabled);
    FIELD(isFirebaseEnabled);
    FIELD(levelTaggingEnabled);
    FIELD(giftBoxMinimumLevel);
    FIELD(vantorPurchaseTimeout);
    FIELD(secretsEnabled);
    FIELD(secretsLeaderboardAlwaysUnlocked);
    FIELD(secretsLeaderboardUnlockTokensCount);
    FIELD(dayCheckHourOffset);
    FIELD(incrementVantorRetryDelays);
    FIELD(chaptersToPreDownload);
    FIELD(core);
    FIELD(runtimeAnalysis);
    FIELD(showATT);
    FIELD(autoWinFtueLevels);
    FIELD(autoWinFtueLevelsCount);
    FIELD(isZudezIzadEnabled);
    FIELD(zudezIzadRewardsShownMinutes);
    FIELD(zudezIzadHideEventEndMinutes);
    FIELD(isDoubleTokenEnabled);
    FIELD(inLevelRetry);
    FIELD(ftueV3);
    FIELD(oomV2);
    FIELD(dialogSpeedMultiplier);
    FIELD(dialogTextSpeedMultiplier);
    FIELD(useDialogTextPreDelay);
    FIELD(mapTransitionThreshold);
    FIELD(showBoosterAdvicePopup);
    FIELD(boosterAdvicePopupCooldownInMins);
    FIELD(useSecretsEocLoop);
    FIELD(safeAreaOverrides);
    FIELD(combinedFTUETriggers);
}

// The reference points into this configuration, so it must not outlive it, and a later assignment
// to the configuration changes what it shows. The switch is off by default, which selects the
// legacy set.
const MoveSuggestionsConfig& ClientConfiguration::ActiveMoveSuggestionsConfig() const {
    return moveSuggestionsRotate ? moveSuggestionsConfig : moveSuggestionsConfigLegacy;
}

// An id that is not listed gives 0, just as an entry with saga 0 does, so the caller can't tell
// the two apart. With a single entry of id "a" and saga 12, "a" gives 12 and "b" gives 0.
int ClientConfiguration::GetFeatureUnlockLevel(std::string_view featureId) const {
    const FeatureUnlockLevel* entry = FindBy(featureUnlockLevels, &FeatureUnlockLevel::id, featureId);
    return entry ? entry->saga : 0;
}

}  // namespace quillby
