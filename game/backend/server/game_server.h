#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/net/server_request_manager.h"
#include "game/prelude.h"

namespace quillby::meta {
struct PlayerProfile;
}

namespace quillby::game {

struct LoginResponse;

// The client's side of the game server's API, and the keeper of the server's time. A completion has an answer for
// `Success` only. A quiet request reports a lost connection; any other shows it, and is sent again for as long as it
// takes.
class GameServer : public SingletonBehaviour<GameServer> {
public:
    GameServer();
    ~GameServer() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<GameServer> Instance();

    template <class Response>
    using Completion = Callback<ServerRequestStatus, std::shared_ptr<Response>>;
    // What a send carries: the queued operations, and the device's state (`ClientOperationRequest::deviceState`).
    struct Operations {
        std::vector<Json> list;
        Json deviceState;
    };

    Routine Login(Completion<LoginResponse> completion, Operations operations, bool isQuiet);
    Routine ApplyOperations(Completion<LoginResponse> completion, Operations operations, bool isQuiet);
    // Also has the server credit the purchases that the store has charged.
    Routine Wallet(Completion<LoginResponse> completion, Operations operations, bool isQuiet);
    // The change is the `ToJsonValue` of a record with a nick and an avatar.
    Routine Profile(Completion<meta::PlayerProfile> completion, const Json& change, bool isQuiet);
    Routine GetProfile(Completion<meta::PlayerProfile> completion, bool isQuiet);

    bool IsLoggedIn() const { return m_isLoggedIn; }
    void DebugSetLoggedIn() { m_isLoggedIn = true; }
    // Aborts all requests and logs out.
    void ResetSystem();
    void PrintRequests() const;

    static bool ServerTimeReceived();
    // Server time minus device time; before the first login, that of the last session.
    static TimeSpan ServerTimeOffset();
    // These go by the device until a login has brought the server's time.
    static DateTime Now();
    static DateTime LocalToServerTime(DateTime time);
    static DateTime ServerToLocalTime(DateTime time);

    static ServerRequest PostJson(Ref<SceneElement> host, std::string path, const Json& body);
    static ServerRequest Get(Ref<SceneElement> host, std::string path);

    template <class Response>
    static Routine Send(ServerRequest request, Completion<Response> completion, bool isQuiet) {
        request.quiet = isQuiet;
        return ServerRequestManager::Instance()->Send<Response>(std::move(request), std::move(completion));
    }

protected:
    void OnAwake() override { LoadServerTimeOffset(); }

private:
    Steps CoWallet(Completion<LoginResponse> completion, Operations operations, bool isQuiet);
    ServerRequest PostOperations(std::string path, Operations operations);
    void LoadServerTimeOffset();
    void OnLoggedIn(const LoginResponse& response);

    bool m_isLoggedIn = false;
    bool m_serverTimeReceived = false;
    TimeSpan m_serverTimeOffset;
};

}  // namespace quillby::game
