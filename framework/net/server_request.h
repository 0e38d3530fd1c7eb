#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/record/enumeration.h"
#include "engine/platform/web_request.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scene_element.h"
#include "framework/runtime/routine.h"

namespace quillby::korvel {

ENUMERATION(ServerRequestMethod, Get, Post);
ENUMERATION(ServerRequestStatus, Success, Timeout, Error, ServerError404, ServerError500, DeviceTimeError);

// One call of the game server, over all its attempts.
struct ServerRequest {
    Ref<SceneElement> host;  // Once it is destroyed the request is dropped without a callback.
    ServerRequestMethod method = ServerRequestMethod::Get;
    std::string url;      // Relative to the server, until sending starts.
    HttpHeaders headers;  // Set over the standard ones.
    std::string data;
    bool quiet = false;  // Connection and device-time failures go to the callback instead of the policy.

    bool suppressConnectionError = false;
    DateTime startTime = FrameTime::WallClock().LocalNow();
    std::shared_ptr<WebRequest> webRequest;  // The current attempt.
};

// What differs from one server to the next: its address, the patience to have with it, and what the player is told.
class IServerRequestPolicy {
public:
    virtual ~IServerRequestPolicy() = default;

    virtual std::string ClientVersion() const = 0;
    // Attempts for a request, and tries for a token.
    virtual int MaxRetries() const = 0;
    virtual float TimeoutSeconds() const = 0;
    // How many unauthorized answers a request puts up with.
    virtual int UnauthorizedAbortLimit() const = 0;
    virtual void UnauthorizedLimitReached() = 0;

    virtual std::string GetUrl(const std::string& url) const = 0;
    // The message in the server's error body, if the answer has one.
    virtual std::optional<std::string> GetError(const WebRequest& webRequest) const = 0;

    virtual void RequestStart() = 0;
    virtual void RequestSuccess() = 0;
    virtual void RequestFailure() = 0;
    virtual bool ShouldLogError(const ServerRequest& request, const WebRequest& webRequest) const = 0;

    // The request is tried again when the routine has ended.
    virtual Routine HandleConnectionError() = 0;
    virtual Routine HandleDeviceTimeError() = 0;
};

}  // namespace quillby::korvel
