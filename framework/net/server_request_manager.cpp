/*
 * Sends game server calls as routines that may need several attempts. Send starts CoSend, whose
 * loop gets a token, waits for one attempt and judges the answer: unauthorized and timed-out
 * attempts can go round again, blocking errors wait for the policy first, and the rest goes to
 * CoProcessResult. Complete then tells the policy and the receiver. The steps share one
 * ServerRequest, whose webRequest is replaced on each attempt and cleared by Remove. OnAwake must
 * have found the policy and the wrapper before anything is sent.
 */
#include "framework/net/server_request_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "framework/net/vantor_wrapper.h"
#include "framework/net/www_utils.h"
#include "framework/runtime/korvel_events.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {
namespace {

constexpr int OK_CODE = 200;
constexpr int UNAUTHORIZED_ERROR_CODE = 401;
constexpr int NOT_FOUND_ERROR_CODE = 404;
constexpr int INTERNAL_ERROR_CODE = 500;
constexpr const char* ACCESS_TOKEN_HEADER = "Korvel-Access-Token";

// The wait in StartAttempt aborts an attempt that takes too long, so an aborted one is read as
// timed out.
bool IsTimeout(const WebRequest& answer) {
    return answer.Error() == WebRequest::ABORTED_ERROR;
}
bool IsDeviceTimeError(const WebRequest& answer) {
    return answer.Error() == WebRequest::TLS_ERROR;
}

// 0 is not an HTTP status, so it is taken to mean that no answer came.
bool IsConnectivityError(const WebRequest& answer) {
    return answer.ResponseCode() == 0 || Trim(answer.Error()) == WebRequest::OFFLINE_ERROR;
}

// Masks the access token for the log. Header names are compared without case, as in HTTP. The view
// points into the header, which must outlive it.
std::string_view LoggedValue(const HttpHeaders::value_type& header) {
    return EqualsIgnoringCase(header.first, ACCESS_TOKEN_HEADER) ? "********" : std::string_view(header.second);
}

// A line break would let a value add headers of its own.
bool Refuse(const HttpHeaders::value_type& header) {
    const auto& [name, value] = header;
    // A name such as "X-Id: 1" is refused too, as the colon would end it early. An empty value is
    // allowed, an empty name is not.
    if (!name.empty() && name.find_first_of(": \r\n") == name.npos && value.find_first_of("\r\n") == value.npos) {
        return false;
    }
    Log::Error("Invalid header: {} = {}", name, LoggedValue(header));
    return true;
}

// Reads the headers of the current attempt, so webRequest must be set: call it after StartAttempt
// and before Remove.
std::string RequestText(const ServerRequest& request) {
    std::string headers;
    for (const auto& header : request.webRequest->Options().headers) {
        headers += fmt::format("{}: {}\n", header.first, LoggedValue(header));
    }
    return fmt::format("{}: {}\n\nHeaders:\n{}\nData: {}", request.method, request.url, headers, request.data);
}

void LogResponse(const ServerRequest& request) {
    Log::Info("{}\nReturned: {}\nError: {}\nQuiet: {}", RequestText(request), request.webRequest->Body(),
              request.webRequest->Error(), request.quiet ? "True" : "False");
}

bool HasLostHost(const ServerRequest& request) {
    if (!request.host) Log::Info("Host destroyed, ignoring request: {}", request.url);
    return !request.host;
}

}  // namespace

COMPONENT(ServerRequestManager);

void ServerRequestManager::Describe(Fields<ServerRequestManager>& fields) {
    fields.Base<Behaviour>();
    // When set, a quiet request ends in Error even if the server answers 200, and one that is not
    // quiet is sent to HandleConnectionError.
    FIELD(m_failAllRequestResponses);
}

void ServerRequestManager::OnAwake() {
    m_policy = GetComponent<IServerRequestPolicy>();
    m_vantor = GetComponent<IVantorWrapper>();
}

