#pragma once

#include <memory>

#include "game/backend/server/client_operation_manager.h"

namespace quillby::game {

struct LoginResponse;

// One send of the queue and the server's answer to it, which the operation manager's sending and its taking up of
// the answer, in their two files, share.
struct ClientOperationManager::Exchange {
    int sentIndex = -1;  // The newest id that had been given out.
    bool carriedOperations = false;
    int loadCount = 0;
    // A request that is dropped without a word has failed.
    ServerRequestStatus status = ServerRequestStatus::Error;
    std::shared_ptr<LoginResponse> answer;
};

}  // namespace quillby::game
