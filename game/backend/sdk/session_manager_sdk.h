#pragma once

#include <memory>
#include <optional>

#include "game/backend/sdk/session_manager.h"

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

}  // namespace quillby::game
