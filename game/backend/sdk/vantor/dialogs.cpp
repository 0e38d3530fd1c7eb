/*
 * Runs the SDK's dialogs for the terms of service and for a scheduled erasure, and opens its web
 * pages and the tracking prompt. Both dialogs work in two steps: Initialize asks the cloud and
 * keeps what it learns in the object, and Show then builds the dialog from that, so it has to
 * follow a successful Initialize. Showing again from the button or failure callback is what keeps
 * a dialog up until the matter is settled. Where the device has no dialogs, Initialize fails with
 * OtherError before any request is sent.
 */
#include "game/backend/sdk/vantor/dialogs.h"

#include "base/text.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"
#include "game/services/device_services.h"

namespace quillby::game::Vantor {
namespace {

constexpr char NOT_SUPPORTED[] = "Not supported on this platform";
constexpr int NOT_FOUND = 404;
constexpr int HTTP_GONE = 410;

// The dialogs share one event and differ in this parameter alone.
void LogDialogEvent(std::string name) {
    Analytics::LogSdkEvent("gdpr_event", {{"gdpr_api", std::move(name)}});
}

// The SDK's texts for the locale, or for its language, or else in English.
Json ErasureTexts(const std::string& locale) {
    const Json byLocale = Json::Parse(engine::Assets::Require<TextAsset>("vantor-l10n/erasure")->Text());
    // For "de-AT" this tries "de-AT" and then "de"; a locale without a hyphen is simply tried
    // twice.
    for (const std::string& name : {locale, Split(locale, '-').front()}) {
        if (const Json* texts = byLocale.Find(name)) return *texts;
    }
    return byLocale.At("en");
}

}  // namespace

TosDialog::TosDialog(Session& session, std::string locale) : m_consents(session), m_locale(std::move(locale)) {}

void TosDialog::Initialize(Callback<TosState> success, Callback<ErrorCode, const std::string&> error) {
    if (!DeviceServices::Get().dialogs) return Deliver(error, ErrorCode::OtherError, std::string(NOT_SUPPORTED));

    // Consents has already passed its result through Deliver, so the callbacks in here are called
    // directly.
    const auto fetched = [=, this](const Consents::List& consents) {
        const std::optional<Consents::Consent> terms = Consents::Find(consents, CONSENT_ID);
        if (!terms) return error(ErrorCode::OtherError, "There are no terms of service");
        // Kept for Ask, which takes its texts from it, and for Accept, which sends its id and
        // version.
        m_terms = *terms;
        success(terms->Answer == Consents::Answer::Yes ? TosState::TosStateAccepted : TosState::TosStateNotAccepted);
    };
    // InvalidParameters has no counterpart in this dialog and becomes OtherError.
    m_consents.GetConsents(m_locale, {this, fetched}, [error](Consents::ErrorCode code, const std::string& message) {
        error(code == Consents::ErrorCode::NetworkError ? ErrorCode::NetworkError : ErrorCode::OtherError, message);
    });
}

// The event is logged here and not in Ask, so that coming back from a link does not count as
// another showing.
void TosDialog::Show(Callback<TosState> dismissed) {
    LogDialogEvent("tos_dialog_shown");
    Ask(std::move(dismissed));
}

void TosDialog::Ask(Callback<TosState> dismissed) {
    // A missing section gives an empty one, so its text and URL are empty and need no test for
    // null.
    const auto section = [&](std::string_view id) {
        const Consents::Section* found = m_terms.FindSection(id);
        return found ? *found : Consents::Section();
    };
    // The body names the privacy notice beside the terms, so a consent that links it offers both to read.
    std::vector<std::string> buttons{section("button-accept").Text};
    // Runs parallel to the buttons after the first: links[0] belongs to button 1, links[1] to
    // button 2.
    std::vector<std::string> links;
    for (const char* id : {"button-tos", "button-privacy"}) {
        const Consents::Section link = section(id);
        // The terms come first and are always added; the privacy button is dropped when the
        // consent has no URL for it.
        if (link.Url.empty() && !links.empty()) continue;
        buttons.push_back(link.Text);
        links.push_back(link.Url);
    }
    const auto pressed = [=, this](int button) {
        // With two links, buttons 1 and 2 open links[0] and links[1]. Button 0, and an index
        // outside the links, goes on to Accept.
        if (button <= 0 || button > std::ssize(links)) return Accept(dismissed);
        LogDialogEvent("tos_dialog_url_opened");
        Browser::Open(links[button - 1]);
        // Reading a page settles nothing, so the same question is put again with the same
        // callback.
        Ask(dismissed);
    };
    DeviceServices::Get().dialogs->Show({"tos", section("title").Text, section("body").Text, std::move(buttons)},
                                        {this, pressed});
}

// The terms count as accepted only once the cloud has taken the answer. A failed update ends the
// dialog with TosStateNotAccepted and does not show it again.
void TosDialog::Accept(Callback<TosState> dismissed) {
    LogDialogEvent("tos_dialog_accepted");
    m_consents.UpdateAnswer(
        m_terms.Id, m_terms.Version, Consents::Answer::Yes,
        [dismissed](const Consents::List&) { dismissed(TosState::TosStateAccepted); },
        [dismissed](Consents::ErrorCode, const std::string&) { dismissed(TosState::TosStateNotAccepted); });
}

ErasureDialog::ErasureDialog(Session& session, std::string locale) : m_session(&session), m_locale(std::move(locale)) {}

bool ErasureDialog::IsSupported() {
    return DeviceServices::Get().dialogs != nullptr;
}

void ErasureDialog::Initialize(Callback<> success, Callback<ErrorCode, const std::string&> error) {
    if (!IsSupported()) return Deliver(error, ErrorCode::OtherError, std::string(NOT_SUPPORTED));

    // Only SCHEDULED is a success, since only then is there a date to show. IN_PROGRESS and
    // SUCCEEDED both mean that it is too late to cancel; other states count as not scheduled, and
    // the state itself is passed on as the message.
    const auto onAnswer = [=, this](const std::string& text) {
        const Json answer = Json::Parse(text);
        const std::string state = TextOf(answer, "state");
        if (state == "SCHEDULED") {
            m_scheduledErasure = DateTime::FromUnixMilliseconds(answer.At("scheduledErasure").AsInteger());
            return Deliver(success);
        }
        const bool isErased = state == "IN_PROGRESS" || state == "SUCCEEDED";
        Deliver(error, isErased ? ErrorCode::AlreadyErasedError : ErrorCode::NotScheduledError, state);
    };
    SendForPlayer(m_session, {.service = "erasure", .path = "player"}, onAnswer, [error](const Failure& failure) {
        // The service can also answer by status: 404 is treated like an erasure that is not
        // scheduled, and 410 like one that has happened.
        const ErrorCode code = failure.IsNetwork()           ? ErrorCode::NetworkError
                               : failure.status == NOT_FOUND ? ErrorCode::NotScheduledError
                               : failure.status == HTTP_GONE ? ErrorCode::AlreadyErasedError
                                                             : ErrorCode::OtherError;
        Deliver(error, code, failure.message);
    });
}

void ErasureDialog::Show(Callback<> dismissed) {
    LogDialogEvent("erasure_dialog_shown");
    const Json texts = ErasureTexts(LocaleOrDevices(m_locale));
    // The offset is added before splitting into parts, so that the player sees their own calendar
    // day: 23:30 UTC at an offset of two hours is shown as the next day.
    const DateTime::Parts day = (m_scheduledErasure + FrameTime::WallClock().UtcOffset()).ToParts();
    // Month and day are padded to two digits, so month 3 is written "03".
    const std::string date = fmt::format("{}-{:02}-{:02}", day.year, day.month, day.day);
    DeviceServices::Get().dialogs->Show({"erasure",
                                         ReplaceAll(TextOf(texts, "title"), "{0}", date),
                                         TextOf(texts, "body"),
                                         {TextOf(texts, "buttonCancel")}},
                                        {this, [this, dismissed](int) { CancelErasure(dismissed); }});
}

void ErasureDialog::CancelErasure(Callback<> dismissed) {
    const auto onAnswer = [dismissed](const std::string&) {
        LogDialogEvent("erasure_canceled");
        Deliver(dismissed);
    };
    // Holds a Ref in place of a bare this, because the failure may arrive after the dialog is
    // gone; then nothing is reported.
    const auto onFailure = [self = Ref(this), dismissed](const Failure& failure) {
        if (!self) return;
        self->m_isPlayerErased = failure.status == HTTP_GONE;
        // There is nothing left to cancel after a 410 or a 404, and no way to do it without a
        // session. Other failures, such as a lost connection, show the dialog again so that the
        // player can retry.
        const bool isSettled = self->m_isPlayerErased || failure.status == NOT_FOUND || !self->m_session;
        isSettled ? Deliver(dismissed) : self->Show(dismissed);
    };
    SendForPlayer(m_session,
                  {.method = "PUT", .service = "erasure", .path = "player/cancel", .body = Json::MakeObject()},
                  onAnswer, onFailure);
}

void PrivacyWeb::Open(const Session& session, const std::string& locale) {
    // Without a token the whole parameter is left out, and the query starts with appId.
    const std::string& token = session.GetAccessToken().m_accesstoken;
    DeviceServices::OpenUrl(fmt::format("{}/privacyweb/index.html?{}appId={}&locale={}", session.Parameters().ServerUrl,
                                        token.empty() ? "" : "token=" + EscapeUrl(token) + "&",
                                        EscapeUrl(session.Parameters().ClientId), EscapeUrl(LocaleOrDevices(locale))));
}

void Browser::Open(const std::string& url, Callback<State> stateChanged) {
    const auto report = [stateChanged](State state) {
        // Queued for the runtime's Update, so the callback does not run inside Open.
        Runtime::Get().dueCalls.push_back([=] { stateChanged(state); });
    };
    // Queued before the page is opened, so that Shown comes ahead of Hidden even if the page
    // closes at once.
    report(State::Shown);
    DeviceServices::OpenUrl(url, [report] { report(State::Hidden); });
}

bool TrackingAuthorization::IsAvailable() {
    return DeviceServices::Get().trackingPrompt != nullptr;
}

TrackingAuthorization::Status TrackingAuthorization::GetStatus() {
    // The prompt is reached only after the null test, which makes this callable on every platform.
    return IsAvailable() ? DeviceServices::Get().trackingPrompt->GetStatus() : Status::Authorized;
}

void TrackingAuthorization::RequestAuthorization(Callback<Status> onComplete) {
    // Answers at once with the same status that GetStatus gives where there is no prompt.
    if (!IsAvailable()) return Deliver(onComplete, Status::Authorized);
    DeviceServices::Get().trackingPrompt->Request([onComplete](Status status) { Deliver(onComplete, status); });
}

}  // namespace quillby::game::Vantor
