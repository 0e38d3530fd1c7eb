/*
 * Asks the cloud for the configuration on behalf of the session's player, checks the signature of
 * the encoded text, then decodes it and queues it for the game; whatever throws on the way ends in
 * the error callback instead.
 */
#include "game/backend/sdk/vantor/app_configuration.h"

#include <stdexcept>

#include "game/backend/sdk/vantor/session.h"
#include "game/backend/sdk/vantor/signature.h"

namespace quillby::game::Vantor {

AppConfiguration::AppConfiguration(Session& session) : m_session(&session) {}

void AppConfiguration::Fetch(Callback<const std::string&> success, Callback<ErrorCode, const std::string&> error) {
    const auto onAnswer = [this, success](const std::string& text) {
        const Json answer = Json::Parse(text);
        const std::string& encoded = answer.At("configuration").AsString();
        // The signature covers the text as it arrived, so it is checked before the Base64 is
        // decoded.
        if (!m_session->IsSignatureOf(answer.At("signature").AsString(), encoded)) {
            throw std::runtime_error("Signature didn't match");
        }
        std::optional<std::string> configuration = FromBase64Url(encoded);
        if (!configuration) throw JsonError("The configuration is not Base64");
        Deliver(success, std::move(*configuration));
    };
    // Without a session an empty body will do, because SendForPlayer refuses the request before it
    // is sent.
    const Json body = m_session ? m_session->ProfileRequest() : Json();
    SendForPlayer(m_session, {.method = "POST", .service = "configuration", .path = "config", .body = body}, onAnswer,
                  [error](const Failure& failure) {
                      Deliver(error, failure.IsNetwork() ? ErrorCode::ErrorNetwork : ErrorCode::ErrorOther,
                              failure.message);
                  });
}

}  // namespace quillby::game::Vantor
