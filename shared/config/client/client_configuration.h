#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/client/move_suggestions_config.h"
#include "shared/config/client/shop_config.h"
#include "shared/config/client/tutorial.h"
#include "shared/config/core_configuration.h"

namespace quillby {

struct MetaGameConfig {
    NESTED_ENUMERATION(Variant, Quillby = 0, MarketingTest = 1, Improved = 2);

    Variant variant = Variant::Improved;

    static void Describe(Fields<MetaGameConfig>& fields);
};

struct AdsConfig {
    std::map<std::string, Range> levelCompletedAdLevelRanges;
    int portfolioPromoUnlockLevel = -1;
    bool failedAdIsSameAsHidden = true;
    bool gdprConsentDialog = false;

    static void Describe(Fields<AdsConfig>& fields);
};

struct AppRatingConfig {
    std::vector<int> triggerLevels;

    static void Describe(Fields<AppRatingConfig>& fields);
};

struct WinStreakConfig {
    bool showBadgeInWorldScene = false;

    static void Describe(Fields<WinStreakConfig>& fields);
};

struct DeviceSafeAreaOverride {
    std::string regex;  // Matched against the device's model.
    float top = 0;
    float bottom = 0;

    static void Describe(Fields<DeviceSafeAreaOverride>& fields);
};

struct FeatureUnlockLevel {
    std::string id;
    int saga = 0;

    static void Describe(Fields<FeatureUnlockLevel>& fields);
};

// Switches that smooth a new player's way through the first chapters. The tests take the player's chapter number.
struct FTUEv3 {
    int maxChapter = 0;
    bool autoOpenLevelStart = false;
    float autoOpenLevelStartDelay = 0;
    bool showOneSubTaskAtATime = false;
    bool autoCompleteClickQuests = false;
    bool autoCompleteChoiceQuests = false;
    bool useImprovedCasePopup = false;
    float casePopupAutoCloseDelay = 0;
    float casePopupPhaseCompleteAutoCloseDelay = 0;
    bool alwaysShowCollectionInScene = false;

    bool IsEnabled(int chapter) const { return maxChapter >= chapter; }
    bool ShouldAutoOpenLevelStart(int chapter) const { return IsEnabled(chapter) && autoOpenLevelStart; }
    bool ShouldShowOneSubTaskAtATime(int chapter) const { return IsEnabled(chapter) && showOneSubTaskAtATime; }
    bool ShouldAutoCompleteClickQuests(int chapter) const { return IsEnabled(chapter) && autoCompleteClickQuests; }
    bool ShouldAutoCompleteChoiceQuests(int chapter) const { return IsEnabled(chapter) && autoCompleteChoiceQuests; }
    bool ShouldUseImprovedCasePopup(int chapter) const { return IsEnabled(chapter) && useImprovedCasePopup; }
    bool ShouldAlwaysShowCollectionInScene(int chapter) const {
        return IsEnabled(chapter) && alwaysShowCollectionInScene;
    }

    static void Describe(Fields<FTUEv3>& fields);
};

struct OutOfMovesV2 {
    bool hideLevelObjectives = false;
    bool showLoseRewardsNotification = false;
    int popupTimer = 10;
    bool showPopupTimer = false;
    bool useStreamlinedShopFlow = false;
    bool triggerOffer = false;
    std::optional<std::string> offerId;  // Absent: any offer of the placement may trigger.
    bool useIncrementalPricing = false;  // Extra moves cost more with each purchase.
    bool showAdsOnlyForBasePrice = true;

    static void Describe(Fields<OutOfMovesV2>& fields);
};

// The switches and tuning values that the server sets for the client.
struct ClientConfiguration {
    MetaGameConfig metaGame;
    std::optional<ShopConfig> shop;
    AdsConfig ads;
    AppRatingConfig appRating;
    WinStreakConfig winStreakConfig;
    MoveSuggestionsConfig moveSuggestionsConfig;
    MoveSuggestionsConfig moveSuggestionsConfigLegacy;
    bool moveSuggestionsRotate = false;
    bool pregameBoostersAppearInPlace = false;
    bool streamlinedEventsUIFlow = false;
    bool skipTypewriterInLevelTutorials = false;
    int loginAgainAfterMinutes = 0;  // In the background; negative for never.
    bool legacyGameplay = false;
    bool tapToActivate = false;
    std::vector<FTUETrigger> ftueTriggers;  // Those that belong to no chapter.
    std::map<std::string, int> ftueStepIndices;
    int levelsIncludedInFTUESteps = 0;
    float questHintInitialDelay = 0;
    float questHintRepeatDelay = 0;
    std::vector<FeatureUnlockLevel> featureUnlockLevels;
    bool isPlayerGroupB = false;
    bool showFacebookLogin = false;
    bool isZendeskEnabled = false;
    bool isFirebaseEnabled = false;
    bool levelTaggingEnabled = true;
    int giftBoxMinimumLevel = 4;
    int vantorPurchaseTimeout = 10;  // Seconds.
    bool secretsEnabled = true;
    bool secretsLeaderboardAlwaysUnlocked = false;  // By tokens, rather than by the key quest.
    int secretsLeaderboardUnlockTokensCount = 100;
    int dayCheckHourOffset = 0;  // The hour, UTC, at which the player's day begins.
    bool incrementVantorRetryDelays = true;
    int chaptersToPreDownload = 0;
    CoreConfiguration core;
    RuntimeAnalysisParentConfiguration runtimeAnalysis;
    bool showATT = false;
    bool autoWinFtueLevels = false;
    int autoWinFtueLevelsCount = 0;
    bool isZudezIzadEnabled = false;
    int zudezIzadRewardsShownMinutes = 1440;
    int zudezIzadHideEventEndMinutes = 60;
    bool isDoubleTokenEnabled = false;
    bool inLevelRetry = false;
    FTUEv3 ftueV3;
    std::optional<OutOfMovesV2> oomV2;
    float dialogSpeedMultiplier = 1;
    float dialogTextSpeedMultiplier = 1;
    bool useDialogTextPreDelay = false;
    float mapTransitionThreshold = 0.1f;
    bool showBoosterAdvicePopup = false;
    int boosterAdvicePopupCooldownInMins = 10;
    bool useSecretsEocLoop = false;
    std::vector<DeviceSafeAreaOverride> safeAreaOverrides;
    std::vector<FTUETrigger> combinedFTUETriggers;  // `ftueTriggers` and the chapters', filled in by the merge.

    // Made, copied, moved and destroyed out of line, so that a file that holds the master configuration does not
    // compile those of every list in it.
    ClientConfiguration();
    ClientConfiguration(const ClientConfiguration& other);
    ClientConfiguration(ClientConfiguration&& other) noexcept;
    ClientConfiguration& operator=(const ClientConfiguration& other);
    ClientConfiguration& operator=(ClientConfiguration&& other) noexcept;
    ~ClientConfiguration();

    const MoveSuggestionsConfig& ActiveMoveSuggestionsConfig() const;
    // The saga level at which a feature opens; 0 for one that is open from the start.
    int GetFeatureUnlockLevel(std::string_view featureId) const;

    static void Describe(Fields<ClientConfiguration>& fields);
};

}  // namespace quillby
