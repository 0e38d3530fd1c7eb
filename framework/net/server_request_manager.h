#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/json_processor.h"
#include "framework/net/server_request.h"
#include "framework/runtime/singleton.h"
#include "framework/runtime/steps.h"

namespace quillby::korvel {

class IVantorWrapper;

// The one path to the game server. It gets an access token, sends, retries where that can help, leaves it to the
// policy to tell the player of a lost connection, and reads the answer off the main thread. Its scene object carries
// an `IServerRequestPolicy` and an `IVantorWrapper`.
class ServerRequestManager : public SingletonBehaviour<ServerRequestManager> {
public:
    using RequestPointer = std::shared_ptr<ServerRequest>;

    static void Describe(Fields<ServerRequestManager>& fields);

    // The callback has a response for `Success` only. It is never called for a request that is dropped: when its host
    // is destroyed, when it finds no token or stays unauthorized, and by `AbortAllRequests`.
    template <class T>
    Routine Send(ServerRequest request, Callback<ServerRequestStatus, std::shared_ptr<T>> callback) {
        const auto read = [](std::string body, ErasedResponseCallback done) {
            JsonProcessor::Deserialize<T>(std::move(body), std::move(done));
        };
        const auto deliver = [callback = std::move(callback)](ServerRequestStatus status, ErasedResponse response) {
            callback(status, std::static_pointer_cast<T>(std::move(response)));
        };
        return Send(std::move(request), {read, deliver});
    }

    void AbortAllRequests();
    void PrintRequests() const;

    Ref<IServerRequestPolicy> Policy() const { return m_policy; }
    const std::vector<RequestPointer>& RequestsInProgress() const { return m_requestsInProgress; }
    ServerRequestStatus LastRequestStatus() const { return m_lastRequestStatus; }
    int LastResponseCode() const { return m_lastResponseCode; }

protected:
    void OnAwake() override;
    void OnApplicationPause(bool isPaused) override;

private:
    using ErasedResponse = std::shared_ptr<void>;
    using ErasedResponseCallback = std::function<void(ErasedResponse)>;
    using Token = std::optional<std::string>;

    // The two steps that know the class of the response.
    struct Receiver {
        void (*read)(std::string body, ErasedResponseCallback done);
        std::function<void(ServerRequestStatus, ErasedResponse)> deliver;
    };

    Routine Send(ServerRequest request, Receiver receiver);
    Steps CoSend(RequestPointer request, Receiver receiver);
    Steps CoGetAccessToken(std::shared_ptr<Token> token, bool forceRefresh);
    Yield StartAttempt(ServerRequest& request, const std::string& token);
    HttpHeaders GetHeaders(const ServerRequest& request, const std::string& token) const;
    // What to wait for before trying again; none when the failure, if any, is the caller's to hear of.
    std::optional<Yield> HandleBlockingError(const ServerRequest& request);
    bool Remove(const RequestPointer& request);

    Steps CoProcessResult(RequestPointer request, Receiver receiver);
    Steps CoReadResponse(RequestPointer request, Receiver receiver);
    void Complete(const Receiver& receiver, ServerRequestStatus status, ErasedResponse response = nullptr);
    bool IsUnauthorizedError(const WebRequest& answer) const;
    std::string ErrorMessage(const WebRequest& answer) const;

    Ref<IServerRequestPolicy> m_policy;
    Ref<IVantorWrapper> m_vantor;
    std::vector<RequestPointer> m_requestsInProgress;
    ServerRequestStatus m_lastRequestStatus = ServerRequestStatus::Success;
    int m_lastResponseCode = 0;
    bool m_failAllRequestResponses = false;  // For trying out the error paths.
};

}  // namespace quillby::korvel
