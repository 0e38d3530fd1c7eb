#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/record/json.h"
#include "base/time.h"
#include "game/backend/accounts/apple_user_info.h"
#include "game/backend/sdk/vantor/ads.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/prelude.h"

// What the game asks of the device and of other makers' SDKs. Answers come on the main thread, in a later frame.

namespace quillby::game {

struct SocialResult {
    std::string error;
    bool cancelled = false;
    Json data;  // Of a graph request.

    bool Succeeded() const { return error.empty() && !cancelled; }
};

class ISocialNetwork {
public:
    struct Token {
        std::string userId;
        std::string text;
    };

    virtual ~ISocialNetwork() = default;

    // `onHide` tells whether the game is shown, as the network's own screens come and go.
    virtual void Initialize(Callback<> onComplete, Callback<bool /*isGameShown*/> onHide) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string GraphApiVersion() const = 0;
    virtual void ActivateApp() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
    virtual void LogAppEvent(const std::string& name) = 0;

    virtual void LogIn(const std::vector<std::string>& permissions, Callback<const SocialResult&> onLogin) = 0;
    virtual void LogOut() = 0;
    // None unless a user is logged in.
    virtual std::optional<Token> CurrentAccessToken() const = 0;
    virtual void Graph(const std::string& method, const std::string& query, Callback<const SocialResult&> done) = 0;
};

class ISignInWithApple {
public:
    NESTED_ENUMERATION(CredentialState, Revoked, Authorized, NotFound);

    struct Answer {
        CredentialState credentialState = CredentialState::NotFound;
        AppleUserInfo userInfo;
        std::string error;  // Holds "1001" when the player cancelled.
    };

    virtual ~ISignInWithApple() = default;
    virtual void Login(Callback<const Answer&> answered) = 0;
};

struct NativeDialog {
    std::string id;  // What it is about, in no language.
    std::string title;
    std::string body;
    std::vector<std::string> buttons;  // The one that goes ahead comes first.
    // The button that the back key presses. Without one the key does nothing while the dialog is up, as with a
    // question that must be answered.
    std::optional<int> backButton;
};

// The device's own alerts, which stand above everything that the game draws.
class INativeDialogs {
public:
    virtual ~INativeDialogs() = default;
    virtual void Show(NativeDialog dialog, Callback<int /*button*/> pressed) = 0;
};

class IBrowser {
public:
    virtual ~IBrowser() = default;
    // A web address or an app's link. `closed` is called when the player is back, if the device can tell.
    virtual void Open(const std::string& url, Callback<> closed) = 0;
};

class ITrackingPrompt {
public:
    using Status = Vantor::TrackingAuthorization::Status;

    virtual ~ITrackingPrompt() = default;
    virtual Status GetStatus() const = 0;
    virtual void Request(Callback<Status> answered) = 0;
};

struct StoreReceipt {
    std::string storeProductId;
    std::string storePurchaseId;
    std::string data;
};

class IStore {
public:
    // A pending purchase waits for the player's bank, and is paid later through `Completed`, or never.
    enum class Outcome { Bought, Canceled, Failed, Pending };

    virtual ~IStore() = default;
    virtual void Purchase(const std::string& storeProductId, Callback<Outcome, const StoreReceipt&> answered) = 0;
    // Those that were paid for and have not been finished.
    virtual std::vector<StoreReceipt> OpenPurchases() const = 0;
    virtual void Finish(const std::string& storePurchaseId) = 0;

    // A purchase paid outside a call of `Purchase`; it is open until finished.
    Signal<const StoreReceipt&> Completed;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual void Load(const std::string& placement, Callback<bool /*hasAd*/> answered) = 0;
    // Closed with the result and, for a video watched to its end, the voucher that vouches for it.
    virtual void Show(const std::string& placement,
                      Callback<Vantor::Ads::RewardResult, const std::string& /*voucherId*/> closed) = 0;
    virtual void Hide(const std::string& placement) = 0;
    virtual void Track(const std::string& placement, Vantor::Ads::EventType type, const std::string& adId) = 0;
};

// The outside analytics service. It collects nothing until it is told to.
class IAnalyticsService {
public:
    NESTED_ENUMERATION(DependencyStatus, Available, UnavailableDisabled, UnavailableOther);

    virtual ~IAnalyticsService() = default;
    virtual void CheckDependencies(Callback<DependencyStatus> checked) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int64_t value) = 0;
};

struct NotificationChannel {
    enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;  // In the device's local time.
    std::optional<Color> color;
    bool isBigText = false;
};

// A channel makes no light, vibration or badge, and shows nothing on a locked screen.
class INotificationCenter {
public:
    virtual ~INotificationCenter() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // False once the player has turned it off in the device's settings.
    virtual bool IsChannelEnabled(const std::string& channelId) const = 0;
    virtual void Send(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void CancelAll() = 0;

    Signal<int /*notificationId*/> Received;
};

class ICrashReporter {
public:
    struct Attachment {
        std::string fileName;
        std::string text;
    };
    using AttachmentProvider = std::function<std::vector<Attachment>()>;

    virtual ~ICrashReporter() = default;
    virtual void ReportUnhandledExceptions(bool enabled) = 0;
    virtual void SetAttachmentProvider(AttachmentProvider provider) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Ends the program as a crash does, report and all; the developer build's test of the reports.
    [[noreturn]] virtual void GenerateTestCrash() = 0;
};

class ISupportService {
public:
    struct Listener {
        Callback<const std::string& /*name*/, const Json& /*data*/> onEvent;
        Callback<int /*reason*/> onAuthenticationFailed;
    };

    virtual ~ISupportService() = default;
    virtual void Install(const std::string& platformId, const std::string& domain, Listener listener) = 0;
    virtual void Login(const std::map<std::string, std::string>& userData) = 0;
    virtual void ShowFAQs() = 0;
    // Answered by the event "receivedUnreadMessageCount".
    virtual void RequestUnreadMessageCount(bool fetchFromServer) = 0;
};

// The services that the program has plugged in; null for one that this device lacks. The program owns them.
struct DeviceServices {
    static DeviceServices& Get() { return Service<DeviceServices>(); }
    static void OpenUrl(const std::string& url, Callback<> closed = {});

    ISocialNetwork* socialNetwork = nullptr;
    ISignInWithApple* signInWithApple = nullptr;
    INativeDialogs* dialogs = nullptr;
    IBrowser* browser = nullptr;
    ITrackingPrompt* trackingPrompt = nullptr;
    IStore* store = nullptr;
    IAdNetwork* adNetwork = nullptr;
    IAnalyticsService* analytics = nullptr;
    INotificationCenter* notifications = nullptr;
    ICrashReporter* crashReporter = nullptr;
    ISupportService* support = nullptr;
};

}  // namespace quillby::game
