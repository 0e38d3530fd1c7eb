#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/vantor/session.h"

namespace quillby::game {

// What the session manager keeps of the SDK: the services for the current player, which it makes and drops together,
// and the consents of the last fetch, which outlive a change of player. Only the session manager's own files include
// this; the rest of the game reaches the services through its accessors. Only the file that makes and drops them needs
// the services' classes whole.
struct SessionManager::SdkState {
    std::unique_ptr<Vantor::Session> session;
    std::unique_ptr<Vantor::Analytics> analytics;
    std::unique_ptr<Vantor::BillingService> billing;
    std::unique_ptr<Vantor::AppConfiguration> appConfiguration;
    std::unique_ptr<Vantor::Assets> assets;
    std::unique_ptr<Vantor::Ads> ads;
    std::unique_ptr<Vantor::Consents> consents;
    std::unique_ptr<Vantor::GameLogs> gameLogs;
    std::unique_ptr<Vantor::TrackingAuthorization> trackingAuthorization;

    std::optional<Consent> gdprConsent;
    std::optional<Consent> firebaseConsent;
};

// One identity step of the SDK's session: register, log in or restore.
struct SessionManager::SdkStep
    : std::function<void(Vantor::Session&, Callback<>, Callback<Vantor::Session::ErrorCode>)> {
    using function::function;
};

// How the game takes an error of the SDK's session or player.
SessionManager::Result GetResultFromErrorCode(Vantor::Session::ErrorCode code);
SessionManager::Result GetResultFromErrorCode(Vantor::Player::ErrorCode code);

}  // namespace quillby::game
