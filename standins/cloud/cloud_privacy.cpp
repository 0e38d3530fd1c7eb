/*
 * Answers a player's requests about consents and erasure from the cloud's database. The offer is
 * built in code for every request and the database holds only the answers, so a listing joins the
 * two by consent id. An answer is checked against the same offer before it is stored, and returns
 * the whole new listing. Erasure is a single time in the player's row: null while none is
 * scheduled, and once it is reached IsErased holds, which signing in, refreshing and the check of
 * access tokens all ask.
 */
#include "game/backend/sdk/vantor/consents.h"
#include "standins/cloud/cloud.h"

namespace quillby::standins {
namespace {

using game::Vantor::Consents;

// An answer must name this version, but is stored without it, so answers given before a change of
// version are still reported after it.
constexpr char VERSION[] = "1";

Consents::Consent Offer(std::string id, std::vector<Consents::Section> sections = {}) {
    for (Consents::Section& section : sections) section.Locale = "en";
    return {.Id = std::move(id), .Version = VERSION, .Sections = std::move(sections)};
}

// The terms and the privacy notice are pages that ship with the game.
Consents::List OfferedConsents(const std::string& pages) {
    return {
        Offer("tos", {{.Id = "title", .Text = "Welcome to Quillby!"},
                      {.Id = "body",
                       .Text = "Before you take the case, please accept our Terms of Service and our Privacy Notice."},
                      {.Id = "button-accept", .Text = "Accept"},
                      {.Id = "button-tos", .Url = pages + "/terms.html", .Text = "Read the terms"},
                      {.Id = "button-privacy", .Url = pages + "/privacy.html", .Text = "Read the notice"}}),
        Offer("personalised-ads-and-ua",
              {{.Id = "title", .Text = "Ads that suit you"},
               {.Id = "body", .Text = "May we choose your ads by how you play? You can change your mind at any time."},
               {.Id = "button-accept", .Text = "Accept"},
               {.Id = "button-decline", .Text = "No, thanks"},
               {.Id = "button-options", .Url = "https://korvel.example/choices", .Text = "Options"},
               {.Id = "button-privacy", .Url = pages + "/privacy.html", .Text = "Privacy"}}),
        Offer("gdpr.personalised-offers"),
        Offer("vendor-firebase"),
        Offer("sell-personal-info"),
    };
}

}  // namespace

HttpResponse Cloud::GetConsents(const std::string& playerId, const HttpRequest&) {
    Json records = Json::MakeArray();
    for (const Consents::Consent& consent : OfferedConsents(m_options.pagesUrl)) {
        // A consent without a row is listed as NOT_ANSWERED and has no "modified" field.
        const auto given = m_database.Find("SELECT answer, modified FROM consents WHERE player = ? AND id = ?",
                                           {playerId, consent.Id});
        Json record = ToJsonValue(consent);
        record["answer"] = given ? given->Text(0) : "NOT_ANSWERED";
        if (given) record["modified"] = given->Integer(1);
        records.Push(std::move(record));
    }
    return HttpResponse::Ok(Json::MakeObject({{"consents", records}}));
}

HttpResponse Cloud::AnswerConsent(const std::string& playerId, const HttpRequest& request) {
    const Json body = Json::Parse(request.body);
    const std::string& id = body.At("id").AsString();
    const std::string& answer = body.At("answer").AsString();
    const bool isOffered =
        Consents::Find(OfferedConsents(m_options.pagesUrl), id) && body.At("version").AsString() == VERSION;
    // Only YES and NO pass, so a player can change an answer here but cannot go back to
    // NOT_ANSWERED.
    if (!isOffered || (answer != "YES" && answer != "NO")) throw HttpError(400, "That is no answer to a consent");
    SetConsentAnswer(playerId, id, answer);
    return GetConsents(playerId, request);
}

// Checks neither the id nor the answer; AnswerConsent does that before it calls. The time is
// renewed even when the answer is the same as before.
void Cloud::SetConsentAnswer(const std::string& playerId, const std::string& consentId, const std::string& answer) {
    m_database.Run("INSERT OR REPLACE INTO consents VALUES (?, ?, ?, ?)", {playerId, consentId, answer, Now()});
}

HttpResponse Cloud::GetErasure(const std::string& playerId, const HttpRequest&) {
    const auto row = m_database.Find("SELECT erasure_time FROM players WHERE id = ?", {playerId});
    // Null, not 0, stands for no erasure, since 0 is the time that ErasePlayer stores.
    if (row->IsNull(0)) throw HttpError(404, "No erasure is scheduled");
    return HttpResponse::Ok(Json::MakeObject({{"state", "SCHEDULED"}, {"scheduledErasure", row->Integer(0)}}));
}

HttpResponse Cloud::CancelErasure(const std::string& playerId, const HttpRequest&) {
    m_database.Run("UPDATE players SET erasure_time = NULL WHERE id = ?", {playerId});
    return HttpResponse::Ok(Json::MakeObject());
}

void Cloud::ScheduleErasure(const std::string& playerId, DateTime when) {
    m_database.Run("UPDATE players SET erasure_time = ? WHERE id = ?", {when.UnixMilliseconds(), playerId});
}

// The epoch has always passed, so IsErased holds at once. The player's row stays: a refresh then
// finds an erased player and answers 410, where a missing row could let TakeBackLostPlayer insert
// the player again.
void Cloud::ErasePlayer(const std::string& playerId) {
    ScheduleErasure(playerId, DateTime::UnixEpoch());
}

// A null time compares as not true in SQL, so a player with no erasure scheduled does not match,
// nor does an unknown id. With a time of 5000 this is false at 4999 and true from 5000 on.
bool Cloud::IsErased(const std::string& playerId) {
    return m_database.Find("SELECT 1 FROM players WHERE id = ? AND erasure_time <= ?", {playerId, Now()}).has_value();
}

}  // namespace quillby::standins
