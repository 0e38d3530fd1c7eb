#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// Finds out what can be reached, and condenses the state of every service into a code that a player can read out to
// support. It sits on the request manager's object.
class NetworkStatus : public Behaviour {
public:
    NESTED_ENUMERATION(PingStates, Init = 0, Running = 1, NoNetwork = 2, HttpError = 3, ResponseNotOk = 4, Ok = 5);

    static void Describe(Fields<NetworkStatus>& fields);
    static Ref<NetworkStatus> Instance();

    Steps CoPingServer();
    static Steps CoCheckPing(std::string address, Callback<PingStates> updateState);

    // "15000-11-1102203-20-10200-01": the network, the player, the services SDK, billing, the game server, the queue.
    std::string GetEncodedState() const;
    static bool HasInternetConnectivityCached();

    PingStates PingState() const { return m_pingState; }
    PingStates VantorPingState() const { return m_vantorPingState; }
    PingStates GooglePingState() const { return m_webPingState; }
    PingStates GoogleDNSPingState() const { return m_dnsPingState; }

    bool RunPingAutomatically = false;
    // After the game server, also ping the diagnostic addresses.
    bool RunDiagnosticPings = false;

protected:
    void OnEnabled() override;

private:
    Steps CoPingContinuously();
    Routine StartPing(const std::string& address, PingStates& state);

    PingStates m_pingState = PingStates::Init;
    PingStates m_vantorPingState = PingStates::Init;
    PingStates m_webPingState = PingStates::Init;
    PingStates m_dnsPingState = PingStates::Init;
    std::string m_lastPingState;
};

}  // namespace quillby::game
