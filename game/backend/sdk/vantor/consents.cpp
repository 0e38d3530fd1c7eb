/*
 * Fetches the player's consents from the cloud and sends back an answer to one of them. Both
 * requests go through Exchange, which names the service, sends for the session's player, and sorts
 * failures into the error codes of this class. A successful reply to either request is a list of
 * consents, which ReadConsents turns into records before the caller's callback gets it. Nothing is
 * cached here, so callers keep the list they receive and look things up in it with Find and
 * FindSection.
 */
#include "game/backend/sdk/vantor/consents.h"

#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"

namespace quillby::game::Vantor {
namespace {

// In the order of the enumeration.
constexpr std::string_view ANSWER_TEXTS[] = {"NOT_ANSWERED", "OBSOLETE", "YES", "NO"};

// The described fields are filled by FromJsonValue; the answer is then matched by its text,
// because Describe leaves it out.
Consents::List ReadConsents(const std::string& text) {
    Consents::List consents;
    const Json answer = Json::Parse(text);
    for (const Json& record : answer.At("consents").Items()) {
        consents.push_back(FromJsonValue<Consents::Consent>(record));
        const auto found = std::ranges::find(ANSWER_TEXTS, TextOf(record, "answer"));
        // The position in the table is the enumeration's value: "YES" is found at 2, which is
        // Answer::Yes. A missing or unknown text keeps the NotAnswered that the record starts
        // with.
        if (found != std::end(ANSWER_TEXTS)) consents.back().Answer = Consents::Answer(found - ANSWER_TEXTS);
    }
    return consents;
}

}  // namespace

void Consents::Section::Describe(Fields<Section>& fields) {
    fields.Add("id", &Section::Id);
    fields.Add("url", &Section::Url);
    fields.Add("text", &Section::Text);
    fields.Add("locale", &Section::Locale);
}

// The answer is left out: the cloud has its own spelling for it.
void Consents::Consent::Describe(Fields<Consent>& fields) {
    fields.Add("id", &Consent::Id);
    fields.Add("version", &Consent::Version);
    fields.Add("sections", &Consent::Sections);
    fields.Add("properties", &Consent::Properties);
    fields.Add("answerProperties", &Consent::AnswerProperties);
    fields.Add("grants", &Consent::Grants);
    fields.Add("modified", &Consent::Modified);
    fields.Add("answerEnabled", &Consent::AnswerEnabled);
}

const Consents::Section* Consents::Consent::FindSection(std::string_view id) const {
    // The result points into Sections, so it lasts only as long as this consent and its unchanged
    // vector.
    const auto found = std::ranges::find(Sections, id, &Section::Id);
    return found == Sections.end() ? nullptr : &*found;
}

Consents::Consents(Session& session) : m_session(&session) {}

void Consents::GetConsents(const std::string& locale, SuccessCallback success, ErrorCallback error) {
    Exchange({.path = "player/consents?locale=" + EscapeUrl(LocaleOrDevices(locale))}, std::move(success),
             std::move(error));
}

void Consents::UpdateAnswer(const std::string& id, const std::string& version, Answer answer, SuccessCallback success,
                            ErrorCallback error) {
    // The cast indexes the table that ReadConsents searches, so Answer::No, with the value 3, is
    // sent as "NO".
    const Json body = Json::MakeObject({{"id", id},
                                        {"version", version},
                                        {"answer", ANSWER_TEXTS[static_cast<size_t>(answer)]},
                                        {"properties", Json::MakeObject()}});
    // The account is read when the request is made, and only while the session still exists.
    const std::string path = fmt::format("players/{}/consents", m_session ? EscapeUrl(m_session->GetAccountId()) : "");
    const auto updated = [success](const List& consents) {
        // Logged once the reply has been read as consents, so a failed update leaves no such
        // event.
        Analytics::LogSdkEvent("gdpr_event", {{"gdpr_api", "consent_answer_updated"}});
        success(consents);
    };
    Exchange({.method = "POST", .version = 2, .path = path, .body = body}, updated, std::move(error));
}

void Consents::Exchange(CloudRequest request, SuccessCallback success, ErrorCallback error) {
    // Set here for both callers, which leave the service out of their requests.
    request.service = "consent";
    const auto onFailure = [error](const Failure& failure) {
        // The network test comes first, so the status is looked at only for other failures: 400 is
        // InvalidParameters, and 404 or 500 is OtherError.
        const ErrorCode code = failure.IsNetwork()     ? ErrorCode::NetworkError
                               : failure.status == 400 ? ErrorCode::InvalidParameters
                                                       : ErrorCode::OtherError;
        Deliver(error, code, failure.message);
    };
    SendForPlayer(
        m_session, std::move(request), [success](const std::string& text) { Deliver(success, ReadConsents(text)); },
        onFailure);
}

std::optional<Consents::Consent> Consents::Find(const List& consents, std::string_view id) {
    // The match is copied out, so the result stays valid after the list of a callback is gone.
    const auto found = std::ranges::find(consents, id, &Consent::Id);
    return found == consents.end() ? std::nullopt : std::optional(*found);
}

}  // namespace quillby::game::Vantor
