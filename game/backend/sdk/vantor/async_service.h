#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/record/json.h"
#include "engine/platform/web_request.h"
#include "engine/scene/callback.h"
#include "game/prelude.h"

namespace quillby::game::Vantor {

class Session;

// Why a request came to nothing.
struct Failure {
    int status = 0;  // 0 when no answer came.
    std::string message;
    std::string body;

    bool IsNetwork() const { return status == 0; }
};

// One call to a cloud service.
struct CloudRequest {
    std::string method = "GET";
    std::string service;
    int version = 1;
    std::string path;
    Json body;
    bool gzip = false;
};

// The base of the SDK's services. Destroying a service disposes of it: its requests are cancelled and reported as
// failed, so that nobody is left waiting for them.
class AsyncService : public Object {
public:
    static constexpr std::string_view DISPOSED_ERROR = "Can't perform request - session was disposed!";

    AsyncService() = default;
    AsyncService(const AsyncService&) = delete;

protected:
    // Runs only while the service lives. What it throws becomes a failure with the message "Parse error".
    using OnAnswer = std::function<void(const std::string& body)>;
    // May run after the service has gone, so it holds the service by Ref or not at all.
    using OnFailure = std::function<void(const Failure&)>;

    void Send(WebRequestOptions request, OnAnswer onAnswer, OnFailure onFailure, Callback<int64_t> onProgress = {});
    // In the name of the session's player, after renewing their access token if it has expired.
    void SendForPlayer(Ref<Session> session, CloudRequest request, OnAnswer onAnswer, OnFailure onFailure);

    // Queues one of the game's callbacks.
    template <class... Parameters, class... Args>
    static void Deliver(const Callback<Parameters...>& callback, Args... args) {
        Post([callback, ... args = std::move(args)] { callback(args...); });
    }
    static void Post(std::function<void()> call);
};

}  // namespace quillby::game::Vantor
