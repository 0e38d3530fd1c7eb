#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// The kind of account that a player is signed in with.
ENUMERATION(AccountType, None = 0, Facebook = 1, Apple = 2);
// What the splash scene is to do after a session restart.
ENUMERATION(AccountAction, None = 0, ConnectFacebook = 1, ConnectApple = 2, Disconnect = 3);

}  // namespace quillby::game