void ServerRequestManager::OnApplicationPause(bool isPaused) {
    if (!isPaused) return;
    // If such an attempt then fails for lack of a connection, it is retried without
    // HandleConnectionError. StartAttempt clears the flag, so it covers the current attempt only.
    for (const RequestPointer& request : m_requestsInProgress) request->suppressConnectionError = true;
}

void ServerRequestManager::AbortAllRequests() {
    // Stopped first, since a routine still running would take the abort for a time-out and could
    // retry. The receivers are not called.
    StopAllRoutines(this);
    for (const RequestPointer& request : std::exchange(m_requestsInProgress, {})) {
        if (request->webRequest) request->webRequest->Abort();
    }
}

void ServerRequestManager::PrintRequests() const {
    std::string text = "RESTServer requests:\n";
    for (const RequestPointer& request : m_requestsInProgress) {
        text += fmt::format("{} {} (host: {}, started: {})\n", request->method, request->url,
                            request->host ? request->host->Name() : "null", request->startTime.ToString());
    }
    Log::Info("{}", text);
}

Routine ServerRequestManager::Send(ServerRequest request, Receiver receiver) {
    return RunRoutine(this, CoSend(std::make_shared<ServerRequest>(std::move(request)), std::move(receiver)));
}

Steps ServerRequestManager::CoSend(RequestPointer request, Receiver receiver) {
    if (HasLostHost(*request)) co_return;
    m_requestsInProgress.push_back(request);
    EventManager::Fire<KorvelEvents::ServerRequestsInProgressUpdated>();
    // Done once, before the loop, so that retries do not expand an address that is already
    // complete.
    request->url = m_policy->GetUrl(request->url);

    const int fullBudget = m_policy->MaxRetries();
    bool unauthorized = false;
    int unauthorizedCount = 0;
    for (int attemptsLeft = fullBudget; attemptsLeft > 0;) {
        // Unauthorized answers refill the budget, so this limit is what ends a run of them. With a
        // limit of 2, the first two are retried and the third, as 3 > 2, stops the request without
        // calling the receiver. The count covers the whole request, not just answers in a row.
        if (unauthorized && unauthorizedCount > m_policy->UnauthorizedAbortLimit()) {
            Log::Info("Aborting due to multiple unauthorized requests");
            Remove(request);
            m_policy->UnauthorizedLimitReached();
            co_return;
        }
        --attemptsLeft;
        m_policy->RequestStart();
        const auto token = std::make_shared<Token>();
        co_yield Co::Wait(RunRoutine(this, CoGetAccessToken(token, unauthorized)));
        if (!*token) {
            Log::Error("Vantor access token is null");
            continue;
        }

        co_yield StartAttempt(*request, **token);
        // The host may have been destroyed during the wait. Leaving the loop still takes the
        // request off the list below.
        if (HasLostHost(*request)) break;

        // Also read at the top of the next round, where it makes CoGetAccessToken ask for a new
        // token even if the old one has not expired.
        unauthorized = IsUnauthorizedError(*request->webRequest);
        if (unauthorized) {
            LogResponse(*request);
            Log::Info("Unauthorized");
            ++unauthorizedCount;
            attemptsLeft = fullBudget;
        }
        // With MaxRetries at 3, two time-outs in a row are retried at once, with 2 and then 1
        // attempts left. The third leaves 0: HandleBlockingError then waits for the policy and the
        // budget is refilled, or, for a quiet request, the receiver gets Timeout.
        if (unauthorized || (attemptsLeft > 0 && IsTimeout(*request->webRequest))) {
            Log::Info("Retrying server request");
        } else if (const std::optional<Yield> handling = HandleBlockingError(*request)) {
            co_yield *handling;
            attemptsLeft = fullBudget;
        } else {
            co_yield Co::Wait(RunRoutine(this, CoProcessResult(request, receiver)));
            break;
        }
    }
    if (Remove(request)) EventManager::Fire<KorvelEvents::ServerRequestsInProgressUpdated>();
}

