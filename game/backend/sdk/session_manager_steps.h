#pragma once

#include <functional>

#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/vantor/session.h"

// What the session manager's identity steps share between its files.
namespace quillby::game {

// One identity step of the SDK's session: register, log in or restore.
struct SessionManager::SdkStep
    : std::function<void(Vantor::Session&, Callback<>, Callback<Vantor::Session::ErrorCode>)> {
    using function::function;
};

// How the game takes an error of the SDK's session or player.
SessionManager::Result GetResultFromErrorCode(Vantor::Session::ErrorCode code);
SessionManager::Result GetResultFromErrorCode(Vantor::Player::ErrorCode code);

}  // namespace quillby::game
