#include "game/backend/server/messages.h"

namespace quillby::game {

void ClientOperationRequest::Describe(Fields<ClientOperationRequest>& fields) {
    FIELD(configSignature);
    FIELD(nick);
    FIELD(operations);
    FIELD(deviceState);
}

void LoginResponse::Describe(Fields<LoginResponse>& fields) {
    FIELD(serverTime);
    FIELD(lastOperationId);
    FIELD(playerProfile);
    FIELD(state);
    FIELD(secretsEvents);
    FIELD(winStreakEvents);
    FIELD(collectionEvents);
    FIELD(doubleTokenEvents);
    FIELD(eventGracePeriodSeconds);
}

void ErrorResponse::Describe(Fields<ErrorResponse>& fields) {
    FIELD(status);
    FIELD(message);
    FIELD(requestId);
    FIELD(instance);
}

}  // namespace quillby::game
