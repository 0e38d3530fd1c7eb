// The dialogs that the session manager puts to the player: the terms of service, personalised ads, a scheduled
// erasure, the privacy page and the request to track.

#include "game/backend/sdk/session_manager.h"

#include "game/backend/player.h"
#include "game/backend/sdk/consent_forms.h"
#include "game/backend/sdk/privacy_web.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/common/answer.h"
#include "game/common/developer_hooks.h"
#include "game/content/localization/localizer.h"

namespace quillby::game {
namespace {

using Vantor::Consents;
using Vantor::ErasureDialog;
using Vantor::TosDialog;
using Vantor::TrackingAuthorization;
using YesNoResult = SessionManager::YesNoResult;

// Looked up again at each call instead of being held, so an answer that arrives late is written to
// the data that Player::Instance() gives at that moment.
LocalData& ConsentsLocal() {
    return Player::Instance()->Data().localData;
}

// Either the developer hook or the build setting is enough; the terms and the ads consent then
// answer Yes without a dialog or a request.
bool IsAutomated() {
    return DeveloperHooks::Get().automation || BuildInfo::Get()->enableAutomation;
}

YesNoResult YesIf(bool condition) {
    return condition ? YesNoResult::Yes : YesNoResult::No;
}

}  // namespace

// Ends a dialog that could not be initialized. The callback gets the same No as for a refusal, so
// m_hasLastDialogFailed is what tells the two apart; it is set before the callback runs, so the
// callback can already read it.
void SessionManager::FailDialog(std::string_view dialogName, std::string_view code, std::string_view message,
                                const Callback<YesNoResult>& callback) {
    Log::Error("Failed to initialize {} dialog, code {}: {}", dialogName, code, message);
    m_hasLastDialogFailed = true;
    callback(YesNoResult::No);
}

// Answers Yes at once when the SDK reports the terms as accepted; otherwise AskForTerms shows the
// dialog and VerifyTerms confirms the answer. The callback may run before this returns, as it does
// under automation.
void SessionManager::ShowTermsOfServiceDialog(Callback<YesNoResult> callback, bool showNetworkError) {
    m_hasLastDialogFailed = false;
    if (IsAutomated()) return callback(YesNoResult::Yes);

    Log::Info("Initializing ToS dialog");
    const auto dialog = std::make_shared<TosDialog>(*CurrentSession(), "");
    const auto initialized = [=, this](TosDialog::TosState state) {
        Log::Info("ToS dialog initialized with state: {}", state);
        // Written on both outcomes, so an acceptance kept from an earlier run is cleared when the
        // SDK no longer reports it.
        ConsentsLocal().isConsentGiven = state == TosDialog::TosState::TosStateAccepted;
        ConsentsLocal().isConsentGiven ? callback(YesNoResult::Yes) : AskForTerms(dialog, callback);
    };
    const auto failed = [=, this](TosDialog::ErrorCode code, const std::string& message) {
        if (code != TosDialog::ErrorCode::NetworkError) return FailDialog("ToS", NameOf(code), message, callback);
        Log::Info("Consent initialize network error");
        // A caller that does not want network errors shown lets the player through offline. The
        // stored consent is left as it was, since nothing was learnt about it.
        if (!showNetworkError) return callback(YesNoResult::Yes);
        RetryAfterNetworkError([=, this] { ShowTermsOfServiceDialog(callback, true); });
    };
    dialog->Initialize({this, initialized}, {this, failed});
}

// The dismissed handler holds the shared pointer, which keeps the dialog alive while it is on
// screen. A refusal is final here and gives No; an acceptance still has to pass VerifyTerms before
// the callback hears Yes.
void SessionManager::AskForTerms(std::shared_ptr<TosDialog> dialog, Callback<YesNoResult> callback) {
    Log::Info("Showing ToS dialog");
    m_isShowingDialog = true;
    const auto dismissed = [this, dialog, callback](TosDialog::TosState state) {
        m_isShowingDialog = false;
        Log::Info("ToS dialog result: {}", state);
        state == TosDialog::TosState::TosStateAccepted ? VerifyTerms(callback) : callback(YesNoResult::No);
    };
    dialog->Show({this, dismissed});
}

// Fetches the consents again after the player accepts, so that Yes is reported only once the
// fetched list holds the acceptance. Both a failed fetch and a list without it lead to askAgain,
// which starts the whole terms flow over with network errors shown.
void SessionManager::VerifyTerms(Callback<YesNoResult> callback) {
    const auto askAgain = [=, this] { ShowTermsOfServiceDialog(callback, true); };
    const auto fetched = [=, this](const Consents::List& consents) {
        const std::optional<Consent> terms = Consents::Find(consents, TosDialog::CONSENT_ID);
        // A list with no entry for the terms counts as not accepted, the same as an entry with
        // another answer.
        const bool isAccepted = terms && terms->Answer == Consents::Answer::Yes;
        Log::Info("ToS verified: {}", isAccepted ? "True" : "False");
        ConsentsLocal().isConsentGiven = isAccepted;
        isAccepted ? callback(YesNoResult::Yes) : RetryAfterNetworkError(askAgain);
    };
    // Every error code leads to another try here, not just a network error, so the callback is not
    // called on this path.
    RefreshConsents("", fetched, [=, this](Consents::ErrorCode code, const std::string&) {
        Log::Info("ToS verification failed due to error: {}", code);
        RetryAfterNetworkError(askAgain);
    });
}

// Reads the stored answer first and prompts only if it is not Yes, so a player who said No before
// is asked again whenever this runs. No is a valid outcome that only turns personalised ads off in
// the local data.
void SessionManager::ShowGDPRDialog(Callback<YesNoResult> callback, bool showNetworkError) {
    if (IsAutomated()) return callback(YesNoResult::Yes);

    Log::Info("Initializing GDPR dialog");
    const auto answered = [callback](Consents::Answer answer) {
        Log::Info("GDPR dialog result: {}", answer);
        ConsentsLocal().isPersonalizedAdsConsentGiven = answer == Consents::Answer::Yes;
        callback(YesIf(answer == Consents::Answer::Yes));
    };
    const auto built = [=](const game::GDPRConsent& consent) {
        // Stored before the prompt is shown, so while the player has yet to answer, the local data
        // already says that ads are not personalised.
        ConsentsLocal().isPersonalizedAdsConsentGiven = consent.answer == Consents::Answer::Yes;
        if (consent.answer == Consents::Answer::Yes) return callback(YesNoResult::Yes);
        Log::Info("Showing GDPR dialog");
        Prompts::AskForGDPRConsent(consent, answered);
    };
    const auto failed = [=, this](Consents::ErrorCode code, const std::string& message) {
        if (code != Consents::ErrorCode::NetworkError) return FailDialog("GDPR", NameOf(code), message, callback);
        Log::Info("GDPR Consent initialize network error");
        // Yes here only means that the caller may go on; isPersonalizedAdsConsentGiven keeps its
        // last known value.
        if (!showNetworkError) return callback(YesNoResult::Yes);
        RetryAfterNetworkError([=, this] { ShowGDPRDialog(callback, true); });
    };
    Prompts::ReadGDPRConsent(built, {this, failed});
}

// Yes means that no erasure stands in the player's way. Initializing succeeds only when there is
// an erasure to ask about, so the usual case of none arrives through the failure handler as
// NotScheduledError.
void SessionManager::ShowErasureDialog(Callback<YesNoResult> callback, bool showNetworkError) {
    m_hasLastDialogFailed = false;
    if (!ErasureDialog::IsSupported()) {
        Log::Warning("Erasure dialog not supported on this platform, skipping");
        return callback(YesNoResult::Yes);
    }

    Log::Info("Showing account erasure");
    const auto dialog = std::make_shared<ErasureDialog>(*CurrentSession(), "");
    const auto failed = [=, this](ErasureDialog::ErrorCode code, const std::string& message) {
        if (code == ErasureDialog::ErrorCode::NotScheduledError) {
            Log::Info("No erasure scheduled");
            ConsentsLocal().isScheduledForErasure = false;
            return callback(YesNoResult::Yes);
        }
        if (code != ErasureDialog::ErrorCode::NetworkError)
            return FailDialog("erasure", NameOf(code), message, callback);
        Log::Info("Erasure initialize network error");
        // Offline, the flag kept from the last answer decides: if an erasure was known to be
        // scheduled the result is No, otherwise Yes.
        if (!showNetworkError) return callback(YesIf(!ConsentsLocal().isScheduledForErasure));
        RetryAfterNetworkError([=, this] { ShowErasureDialog(callback, true); });
    };
    dialog->Initialize({this, [=, this] { AskAboutErasure(dialog, callback); }}, {this, failed});
}

// Sets the flag before the dialog is shown, so if the game is closed with the question open, the
// local data can still say that an erasure is scheduled, which the offline path of
// ShowErasureDialog reads.
void SessionManager::AskAboutErasure(std::shared_ptr<ErasureDialog> dialog, Callback<YesNoResult> callback) {
    ConsentsLocal().isScheduledForErasure = true;
    Log::Info("Account erasure dialog initialized");
    m_isShowingDialog = true;
    const auto dismissed = [=, this] {
        m_isShowingDialog = false;
        // An erased player has nothing to go on with, so the session restarts and the callback is
        // left uncalled; code that waits for it must not count on an answer in this case.
        if (dialog->IsPlayerErased()) return Player::Instance()->RestartSession();
        Log::Info("Account erasure dismissed");
        ConsentsLocal().isScheduledForErasure = false;
        callback(YesNoResult::Yes);
    };
    dialog->Show({this, dismissed});
}

// Dereferences the current session, so it may be called only while there is one.
void SessionManager::OpenPrivacyWeb() {
    Vantor::PrivacyWeb::Open(*CurrentSession(), Localizer::Instance()->CurrentLocale());
}

void OpenPrivacyWeb() {
    SessionManager::Instance()->OpenPrivacyWeb();
}

// The platform puts this question to a player once, so any status other than NotDetermined returns
// an empty routine and logs nothing.
Routine SessionManager::AskToTrack() {
    if (TrackingAuthorization::GetStatus() != TrackingAuthorization::Status::NotDetermined) return {};
    return RunRoutine(this, CoAskToTrack());
}

// Waits for the player's answer and then reports it to analytics. Any status but Authorized, a
// refusal or a restriction alike, is logged as "0".
Steps SessionManager::CoAskToTrack() {
    const Answer<TrackingAuthorization::Status> status;
    Tracking().RequestAuthorization(status.Receiver());
    co_yield status.Wait();
    Log::Info("RequestAuthorization status: {}", *status);
    const bool isAuthorized = *status == TrackingAuthorization::Status::Authorized;
    Analytics().Log("idfa_permission_request", {{"idfa_permission", isAuthorized ? "1" : "0"}});
}

}  // namespace quillby::game
