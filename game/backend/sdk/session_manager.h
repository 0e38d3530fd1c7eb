#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device.h"
#include "game/backend/account_type.h"
#include "game/backend/sdk/session_result.h"
#include "game/backend/sdk/vantor/assets.h"
#include "game/backend/sdk/vantor/billing.h"
#include "game/backend/sdk/vantor/consents.h"
#include "game/backend/sdk/vantor/identity.h"
#include "game/prelude.h"

namespace quillby::game {

struct AppleUserInfo;
struct SessionRollbackData;

namespace Vantor {
class Ads;
class Analytics;
class AppConfiguration;
class ErasureDialog;
class GameLogs;
class Session;
class TosDialog;
class TrackingAuthorization;
}  // namespace Vantor

// The SDK step that was started last, and how it stands; the network-error popup shows both to help support.
ENUMERATION(VantorState, None, Register, RestorePlayer, RestoreSession, LoginFacebook, ConnectFacebook, ConnectApple,
            Ads, Payments);
ENUMERATION(VantorErrorStatus, None, Running, Success, Error);
ENUMERATION(BillingStatus, None, Failed, Initialized, Initializing);

// The one owner of the services SDK. It gets the game a player, links accounts to them, asks for their consents, and
// delivers the SDK's callbacks from its update. Changing players replaces every service, so ask for one each time.
class SessionManager : public SingletonBehaviour<SessionManager> {
public:
    NESTED_ENUMERATION(UserLoginStatus, Unknown, SameUser, NewUser, SwitchedUser, UpgradedUser);
    using Result = SessionResult;
    NESTED_ENUMERATION(YesNoResult, Yes, No, NetworkError);
    using RollbackData = SessionRollbackData;
    using PurchaseStatus = Vantor::Billing::PurchaseInfo::PurchaseStatus;
    using Consent = Vantor::Consents::Consent;

    static constexpr std::string_view PERSONALIZED_OFFER_ID = "gdpr.personalised-offers";
    static constexpr std::string_view SELL_PERSONAL_INFO_ID = "sell-personal-info";
    static constexpr std::string_view PERSONALIZED_ADS_ID = "personalised-ads-and-ua";
    static constexpr std::string_view FIREBASE_CONSENT_ID = "vendor-firebase";

    SessionManager();
    ~SessionManager() override;

    // In place of `SingletonBehaviour`'s, and the same, but made once, in this class's file, not in every caller.
    static Ref<SessionManager> Instance();

    // Identity

    void RegisterPlayer(Callback<Result> callback);
    void RestorePlayer(std::string refreshToken, Callback<Result> callback);
    void RestoreLastSession(Callback<Result> callback);
    bool HasRestorableSession() const;

    bool IsSessionInitialized() const { return m_hasPlayer; }
    UserLoginStatus LoginStatus() const { return m_loginStatus; }
    void SetLoginStatus(UserLoginStatus status) { m_loginStatus = status; }

    // These are empty, or 0, without a player.
    std::optional<Vantor::AccessToken> GetAccessToken() const;
    std::string GetAccountID() const;
    std::string GetPlayerId() const;
    std::string GetCustomerID() const;
    uint64_t GetSessionID() const;
    std::string GetRefreshToken() const;

    // Answers with a valid token, or with none. A player who turns out to be deleted gets a restart and no answer.
    void GetAccessToken(Callback<std::optional<std::string>> callback, bool forceRefresh);
    std::string GetEncodedAppEnvironment() const;
    std::string AppId() const;

    // Services

    Vantor::Analytics& Analytics() const;
    Vantor::BillingService& Billing() const;
    Vantor::AppConfiguration& AppConfiguration() const;
    Vantor::Assets& Assets() const;
    Vantor::Ads& Ads() const;
    Vantor::GameLogs& GameLogs() const;

