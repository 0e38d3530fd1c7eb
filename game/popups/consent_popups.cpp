/*
 * Fetches consent forms, shows them as popups and sends the player's answer through the
 * SessionManager. Initialize looks a form up by id, Show puts its wording and the caller's
 * callback into a content table, and the click handlers read them back from there. Both popups
 * share the fetching and sending helpers and close after a successful send. The GDPR popup can
 * also end without its accept button: it fetches the consents again when the browser is hidden or
 * the game regains focus, and finishes if an answer is found.
 */
#include "game/popups/consent_popups.h"

#include "game/backend/sdk/session_manager.h"
#include "game/popups/network_error_popup.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"
#include "game/widgets/spinner_popup.h"

namespace quillby::game {
namespace {

using Vantor::Consents;

// The callback travels in the table under "OnAccept", the name by which the popups run it later.
ContentTable ContentOf(const ConsentForm& form, Callback<ConsentAnswer> onAccept) {
    return {{"title", form.title},
            {"message", form.body},
            {"accept", form.acceptButton},
            {"info", form.infoButton},
            {"OnAccept", onAccept}};
}

// ErrorCode is the caller's own enum and must have NetworkError and OtherError, since every
// failure is mapped to one of the two.
template <class Form, class ErrorCode>
void FetchForm(std::string id, std::string missingMessage, Callback<const Form&> callback,
               Callback<ErrorCode, const std::string&> failureCallback) {
    // The lambdas capture copies, so they stay valid if the answer arrives after this function has
    // returned.
    const auto onFetched = [=](const Consents::List& consents) {
        if (const auto consent = Consents::Find(consents, id)) {
            callback(Form(*consent, ""));
        } else {
            // A successful answer that lacks the consent counts as a failure too.
            failureCallback(ErrorCode::OtherError, missingMessage);
        }
    };
    const auto onFailed = [=](Consents::ErrorCode code, const std::string& message) {
        const bool isNetwork = code == Consents::ErrorCode::NetworkError;
        failureCallback(isNetwork ? ErrorCode::NetworkError : ErrorCode::OtherError, message);
    };
    SessionManager::Instance()->RefreshConsents("", onFetched, onFailed);
}

// A failure is shown to the player, who can then accept again.
void SendAcceptance(const std::string& id, const ConsentForm& form, Callback<> onAccepted, Callback<> onFailed = {}) {
    // Decides only the wording of the log.
    const bool isGDPR = id == GDPRPopup::PERSONALIZED_ADS_ID;
    const auto spinner = PopupHost::Show<SpinnerPopup>("Giving consent...");
    const auto onSent = [=](const Consents::List&) {
        if (isGDPR) {
            Log::Info("GDPR-Consent answer updated");
        } else {
            Log::Info("Consent answer updated");
        }
        // The spinner may already be gone when the answer arrives.
        if (spinner) spinner->Close();
        onAccepted();
    };
    const auto onError = [=](Consents::ErrorCode code, const std::string& message) {
        if (isGDPR) {
            Log::Error("GDPR-Failed to update consent answer: {} - {}", code, message);
        } else {
            Log::Error("Failed to update consent answer: {} - {}", code, message);
        }
        onFailed();
        if (spinner) spinner->Close();
        NetworkErrorPopup::Show(NetworkErrorPopup::Message::ConnectionError);
    };
    // The answer is sent with the version of the form that the player was shown.
    SessionManager::Instance()->UpdateConsentAnswer(id, form.version, ConsentAnswer::Yes, onSent, onError);
}

}  // namespace

COMPONENT(ConsentPopup);

void ConsentPopup::Describe(Fields<ConsentPopup>& fields) {
    fields.Base<Popup>();
    METHOD(InfoClicked);
    METHOD(AcceptClicked);
}

void ConsentPopup::Initialize(Callback<const TosConsent&> callback,
                              Callback<Vantor::TosDialog::ErrorCode, const std::string&> failureCallback) {
    FetchForm(TOS_ID, "Missing tos consent!", callback, failureCallback);
}

Ref<ConsentPopup> ConsentPopup::Show(const TosConsent& tos, Callback<ConsentAnswer> callback) {
    ContentTable content = ContentOf(tos, callback);
    content["url"] = tos.infoUrl;
    // The whole form is kept as well, because AcceptClicked needs its version.
    content["tos"] = tos;
    const auto popup = PopupHost::Show<ConsentPopup>(content);
    Analytics::Instance()->GDPR(Analytics::GDPREvent::TosShown, tos.locale);
    return popup;
}

void ConsentPopup::InfoClicked() {
    Analytics::Instance()->GDPR(Analytics::GDPREvent::TosUrlOpened);
    DeviceServices::OpenUrl(GetContent<std::string>("url"));
}

void ConsentPopup::AcceptClicked() {
    const auto onAccepted = [this] {
        // The caller hears the answer before the popup starts to close.
        RunCallback("OnAccept", ConsentAnswer::Yes);
        Close();
    };
    SendAcceptance(TOS_ID, GetContent<TosConsent>("tos"), {this, onAccepted});
    // Reported on the tap, without waiting for the outcome, so another try after a failure is
    // reported again.
    Analytics::Instance()->GDPR(Analytics::GDPREvent::TosAccepted);
}

COMPONENT(GDPRPopup);

void GDPRPopup::Describe(Fields<GDPRPopup>& fields) {
    fields.Base<Popup>();
    METHOD(OptionsClicked);
    METHOD(InfoClicked);
    METHOD(AcceptClicked);
}

void GDPRPopup::Initialize(Callback<const GDPRConsent&> callback,
                           Callback<Consents::ErrorCode, const std::string&> failureCallback) {
    FetchForm(PERSONALIZED_ADS_ID, "Missing gdpr consent!", callback, failureCallback);
}

Ref<GDPRPopup> GDPRPopup::Show(const GDPRConsent& gdpr, Callback<ConsentAnswer> callback) {
    ContentTable content = ContentOf(gdpr, callback);
    content["decline"] = gdpr.declineButton;
    content["options"] = gdpr.optionsButton;
    content["info_url"] = gdpr.infoUrl;
    content["options_url"] = gdpr.optionsUrl;
    content["gdpr"] = gdpr;
    const auto popup = PopupHost::Show<GDPRPopup>(content);
    Analytics::Instance()->GDPRShown(gdpr.version);
    return popup;
}

void Prompts::ReadGDPRConsent(Callback<const GDPRConsent&> callback,
                              Callback<Consents::ErrorCode, const std::string&> failureCallback) {
    GDPRPopup::Initialize(std::move(callback), std::move(failureCallback));
}

Ref<Popup> Prompts::AskForGDPRConsent(const GDPRConsent& gdpr, Callback<ConsentAnswer> callback) {
    return GDPRPopup::Show(gdpr, std::move(callback));
}

void GDPRPopup::OptionsClicked() {
    // Remembered for the analytics event that ReportClosed sends.
    m_optionsShown = true;
    const auto onStateChanged = [this](Vantor::Browser::State state) {
        // The player may have answered on the options page, so the consents are fetched again once
        // it is hidden.
        if (state == Vantor::Browser::State::Hidden) Refresh();
    };
    Vantor::Browser::Open(GetContent<std::string>("options_url"), {this, onStateChanged});
}

void GDPRPopup::InfoClicked() {
    m_privacyShown = true;
    Vantor::Browser::Open(GetContent<std::string>("info_url"));
}

// Only a successful send closes the popup. A failed one is reported to analytics and leaves it
// open for another try.
void GDPRPopup::AcceptClicked() {
    SendAcceptance(PERSONALIZED_ADS_ID, GetContent<GDPRConsent>("gdpr"),
                   {this, [this] { Finish(ConsentAnswer::Yes, false); }},
                   {this, [this] { ReportClosed(ConsentAnswer::Yes, false); }});
}

void GDPRPopup::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) Refresh();
}

