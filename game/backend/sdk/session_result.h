#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// How a step of the services SDK's login came out, as `SessionManager::Result`; on its own so that the systems that
// wait on one need not include the session manager.
ENUMERATION(SessionResult, Error, Success, NetworkUnavailable, NetworkError, PlayerNotFoundError, Banned,
            ClientLogicError);

}  // namespace quillby::game