    // Answers with the JSON text, or with none.
    void GetAppConfig(Callback<std::optional<std::string>> callback);
    void LoadAssets(AssetNames names, Vantor::Assets::SuccessCallback success, Vantor::Assets::ErrorCallback error,
                    Vantor::Assets::ProgressCallback progress = {});
    void LoadAssetsMetadata(AssetNames names, Vantor::Assets::MetadataCallback success,
                            Vantor::Assets::ErrorCallback error);
    void RemoveObsoleteAssets();
    std::string GetGameLogURL(int64_t logId) const;

    void InitializePayment();
    bool IsBillingInitialized() const;
    static Vantor::Billing::Provider GetPaymentProvider() { return Vantor::Billing::Provider::Default; }
    void SetPurchaseStatus(PurchaseStatus status) { m_lastPurchaseStatus = status; }

    // Diagnostics

    game::VantorState VantorState() const { return m_vantorState; }
    game::VantorErrorStatus VantorErrorStatus() const { return m_vantorErrorStatus; }
    int VantorErrorCode() const { return m_vantorErrorCode; }
    void SetVantorState(game::VantorState state, game::VantorErrorStatus status, int errorCode);
    game::BillingStatus BillingStatus() const { return m_billingStatus; }
    PurchaseStatus LastPurchaseStatus() const { return m_lastPurchaseStatus; }
    // At most three seconds old.
    NetworkReachability InternetReachability() const { return m_internetReachability; }
    // As a warning when the caller or `error` says that only the network failed; otherwise as an error.
    static void LogFilteredError(std::string_view error, std::string_view errorToLog, bool isNetworkFailure = false);

    // Accounts

    // Links the account to this player, or, if it belongs to another, logs in as them: `LoginStatus` tells which.
    void LogInWithFacebook(std::string userId, std::string accessToken, Callback<Result> callback);
    void LoginWithApple(const AppleUserInfo& user, Callback<Result> callback);
    void DoLogInWithFacebook(std::string accessToken, Callback<Result> callback);
    void DoLogInWithApple(std::string identityToken, std::string authorizationCode, Callback<Result> callback);
    bool IsLinkedWithFacebook() const;
    bool IsLinkedWithAppleId() const;
    game::AccountType AccountType() const;

    void StartAccountConnect();
    void FinishAccountConnect();
    bool IsAccountConnectInProgress() const;
    // Both let the player try again after a network failure, and answer whether the link is now as was asked.
    Routine AddNetwork(Vantor::NetworkCredentials credentials, Callback<bool> callback);
    Routine RemoveNetwork(Vantor::NetworkProvider provider, Callback<bool> callback);
    // Keeps trying until it succeeds, then closes the spinner, if there is one.
    void RestoreSessionAfterFailedLogin(std::string refreshToken, Ref<Popup> spinner, Callback<> callback);
    void HandleAccountConflict(Callback<> onKeepCurrentProgress, Callback<> onLoadGame);
    void DisconnectAccount(bool showSpinner, bool shouldRestartSession, Callback<bool> callback);

    // Consents

    // An empty locale is the device's. A call made while a fetch is under way is answered by that fetch.
    void RefreshConsents(const std::string& locale, Vantor::Consents::SuccessCallback callback,
                         Vantor::Consents::ErrorCallback failureCallback = {});
    static Steps CoRefreshConsents();
    void UpdateConsentAnswer(const std::string& id, const std::string& version, Vantor::Consents::Answer answer,
                             Vantor::Consents::SuccessCallback success, Vantor::Consents::ErrorCallback error);

    // With `showNetworkError` these keep asking until the cloud answers; without, they let the game go on offline.
    void ShowTermsOfServiceDialog(Callback<YesNoResult> callback, bool showNetworkError);
    void ShowGDPRDialog(Callback<YesNoResult> callback, bool showNetworkError);
    void ShowErasureDialog(Callback<YesNoResult> callback, bool showNetworkError);
    // Whether the last No of the terms or erasure dialog came from a failure rather than from the player.
    bool HasLastDialogFailed() const { return m_hasLastDialogFailed; }
    // Whether the terms or erasure dialog is in front of the player now.
    bool IsShowingDialog() const { return m_isShowingDialog; }
    void OpenPrivacyWeb();
    // Empty when there is nothing to ask.
    Routine AskToTrack();

