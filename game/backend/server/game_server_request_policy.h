#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/data/build_info.h"
#include "framework/net/server_request.h"
#include "game/backend/prompts.h"
#include "game/prelude.h"

namespace quillby::game {

struct ErrorResponse;

// Tells the request manager where the game server is and how much patience to have with it, and tells the player when
// it cannot be reached.
class GameServerRequestPolicy : public Behaviour, public IServerRequestPolicy {
public:
    // Of the player's environment.
    static std::string ServerUrl();
    // Throws for an environment that has no server.
    static std::string GetServerUrl(BuildInfo::Environment environment);
    static std::optional<ErrorResponse> DeserializeError(std::string_view text);

    // With a callback the player may retry (true) or cancel (false).
    static Ref<Popup> ShowNetworkErrorPopup(Callback<bool> callback = {});
    static Ref<Popup> ShowNetworkErrorPopup(Prompts::NetworkMessage message, bool backgroundVisible,
                                            Callback<bool> callback = {});
    static Ref<Popup> ShowDeviceTimeErrorPopup();
    static Steps CoWaitPopup(Ref<Popup> popup);

    std::string ClientVersion() const override;
    int MaxRetries() const override { return 1; }
    float TimeoutSeconds() const override { return 60; }
    int UnauthorizedAbortLimit() const override { return 2; }
    void UnauthorizedLimitReached() override;

    std::string GetUrl(const std::string& path) const override { return ServerUrl() + "/" + path; }
    std::optional<std::string> GetError(const WebRequest& webRequest) const override;

    void RequestStart() override {}
    void RequestSuccess() override;
    void RequestFailure() override;
    bool ShouldLogError(const ServerRequest& request, const WebRequest& webRequest) const override;

    Routine HandleConnectionError() override;
    Routine HandleDeviceTimeError() override;
};

}  // namespace quillby::game
