/*
 * Declares the one object through which features report events, along with the enumerations and
 * small records that their facts are made of. The public methods take typed values, and their
 * definitions turn these into named arguments for Log. Most of those defined beside the economy
 * and application events go through the private Report, which adds the player's state and guards
 * against exceptions. Reports that depend on the meta-game are held back by a routine that runs on
 * this object. The static helpers translate game types into the terms used in events.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/backend/accounts/apple_sign_in_manager.h"
#include "game/backend/sdk/vantor/ads.h"
#include "game/backend/sdk/vantor/billing.h"
#include "game/backend/sdk/vantor/consents.h"
#include "game/common/level_leaving_interrupt_reason.h"
#include "game/prelude.h"
#include "game/services/analytics/args.h"
#include "game/services/analytics/vocabulary.h"
#include "game/services/shop_open_source.h"
#include "shared/config/client/tutorial.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::rules {
class Gamelogic;
}

namespace quillby::game {

// Named without their definitions, which is enough because this header uses them by reference
// alone. Code that reads their members must include the full types.
class IAnalyticsLevel;
struct AnalyticsData;
struct EnterLevelResponse;

// Where every feature reports what the player did. Each method sends one event, nearly always with the player's state
// beside its own facts. A failure to report is logged and never reaches the caller.
class Analytics : public SingletonBehaviour<Analytics> {
public:
    Analytics();
    ~Analytics() override;

    using CurrencyUseTarget = game::CurrencyUseTarget;
    using CurrencyGainAction = game::CurrencyGainAction;
    using CurrencyGainSource = game::CurrencyGainSource;
    using LoginEntryPoint = game::LoginEntryPoint;
    using ShopOpenSource = game::ShopOpenSource;
    using Args = AnalyticsArgs;
    using Detail = std::optional<std::string>;  // None is left out of the event.

    // None is where ClientLevelInfo starts, so a screen that was not set stays distinct from the
    // real ones.
    NESTED_ENUMERATION(LevelEntryScreen, None, Splash, MapLocation, LevelFailedRetry, LevelExitRetry);
    NESTED_ENUMERATION(LevelExitScreen, None, LevelCompleted, LevelFailedRetry, LevelFailedToMap, LevelExitRetry,
                       LevelExitToMap, LevelCompletedRematch);
    NESTED_ENUMERATION(CutsceneStep, Started, Skipped, Finished);
    NESTED_ENUMERATION(GDPREvent, TosShown, TosAccepted, TosUrlOpened);
    NESTED_ENUMERATION(AppRatingResponse, Yes, Later, Never);
    NESTED_ENUMERATION(OfferEntryPoint, OfferButton, Trigger);
    // Goes out with currencies alone; a consumable reported as an item sends its CurrencyUseTarget
    // as the action instead.
    NESTED_ENUMERATION(CurrencyUseAction, None, Purchase, LevelEntry, Activation, Claim);
    NESTED_ENUMERATION(LoadingTimeStep, EngineStart, PlayerLogin, SagaLoad, Resume, TosAndErasure, Assets);
    NESTED_ENUMERATION(ErrorType, SessionStartNetworkDisconnected);
    NESTED_ENUMERATION(LevelStartPopupOrigin, Quest, CasePopup, CasePopupTooltip, CollectionDrawerTooltip, PlayButton);
    NESTED_ENUMERATION(CaseStepType, QuestCompleted, ItemCollected, CollectionCompleted, PhaseCompleted);
    NESTED_ENUMERATION(FacebookLikeAction, OpenedAutomatically, OpenedManually, Liked, Closed);

    // Times are seconds of the engine's clock, and 0 until set.
    struct LevelStartInfo {
        float levelLoadStartTime = 0;
        float levelLoadEndTime = 0;
        float networkCallStartTime = 0;
        float networkCallEndTime = 0;
    };

    // Filled in by the caller before LevelEnded. Zero in a field can mean that it was not set, so
    // it should not be read as a measurement.
    struct ClientLevelInfo {
        float levelStartTime = 0;
        float levelEndTime = 0;
        LevelEntryScreen entryScreen = LevelEntryScreen::None;
        LevelExitScreen exitScreen = LevelExitScreen::None;
        float avgFps = 0;
        float medianFps = 0;
        float maxFps = 0;
        float minFps = 0;
    };

    // A row of the file by which an automated run checks that every level's start has its summary.
    struct LevelSummaryValidationStep {
        NESTED_ENUMERATION(Type, Start, End);

        static void Describe(Fields<LevelSummaryValidationStep>& fields);

        // A default row describes an uncompleted start with all numbers at 0.
        Type type = Type::Start;
        bool isCompleted = false;
        int level = 0;
        int levelMax = 0;
        int attempt = 0;
    };

    // Must run before progress or a Facebook login can lead to milestone events, as it registers
    // the handlers for both. It also clears the log files.
    void Initialize();
    // The base of what Report sends: it takes these arguments first and then lets the event add
    // its own.
    static Args CreatePlayerStateArgs();
    // Sends just what it is given. It neither adds the player's state nor catches exceptions, so a
    // caller that needs either goes through Report or Attempt.
    static void Log(const std::string& eventName, const Args& args);
    // A post-install event, which has no parameters.
    static void Log(const std::string& eventName);

    // Returns the analytics alias, the id when the alias is empty, or "[missing]" for a type
    // without content data, so the result is always printable.
    static std::string GetConsumableName(const std::string& type);
    // Groups other than energy, boosters and power-ups give None.
    static CurrencyUseTarget GetCurrencyUseTargetFromInventoryGroup(InventoryGroup group);
    static ShopOpenSource LevelLeavingInterruptReasonToShopOpenSource(LevelLeavingInterruptReason reason);
    // Throws for a source that has none.
    static CurrencyGainSource ItemBundleSourceToCurrencyGainSource(ItemBundle::SourceType sourceType);

    // Levels

    void LevelStarted(const rules::Gamelogic& gamelogic, const EnterLevelResponse& entryResponse,
                      const LevelStartInfo& levelStartInfo);
    void LevelEnded(const rules::Gamelogic& gamelogic, const EnterLevelResponse& entryResponse,
                    const ClientLevelInfo& clientLevelInfo);
    void LevelStartPopupOpened(bool isAutomated, LevelStartPopupOrigin origin);
    void LevelStartPopupClosed();
    void HintsToggled();

    // Tutorials

    void LogFTUEStep(FTUEStep step, bool logAlways = false);
    void LogLevelFTUEStep(FTUEStep step, const IAnalyticsLevel& levelFlow);
    void TutorialStarted(const std::string& tutorialId, int tutorialVersion, int funnelIndex, bool isOptional);
    void TutorialSkipped(const std::string& tutorialId, int tutorialVersion, int funnelIndex, bool isOptional);
    void TutorialExtraClicks(const std::string& tutorialId, int tutorialVersion, int funnelIndex, bool isOptional,
                             int percentage);

    // Economy

    void CurrencyUsed(const std::string& type, int64_t amountSpentFree, int64_t amountSpentPaid,
                      CurrencyUseAction action, CurrencyUseTarget target, int64_t amountGained = 0,
                      const Detail& detail = {}, std::optional<ShopOpenSource> shopOpenSource = {});
    // Splits into items and currencies as CurrencyUsed does. An item's event leaves out the gain
    // action and reports the source in its place.
    void CurrencyGained(const std::string& type, int64_t amountGainedFree, int64_t amountGainedPaid,
                        CurrencyGainAction action, CurrencyGainSource source, const Detail& detail = {});
    // Without details the purchase is still reported, at a price of 0. Each report raises the
    // player's purchase count by one.
    void IAPPurchased(const Vantor::Billing::Product& product,
                      const std::optional<Vantor::Billing::PurchaseDetails>& details, const std::string& purchaseId);
    // Sends the purchase count as it stands and does not raise it, since a failed purchase is
    // none.
    void IAPPurchaseFailed(const Vantor::Billing::PurchaseInfo& info, const std::string& error);
    void ShopOpened(ShopOpenSource source, const Detail& detail = {});
    void OutOfCoins(ShopOpenSource source, const Detail& detail = {});
    void OutOfStars(const Detail& detail = {});
    void OfferShown(const std::string& offerId, OfferEntryPoint entryPoint);
    // Meant for both ends of a video: with finished false it reports the start and ignores result
    // and time, with true it reports the completion and sends them.
    void VideoAdShown(const std::string& uniqueId, const std::string& placement, bool finished,
                      Vantor::Ads::RewardResult result, float time);
    void SurveyShown(const std::string& id);
    void LevelUp();

    // Story

    void QuestCompleted(int questId);
    void CaseTransition(CutsceneStep step);
    void CaseProgressed(CaseStepType type, const Detail& detail);
    void CaseItemTooltipShown(int itemId);
    void CasePopupOpened(bool isAutomated);
    void CasePopupClosed(bool isAutomated);
    void SecretsIntroShown();
    void SecretTileRevealed(int secretNumber, const std::string& secretName, int tileCount, int64_t requiredTokens);
    void SecretRevealed(int secretNumber, const std::string& secretName);

    // The application, accounts and consents

    // Held until the inventory is ready.
    void LoadingTime(LoadingTimeStep step, float startTime, float endTime);
    // These three are held until there is a meta-game.
    void Error(ErrorType type);
    void FacebookLogin(LoginEntryPoint entryPoint, FacebookLoginResult result);
    void AppleLogin(LoginEntryPoint entryPoint, AppleSignInManager::Result result);
    // Unlike the two logins above, it is sent at once and does not wait for the meta-game.
    void FacebookLike(FacebookLikeAction action);
    void AppRate(AppRatingResponse response, int shownTimes);
    // Takes bytes, but the event carries whole units of 1024 bytes, rounded down.
    void AssetDownload(int64_t sizeBytes);
    // The entries are added after the player's state, under the keys that the caller chose.
    void LogAudioSession(const Args::Entries& eventParams);
    // These three say nothing of the player.
    void GDPRShown(const std::string& popupVersion);
    void GDPRClosed(Vantor::Consents::Answer answer, bool fromOptions, bool optionsViewed, bool privacyViewed);
    // Without a locale the event goes out with no such argument.
    void GDPR(GDPREvent gdprEvent, const Detail& locale = {});

    // Milestones

    void LogSingular(const std::string& eventName);
    void LogSingularWith48H(const std::string& eventName);
    // Counts from the first start kept in the player's local data, with the limit included.
    static bool IsWithingHoursFromStart(int hours);
    // Can be called repeatedly: it sends nothing before the hours have passed, and nothing once
    // the event is recorded as logged.
    void TryLogFirstGameStartTimeThresholdReached();
    void TryLogHardCurrencyThresholdReached(int64_t amount);
    void TryLogLevelItemConsumptionThresholdReached(int itemsUsed);

    // The files that a build with cheats keeps of what was reported

    static Path AnalyticsLogFile();
    static Path AnalyticsFunnelLogFile();
    static Path AnalyticsLevelSummaryValidationFile();
    static Path LevelInputsLogFile();
    static void ClearLogs();
    // Receives the plain text of each event that Log sends in a build with cheats.
    static void WriteToLog(std::string_view logText);
    static void LogFunnelStep(std::string_view step);
    static void LogLevelInputs(std::string_view inputs);
    static void LogLevelSummaryValidation(LevelSummaryValidationStep::Type type, bool isCompleted, int levelMax,
                                          int level, int attempt);
    static std::optional<std::string> GetLogBytes();
    static std::optional<std::string> GetFunnelLogBytes();
    static std::optional<std::string> GetLevelInputLogBytes();
    static std::optional<std::string> GetLevelSummaryValidationBytes();

private:
    using AddFacts = std::function<void(Args&)>;

    // Logs "Failed to " and `what` when `report` throws.
    static void Attempt(std::string_view what, const std::function<void()>& report);
    // The player's state and the event's own facts, sent under that guard.
    static void Report(const std::string& eventName, const AddFacts& addFacts = {}, std::string_view failureName = {});
    // Takes its arguments by value because they must outlive the call.
    void ReportOnceMetaGameExists(std::string eventName, AddFacts addFacts);
    static Steps CoWaitForMetaGame(Callback<> callback);
    // A reference into the player's data, not a copy, so writing through it changes the stored
    // counters.
    static AnalyticsData& Counters();
    void OnProgressIncreased();
    void OnFacebookLoggedIn() { LogSingular("FacebookLogin"); }
};

}  // namespace quillby::game