    // As of the last fetch.
    bool CanShowPersonalizedOffers() const { return m_canShowPersonalizedOffers; }
    bool CanSellPersonalInfo() const { return m_canSellPersonalInfo; }
    const std::optional<Consent>& GDPRConsent() const;
    const std::optional<Consent>& FirebaseConsent() const;

    void OnUpdate() override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

private:
    struct IdentityStep {
        game::VantorState state;
        UserLoginStatus status;
        std::string_view failureText;
    };
    // In `session_manager_sdk.h` and `session_manager_steps.h`, for this class's own files.
    struct SdkState;
    struct SdkStep;

    struct ConsentWaiter {
        Vantor::Consents::SuccessCallback success;
        Vantor::Consents::ErrorCallback failure;
    };

    static Vantor::IdentitySessionParameters GetSessionParams();
    // Null between players.
    Vantor::Session* CurrentSession() const;
    Vantor::TrackingAuthorization& Tracking() const;
    void InstantiateServices();
    void DisposeServices();
    void RunIdentityStep(IdentityStep step, const SdkStep& sdkStep, Callback<Result> callback);
    void OnSessionInitialized();
    // Shows the connection error, and calls back when the player has closed it.
    void RetryAfterNetworkError(Callback<> retry);
    void OnPaymentFailed(Vantor::Billing::ErrorCode code, const std::string& message);
    void ReadReachability() { m_internetReachability = Device::Reachability(); }

    void LinkOrSwitch(std::string userId, Vantor::NetworkCredentials credentials, Callback<Result> callback);
    void SwitchOrRegister(std::string userId, Vantor::NetworkCredentials credentials, Callback<Result> callback);
    void DoLogIn(Vantor::NetworkCredentials credentials, Callback<Result> callback);
    bool IsLinkedWith(Vantor::NetworkProvider provider) const;
    Steps CoAddNetwork(Vantor::NetworkCredentials credentials, Callback<bool> callback);
    Steps CoRemoveNetwork(Vantor::NetworkProvider provider, Callback<bool> callback);

    void OnConsentsFetched(const Vantor::Consents::List& consents);
    void OnConsentsFailed(Vantor::Consents::ErrorCode code, const std::string& message);
    void AskForTerms(std::shared_ptr<Vantor::TosDialog> dialog, Callback<YesNoResult> callback);
    void VerifyTerms(Callback<YesNoResult> callback);
    void AskAboutErasure(std::shared_ptr<Vantor::ErasureDialog> dialog, Callback<YesNoResult> callback);
    void FailDialog(std::string_view dialogName, std::string_view code, std::string_view message,
                    const Callback<YesNoResult>& callback);
    Steps CoAskToTrack();

    // Never null; the services in it are null between players.
    std::unique_ptr<SdkState> m_sdk;

    game::VantorState m_vantorState = game::VantorState::None;
    game::VantorErrorStatus m_vantorErrorStatus = game::VantorErrorStatus::None;
    int m_vantorErrorCode = 0;
    game::BillingStatus m_billingStatus = game::BillingStatus::None;
    PurchaseStatus m_lastPurchaseStatus = PurchaseStatus::Succeeded;
    bool m_hasPlayer = false;
    UserLoginStatus m_loginStatus = UserLoginStatus::Unknown;
    NetworkReachability m_internetReachability = NetworkReachability::NotReachable;

    bool m_canShowPersonalizedOffers = false;
    bool m_canSellPersonalInfo = false;
    std::vector<ConsentWaiter> m_consentWaiters;  // Not empty while a fetch is under way.
    bool m_hasLastDialogFailed = false;
    bool m_isShowingDialog = false;
};

}  // namespace quillby::game