// Waits for the login without a time limit, then asks for a new token only if forced to or if the
// old one has expired. After MaxRetries empty answers it falls back on the token the wrapper
// already holds, which the caller must check.
Steps ServerRequestManager::CoGetAccessToken(std::shared_ptr<Token> token, bool forceRefresh) {
    co_yield Co::WaitUntil([this] { return m_vantor->IsLoggedIn(); });
    if (forceRefresh || m_vantor->IsAccessTokenExpired()) {
        for (int tries = 0; tries < m_policy->MaxRetries(); ++tries) {
            // The outer optional tells whether the callback has come, the inner Token whether it
            // brought anything. Sharing it lets a late callback write to live memory even if this
            // routine has been stopped.
            const auto answer = std::make_shared<std::optional<Token>>();
            m_vantor->GetAccessToken([answer](Token fresh) { answer->emplace(std::move(fresh)); }, forceRefresh);
            co_yield Co::WaitUntil([answer] { return answer->has_value(); });
            *token = **answer;
            if (*token) co_return;
        }
    }
    *token = m_vantor->AccessToken();
}

Yield ServerRequestManager::StartAttempt(ServerRequest& request, const std::string& token) {
    WebRequestOptions options = request.method == ServerRequestMethod::Post ? WWWUtils::Post(request.url, request.data)
                                                                            : WWWUtils::Get(request.url);
    options.headers = GetHeaders(request, token);
    // Wherever a redirect pointed, the access token would go with it.
    options.followRedirects = false;
    request.suppressConnectionError = false;
    request.webRequest = WebRequest::Send(std::move(options));
    Log::Info("Request {}\nQuiet: {}", RequestText(request), request.quiet ? "True" : "False");
    // Holds the attempt itself, not the request, whose webRequest may by then be null or belong to
    // a later attempt.
    const auto abort = [attempt = request.webRequest] { attempt->Abort(); };
    return Co::Wait(request.webRequest, m_policy->TimeoutSeconds(), abort, true);
}

HttpHeaders ServerRequestManager::GetHeaders(const ServerRequest& request, const std::string& token) const {
    // Some front ends compress only for a user agent that says "gzip".
    HttpHeaders headers = {{ACCESS_TOKEN_HEADER, token},
                           {"Korvel-App-Env", m_vantor->AppEnv()},
                           {"Accept-Encoding", "gzip"},
                           {"User-Agent", "gzip"},
                           {"Client-Version", m_policy->ClientVersion()}};
    if (request.method == ServerRequestMethod::Post) headers.emplace_back("Content-Type", "application/json");
    for (const auto& [name, value] : request.headers) WWWUtils::SetHeader(headers, name, value);
    // Comes last, so that it also checks the headers the request brought along.
    std::erase_if(headers, Refuse);
    return headers;
}

// No value means that the answer can go to CoProcessResult. Otherwise CoSend waits for the
// returned step and tries again with a full budget. Quiet requests are never held up here, so
// their receivers hear of the failure.
std::optional<Yield> ServerRequestManager::HandleBlockingError(const ServerRequest& request) {
    if (request.quiet) return std::nullopt;
    const WebRequest& answer = *request.webRequest;
    if (IsConnectivityError(answer) || IsTimeout(answer) || m_failAllRequestResponses) {
        Log::Info("Connectivity error: {}\n{}", answer.ResponseCode(), request.url);
        return Co::WaitOrContinue(request.suppressConnectionError ? Routine() : m_policy->HandleConnectionError());
    }
    if (IsDeviceTimeError(answer)) {
        Log::Info("Device time error: {}", answer.ResponseCode());
        return Co::WaitOrContinue(m_policy->HandleDeviceTimeError());
    }
    return std::nullopt;
}

// Clears only the request's own share of the attempt; CoProcessResult holds another while it
// works. The result tells whether the request was still listed, so that CoSend announces a change
// only when there was one.
bool ServerRequestManager::Remove(const RequestPointer& request) {
    request->webRequest = nullptr;
    return std::erase(m_requestsInProgress, request) > 0;
}

