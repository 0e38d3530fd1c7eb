/*
 * Signs the player in to the device's support service and passes its unread message count on to
 * listeners. OnAwake ties both the login and later session starts to InitializeHelpshift, so that
 * method can run many times. A session start counts only after an earlier run has found a service.
 */
#include "game/services/helpshift_manager.h"

#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/session_manager.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(HelpshiftManager);

void HelpshiftManager::OnAwake() {
    if (const Ref<IVantorWrapper> vantor = GetComponent<IVantorWrapper>()) {
        vantor->OnLogin().Add(this, &HelpshiftManager::InitializeHelpshift);
        // The login may have come before this object woke, and the handler just added would not
        // hear of it.
        if (vantor->IsLoggedIn()) InitializeHelpshift();
    }
    // The wrapper tells of the first login only, and the next player must not see this one's messages.
    EventManager::Register<GameEvents::VantorSessionInitialized>(this, [this] {
        if (IsInit()) InitializeHelpshift();
    });
}

void HelpshiftManager::InitializeHelpshift() {
    m_support = DeviceServices::Get().support;
    if (!m_support) return Log::Info("Helpshift is not supported on this device");

    const ServiceSettings& settings = ServiceSettings::Get();
    m_support->Install(settings.supportPlatformId, settings.supportDomain,
                       {.onEvent = {this, &HelpshiftManager::OnSupportEvent}, .onAuthenticationFailed = [](int reason) {
                            Log::Error("Helpshift authentication failed: {}", reason);
                        }});

    const std::string userId = SessionManager::Instance()->GetPlayerId();
    Log::Info("Helpshift user: {}", userId);
    std::map<std::string, std::string> userData;
    // Without a player ID the map stays empty, and Login is still called with it.
    if (!userId.empty()) userData["userId"] = userId;
    m_support->Login(userData);
}

void HelpshiftManager::ShowFAQs() {
    m_support ? m_support->ShowFAQs() : Log::Error("Helpshift has not been initialized");
}

void HelpshiftManager::RequestUnreadMessagesCount(bool fetchFromServer) {
    if (m_support) m_support->RequestUnreadMessageCount(fetchFromServer);
}

void HelpshiftManager::OnSupportEvent(const std::string& name, const Json& data) {
    Log::Info("Helpshift event: {}", name);
    // Other events end at the log line above. A count of 3 reaches the listeners of
    // UnreadMessagesCallbacks as 3.
    if (name == "receivedUnreadMessageCount") UpdateUnreadMessagesCount(data.At("count").AsInteger());
}

}  // namespace quillby::game
