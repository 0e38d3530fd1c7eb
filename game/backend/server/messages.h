#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/meta/events/event_manager.h"
#include "shared/meta/state/player_profile.h"
#include "shared/meta/state/synced_save_data.h"

// The bodies of the game server's requests and answers.
namespace quillby::game {

struct ClientOperationRequest {
    static void Describe(Fields<ClientOperationRequest>& fields);

    std::string configSignature;
    std::optional<std::string> nick;
    std::vector<Json> operations;  // Each a `MetaGameOperation::ToDictionary`, oldest first.
    // Null, or, once the server has answered that it holds nothing of the player, the device's state and the id of
    // the last operation in it, {"state": ..., "lastOperationId": ...}: a server that holds nothing takes it.
    Json deviceState;
};

// A login carries the queued operations too.
using LoginRequest = ClientOperationRequest;

// The answer to a login, and to operations: what the server announces, with its time, each kind's list under the
// server's name for it (the player's tag is not sent), and the player's state.
struct LoginResponse : meta::MetaGameEventManager::Configuration {
    static void Describe(Fields<LoginResponse>& fields);

    int lastOperationId = 0;  // The newest that the server has accepted.
    std::optional<meta::PlayerProfile> playerProfile;
    std::optional<meta::MetaGameSyncedSaveData> state;

    // The events as the answer announces them, for the player of `playerTag`.
    meta::MetaGameEventManager::Configuration AnnouncedEvents(std::string playerTag) const;
};

struct ErrorResponse {
    static void Describe(Fields<ErrorResponse>& fields);

    int status = 0;
    std::string message;
    std::string requestId;
    std::string instance;
};

}  // namespace quillby::game
