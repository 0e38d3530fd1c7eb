#include "game/backend/server/messages.h"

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
    FIELD(secretsEvents);
    FIELD(winStreakEvents);
    FIELD(collectionEvents);
    FIELD(doubleTokenEvents);
    FIELD(eventGracePeriodSeconds);
}

// The answer carries the league's races as "collectionEvents".
meta::MetaGameEventManager::Configuration LoginResponse::AnnouncedEvents(std::string playerTag) const {
    return {.playerTag = std::move(playerTag),
            .serverTime = serverTime,
            .secretsEvents = secretsEvents,
            .winStreakEvents = winStreakEvents,
            .zudezIzadEvents = collectionEvents,
            .doubleTokenEvents = doubleTokenEvents,
            .eventGracePeriodSeconds = eventGracePeriodSeconds};
}

void ErrorResponse::Describe(Fields<ErrorResponse>& fields) {
    FIELD(status);
    FIELD(message);
    FIELD(requestId);
    FIELD(instance);
}

}  // namespace quillby::game
