#include "game/backend/server/messages.h"

#include <tuple>
#include <utility>

namespace quillby::game {

void ClientOperationRequest::Describe(Fields<ClientOperationRequest>& fields) {
    FIELD(configSignature);
    FIELD(nick);
    FIELD(operations);
    FIELD(deviceState);
}

void LoginResponse::Describe(Fields<LoginResponse>& fields) {
    // Without them an answer would read as the year 1970 and as a server that holds no operation: the game would move
    // its clock and give out the ids of operations that the server has again.
    FIELD(serverTime).Required();
    FIELD(lastOperationId).Required();
    FIELD(playerProfile);
    FIELD(state);
    std::apply([&](const auto&... kind) { (fields.Add(kind.answerField, kind.list), ...); },
               meta::MetaGameEventManager::KINDS);
    FIELD(eventGracePeriodSeconds);
}

meta::MetaGameEventManager::Configuration LoginResponse::AnnouncedEvents(std::string playerTag) const {
    meta::MetaGameEventManager::Configuration events = *this;
    events.playerTag = std::move(playerTag);
    return events;
}

void ErrorResponse::Describe(Fields<ErrorResponse>& fields) {
    FIELD(status);
    FIELD(message);
    FIELD(requestId);
    FIELD(instance);
}

}  // namespace quillby::game
