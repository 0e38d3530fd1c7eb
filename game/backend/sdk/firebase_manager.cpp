/*
 * Starts the analytics service for a player who may have it, and forwards milestone events to it.
 * A start passes the consent check or the developer's switch, then asks the service to check its
 * dependencies; its answer sets the one flag that lets events through. The switch and the record
 * of a refusal live in the player's local data, so they need a loaded player.
 */
#include "game/backend/sdk/firebase_manager.h"

#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/game_data.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {
namespace {

struct Forwarder : Object {
    void OnSingularEventSent(const std::string& name) { FirebaseManager::SendEvent(name); }

    void OnDependenciesChecked(IAnalyticsService::DependencyStatus status) {
        if (status != IAnalyticsService::DependencyStatus::Available) {
            return Log::Error("Could not resolve all Firebase dependencies: {}", status);
        }
        // Nothing else sets this, so a failed dependency check leaves events dropped and lets a
        // later start try again.
        isReady = true;
        DeviceServices::Get().analytics->SetCollectionEnabled(true);
        Log::Info("Setting setAnalyticsCollectionEnabled to true");
    }

    bool isReady = false;
};

FirebaseData& Stored() {
    return Player::Instance()->Data().localData.firebase;
}

bool IsAllowed() {
    const auto& consent = SessionManager::Instance()->FirebaseConsent();
    // A consent that is absent counts as a refusal, and a yes still needs the client configuration
    // to have the service enabled.
    return consent && consent->Answer == Vantor::Consents::Answer::Yes &&
           GameData::Get()->GetClientConfiguration()->isFirebaseEnabled;
}

}  // namespace

void FirebaseManager::InitialiseFirebase() {
    Forwarder& forwarder = Service<Forwarder>();
    if (forwarder.isReady) return Log::Info("Firebase already initialised.");
    EventManager::Register<GameEvents::SingularEventSent>(&forwarder, &Forwarder::OnSingularEventSent);

    // The switch skips both the consent and the configuration, yet still goes through the
    // dependency check below.
    if (ForceEnable()) {
        Log::Info("Firebase is force-enabled ON");
    } else if (!IsAllowed()) {
        SetWasDisabled(true);
        return Log::Info("Firebase should not be initialized for this player.");
    }
    // Reached only when the service may start, so the mark of an earlier refusal is cleared here.
    if (WasDisabled()) {
        Log::Info("Firebase will be enabled after having been turned off");
        SetWasDisabled(false);
    }

    Log::Info("Checking Firebase for Android.");
    if (IAnalyticsService* service = DeviceServices::Get().analytics) {
        service->CheckDependencies({&forwarder, &Forwarder::OnDependenciesChecked});
    }
}

void FirebaseManager::SendEvent(const std::string& name) {
    if (!Service<Forwarder>().isReady) return;
    Log::Info("Sending FireBaseAnalytics: {}", name);
    // Needs no null check: the ready flag is set only in an answer to a request made through this
    // service.
    DeviceServices::Get().analytics->LogEvent("custom_event", name, 1);
}

bool FirebaseManager::ForceEnable() {
    return BuildInfo::Get()->cheats && Stored().forceEnable;
}

void FirebaseManager::SetForceEnable(bool force) {
    Stored().forceEnable = force;
}

bool FirebaseManager::WasDisabled() {
    return Stored().wasDisabled;
}

void FirebaseManager::SetWasDisabled(bool wasDisabled) {
    Stored().wasDisabled = wasDisabled;
}

}  // namespace quillby::game