// The browser's closing and the return of the focus come together, and are worth one look.
void GDPRPopup::Refresh() {
    // The exchange sets the flag and returns its old value, so the first call goes on and a second
    // one during the fetch returns here. A disappearing popup is tested first and leaves the flag
    // alone.
    if (IsDisappearing() || std::exchange(m_isRefreshing, true)) return;
    const auto spinner = PopupHost::Show<SpinnerPopup>("Refreshing consent ...");
    // Both outcomes must run this, or the flag would block every later refresh. The popup may be
    // gone by then, so it is checked separately from the spinner.
    const auto endRefresh = [spinner, self = Ref(this)] {
        if (spinner) spinner->Close();
        if (self) self->m_isRefreshing = false;
    };
    const auto onFetched = [endRefresh, self = Ref(this)](const Consents::List& consents) {
        endRefresh();
        const auto consent = Consents::Find(consents, PERSONALIZED_ADS_ID);
        // NotAnswered leaves the popup open; any other answer finishes it and is passed on
        // unchanged.
        if (self && consent && consent->Answer != ConsentAnswer::NotAnswered) self->Finish(consent->Answer, true);
    };
    const auto onFailed = [endRefresh](Consents::ErrorCode code, const std::string& message) {
        endRefresh();
        Log::Error("Failed to update consents after application focus: ERROR: {} msg: {}", code, message);
    };
    SessionManager::Instance()->RefreshConsents("", onFetched, onFailed);
}

void GDPRPopup::Finish(ConsentAnswer answer, bool fromOptions) {
    // A sent acceptance and a refresh can both arrive here. Once the first has begun closing the
    // popup, the other is dropped, so the caller is not answered twice.
    if (IsDisappearing()) return;
    RunCallback("OnAccept", answer);
    ReportClosed(answer, fromOptions);
    Close();
}

void GDPRPopup::ReportClosed(ConsentAnswer answer, bool fromOptions) const {
    Analytics::Instance()->GDPRClosed(answer, fromOptions, m_optionsShown, m_privacyShown);
}

}  // namespace quillby::game
