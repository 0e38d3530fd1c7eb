#pragma once

#include <string>

namespace quillby::game {

// Whom Sign in with Apple vouches for.
struct AppleUserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string authCode;
    std::string error;
    int userDetectionStatus = 0;
};

}  // namespace quillby::game
