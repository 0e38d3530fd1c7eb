/*
 * Carries a request from a service to the shared Runtime, which holds the exchanges under way and
 * the calls that are due. SendForPlayer puts the player's session in between: it sends at once
 * while the token looks valid, and otherwise, or after a refusal, has the token renewed before
 * sending.
 */
#include "game/backend/sdk/vantor/async_service.h"

#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"

namespace quillby::game::Vantor {
namespace {

constexpr int UNAUTHORIZED = 401;
constexpr int GONE = 410;

Failure FailureToRenew(Session::ErrorCode code) {
    // The status decides what callers see: 0 counts as a network failure, so billing reports
    // ErrorNetwork, while 410 and 401 become ErrorOther there.
    const int status = code == Session::ErrorCode::ErrorNetworkFailure  ? 0
                       : code == Session::ErrorCode::ErrorPlayerDeleted ? GONE
                                                                        : UNAUTHORIZED;
    return {.status = status, .message = fmt::format("Unable to update access token: {}", code)};
}

}  // namespace

void AsyncService::Post(std::function<void()> call) {
    Runtime::Get().dueCalls.push_back(std::move(call));
}

void AsyncService::Send(WebRequestOptions request, OnAnswer onAnswer, OnFailure onFailure,
                        Callback<int64_t> onProgress) {
    Runtime& runtime = Runtime::Get();
    if (request.timeoutSeconds == 0) request.timeoutSeconds = runtime.timeoutSeconds;
    runtime.exchanges.push_back(
        {this, WebRequest::Send(std::move(request)), std::move(onAnswer), std::move(onFailure), std::move(onProgress)});
}

void AsyncService::SendForPlayer(Ref<Session> session, CloudRequest request, OnAnswer onAnswer, OnFailure onFailure) {
    if (!session) return onFailure({.message = std::string(DISPOSED_ERROR)});
    if (!session->IsInitialized()) return onFailure({.message = "Session hasn't been properly initialized yet!"});

    // The renewal may be answered after the service or the session has gone, so both are held by
    // Ref and tested again before sending.
    const auto renewAndSend = [self = Ref(this), session, request, onAnswer, onFailure] {
        const auto send = [=](const AccessToken&) {
            if (!self || !session) return onFailure({.message = std::string(DISPOSED_ERROR)});
            self->Send(session->Address(request), onAnswer, onFailure);
        };
        session->UpdateAccessToken(send, [onFailure](Session::ErrorCode code) { onFailure(FailureToRenew(code)); });
    };
    if (session->GetAccessToken().IsExpired()) return renewAndSend();

    // The cloud may think a token expired before the device's clock does.
    Send(session->Address(request), onAnswer, [=](const Failure& failure) {
        // A 401 leads to one renewal and one more try. That second request reports straight to
        // onFailure, so a repeated 401 cannot loop.
        failure.status == UNAUTHORIZED&& session ? renewAndSend() : onFailure(failure);
    });
}

}  // namespace quillby::game::Vantor
