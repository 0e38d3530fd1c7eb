/*
 * Uploads a description and its log items as one JSON body, and can measure that body beforehand.
 */
#include "game/backend/sdk/vantor/game_logs.h"

#include "game/backend/sdk/vantor/session.h"

namespace quillby::game::Vantor {

void GameLogs::Item::Describe(Fields<Item>& fields) {
    FIELD(description);
    FIELD(fileName);
    FIELD(contentType);
    FIELD(content);
}

namespace {

// Shared by BodyBytes and Post, so that what is measured has the same content as what is sent.
Json Body(const std::string& description, const std::vector<GameLogs::Item>& items) {
    return Json::MakeObject({{"description", description}, {"logItems", ToJsonValue(items)}});
}

}  // namespace

GameLogs::GameLogs(Session& session) : m_session(&session) {}

std::size_t GameLogs::BodyBytes(const std::string& description, const std::vector<Item>& items) {
    // Counts the JSON text with its escapes: a line break within a log takes two bytes, not one.
    // Post does not compare the size with MAX_BODY_BYTES, so callers measure first.
    return Body(description, items).Dump().size();
}

void GameLogs::Post(const std::string& description, const std::vector<Item>& items, Callback<int64_t> success,
                    Callback<ErrorCode, const std::string&> error) {
    const Json body = Body(description, items);
    SendForPlayer(
        m_session, {.method = "POST", .service = "gamelogs", .path = "player/logs", .body = body},
        [success](const std::string& text) { Deliver(success, Json::Parse(text).At("id").AsInteger()); },
        [error](const Failure& failure) {
            Deliver(error, failure.IsNetwork() ? ErrorCode::NetworkError : ErrorCode::OtherError, failure.message);
        });
}

}  // namespace quillby::game::Vantor