Steps ServerRequestManager::CoProcessResult(RequestPointer request, Receiver receiver) {
    using enum ServerRequestStatus;
    const std::shared_ptr<const WebRequest> answer = request->webRequest;
    const int code = answer->ResponseCode();
    m_lastResponseCode = code;
    // Only quiet requests get here with a time-out or a device-time error, since
    // HandleBlockingError catches both for the others.
    if (IsTimeout(*answer)) {
        Log::Info("Request timed out: {}: {}", request->method, request->url);
        co_return Complete(receiver, Timeout);
    }

    LogResponse(*request);
    // A 404 that says "Player not found" does not get this far: CoSend has already treated it as
    // unauthorized.
    if (code == NOT_FOUND_ERROR_CODE || code == INTERNAL_ERROR_CODE) {
        Log::Error("ServerRequestManager request failed with {}: {}: {}", code, request->method, request->url);
        co_return Complete(receiver, code == NOT_FOUND_ERROR_CODE ? ServerError404 : ServerError500);
    }
    if (IsDeviceTimeError(*answer)) {
        Log::Warning("ServerRequestManager request failed with device time error: {}: {}", request->method,
                     request->url);
        Complete(receiver, DeviceTimeError);
        co_return EventManager::Fire<KorvelEvents::ServerCallDeviceTimeError>();
    }

    if (code == OK_CODE && !m_failAllRequestResponses) {
        co_yield CoReadResponse(request, receiver);
    } else {
        if (!IsConnectivityError(*answer) && m_policy->ShouldLogError(*request, *answer)) {
            Log::Error("Server error - {} {}\n{}: {}", answer->Options().method, request->url, code,
                       ErrorMessage(*answer));
        }
        Complete(receiver, Error);
    }
    EventManager::Fire<KorvelEvents::ServerCallSucceeded>();
}

Steps ServerRequestManager::CoReadResponse(RequestPointer request, Receiver receiver) {
    const auto response = std::make_shared<std::optional<ErasedResponse>>();
    receiver.read(request->webRequest->Body(), [response](ErasedResponse read) { *response = std::move(read); });
    // The reader may answer later, and the host may be destroyed in the meantime; the request is
    // then dropped without calling Complete.
    co_yield Co::WaitUntil([response] { return response->has_value(); });
    if (!request->host) co_return;

    // Set again, because another request may have changed it during the wait.
    m_lastResponseCode = OK_CODE;
    if (!**response) Log::Error("Deserializing server response failed");
    // An empty response means that the body could not be read, so the receiver gets Error although
    // the server answered 200.
    Complete(receiver, **response ? ServerRequestStatus::Success : ServerRequestStatus::Error, **response);
}

// The status is recorded first, then the policy hears the outcome, then the receiver. A
// std::exception from either is logged here, so CoSend can still take the request off its list.
void ServerRequestManager::Complete(const Receiver& receiver, ServerRequestStatus status, ErasedResponse response) {
    m_lastRequestStatus = status;
    try {
        if (status == ServerRequestStatus::Success) {
            m_policy->RequestSuccess();
        } else {
            m_policy->RequestFailure();
        }
        receiver.deliver(status, std::move(response));
    } catch (const std::exception& exception) {
        Log::Error("ServerRequestManager callback exception: {}", exception.what());
    }
}

// A 404 counts as well if its message is "Player not found" in any case, so "PLAYER NOT FOUND"
// leads to a new token and another attempt, while any other 404 does not.
bool ServerRequestManager::IsUnauthorizedError(const WebRequest& answer) const {
    return answer.ResponseCode() == UNAUTHORIZED_ERROR_CODE ||
           (answer.ResponseCode() == NOT_FOUND_ERROR_CODE &&
            EqualsIgnoringCase(ErrorMessage(answer), "Player not found"));
}

// Prefers the message from the server's error body and falls back on the transport's own error
// text.
std::string ServerRequestManager::ErrorMessage(const WebRequest& answer) const {
    return m_policy->GetError(answer).value_or(answer.Error());
}

}  // namespace quillby::korvel
