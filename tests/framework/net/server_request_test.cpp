/*
 * Runs the request manager against a real HTTP server on a thread of its own, bound to the
 * loopback address. Serve picks its answer by the path, and Backend plays the policy and the token
 * source while it writes each call into a log. Send adds the request's outcome to the same log,
 * and Finish steps frames until the request ends and hands the log over. The tests compare that
 * string, so they check the order of events as well as the result.
 */
#include <atomic>
#include <thread>

#include "base/archive.h"
#include "engine/platform/device.h"
#include "framework/net/server_request_manager.h"
#include "framework/net/vantor_wrapper.h"
#include "framework/net/www_utils.h"
#include "standins/host/http_library.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

using enum ServerRequestStatus;

struct Answer {
    static void Describe(Fields<Answer>& fields) { FIELD(text); }
    std::string text;
};

// The policy and the services SDK in one, with a log of what it was asked.
struct Backend : Behaviour, IServerRequestPolicy, IVantorWrapper {
    std::string ClientVersion() const override { return "1.2"; }
    int MaxRetries() const override { return maxRetries; }
    float TimeoutSeconds() const override { return timeout; }
    // With a limit of 2, a request that keeps being refused refreshes its token twice before the
    // log says limit.
    int UnauthorizedAbortLimit() const override { return 2; }
    void UnauthorizedLimitReached() override { log += "limit "; }
    std::string GetUrl(const std::string& url) const override { return root + url; }
    std::optional<std::string> GetError(const WebRequest& answer) const override { return answer.Body(); }
    void RequestStart() override { log += "start "; }
    void RequestSuccess() override { log += "success "; }
    void RequestFailure() override { log += "failure "; }
    bool ShouldLogError(const ServerRequest&, const WebRequest&) const override { return true; }
    Routine HandleDeviceTimeError() override { return {}; }
    // The routine stands for a popup that the player closes: after a tenth of a second it makes
    // the network reachable, so the next attempt can succeed.
    Routine HandleConnectionError() override {
        log += "popup ";
        return Invoke(this, [] { Device::OverrideReachability(NetworkReachability::ViaLocalArea); }, 0.1f);
    }

    bool IsLoggedIn() const override { return true; }
    Signal<>& OnLogin() override { return login; }
    std::optional<std::string> AccessToken() const override { return token; }
    bool IsAccessTokenExpired() const override { return !token; }
    void GetAccessToken(Callback<std::optional<std::string>> callback, bool) override {
        log += "refresh ";
        // A refreshed token differs from the old one, secret+ instead of secret, which is how
        // staleToken tells them apart. Without a token the callback gets none.
        if (token) *token += "+";
        callback(token);
    }
    std::string AppEnv() const override { return "env"; }
    void LoadAssets(AssetNames, AssetDownloadSuccessDelegate, AssetDownloadFailureDelegate,
                    AssetDownloadProgressDelegate) override {}

    std::string root;
    int maxRetries = 1;
    // Long enough that no request times out unless a test lowers it.
    float timeout = 1e6;
    std::optional<std::string> token = "secret";
    Signal<> login;
    std::string log;
};

// Lets the template in the fixture's constructor name Backend as a component.
COMPONENT(Backend);

class ServerRequests : public FrameworkTest {
protected:
    ServerRequests() {
        // One handler takes every POST, and the path without its leading slash is matches[1].
        m_server.Post("/(.*)", [this](const auto& request, auto& response) { Serve(request, response); });
        m_server.set_keep_alive_max_count(1);
        // The system picks a free port. Binding before the thread starts makes the port known
        // here, where root needs it.
        const int port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();

        // Has to come before Instance, so that the manager's object is built from this template
        // and carries Backend, which the next lines look up.
        AddTemplates("ServerRequestManager: {ServerRequestManager: {}, Backend: {}}");
        m_manager = ServerRequestManager::Instance();
        m_backend = m_manager->GetComponent<Backend>();
        m_backend->root = fmt::format("http://127.0.0.1:{}/", port);
        // The event belongs to m_host, so it is no longer noted once a test destroys that object.
        // It also follows some failures: a 400 gives Error() and then answered.
        EventManager::Register<KorvelEvents::ServerCallSucceeded>(m_host.Get(),
                                                                  [this] { m_backend->log += "answered "; });
    }

    ~ServerRequests() override {
        // Set before stop, because a handler in a hang path loops until it sees this flag, and the
        // server's thread could not be joined while one is still looping.
        m_isOver = true;
        m_server.stop();
        m_thread.join();
    }

    // Runs on the server's threads while the test steps frames, so it leaves the log alone and
    // shares its count of hangs through an atomic. A path without a branch of its own gets status
    // 200 and the hello body.
    void Serve(const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.matches[1];
        response.body = R"({"text": "hello"})";
        if (path == "echo") {
            response.body = ToJson(Answer{fmt::format("{} {} {} {}", request.get_header_value("Korvel-Access-Token"),
                                                      request.get_header_value("Client-Version"),
                                                      request.get_header_value("Content-Type"), request.body)});
        } else if (path == "gzip") {
            response.set_header("Content-Encoding", "gzip");
            response.set_content(Gzip(response.body), "application/octet-stream");
        } else if (path == "garbage") {
            // Neither JSON nor valid UTF-8.
            response.body = "<html>\xff";
        } else if (path == "elsewhere") {
            // Another name for this same server, which keeps the method and the body.
            std::string other = m_backend->root;
            // 9 is the length of 127.0.0.1.
            other.replace(other.find("127.0.0.1"), 9, "localhost");
            response.set_redirect(other + "echo", 307);
        } else if (path == "drop") {
            response.body.clear();
            // Announces 100 bytes and then gives up, so the connection breaks in the middle of the
            // body.
            response.set_content_provider(100, "application/octet-stream", [](size_t, size_t, auto&) { return false; });
        } else if (path == "hang" || (path == "hangOnce" && m_hangs == 0)) {
            // Counts before waiting, so AwaitHang can tell that the request has arrived. hangOnce
            // waits while the count is 0, and its next attempt is answered.
            ++m_hangs;
            while (!m_isOver) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (path == "staleToken" && request.get_header_value("Korvel-Access-Token") == "secret") {
            response.status = 401;
        } else if (path == "noPlayer") {
            response.status = 404;
            // With this body a 404 is treated like a 401, as the outcomes in the table below show.
            response.body = "PLAYER NOT FOUND";
        } else if (std::isdigit(path.front())) {
            response.status = std::stoi(path);
        }
    }

    // The callback writes the status and the answer's text, or empty brackets when there is no
    // answer: Success(hello) or Error().
    Routine Send(std::string path, bool quiet = true, HttpHeaders headers = {}) {
        ServerRequest request{m_host, ServerRequestMethod::Post, std::move(path), std::move(headers), "{}", quiet};
        return m_manager->Send<Answer>(request, [this](ServerRequestStatus status, std::shared_ptr<Answer> answer) {
            m_backend->log += fmt::format("{}({}) ", status, answer ? answer->text : "");
        });
    }

    // Everything that happened until the request ended.
    std::string Finish(const Routine& request) {
        // The answers come from a real socket, so this waits in real time while it runs frames.
        EXPECT_TRUE(StepUntilReal([&] { return request.IsFinished(); }));
        EXPECT_THAT(m_manager->RequestsInProgress(), IsEmpty());
        // Empties the log, so the next request in the same test starts its own.
        return std::exchange(m_backend->log, {});
    }

    // Makes sure that the request is under way at the server before a test lets it time out or
    // aborts it.
    void AwaitHang(int count) {
        ASSERT_TRUE(StepUntilReal([&] { return m_hangs == count; }));
    }

    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_isOver = false;
    std::atomic<int> m_hangs = 0;
    Ref<Behaviour> m_host = Add();
    Ref<ServerRequestManager> m_manager;
    Ref<Backend> m_backend;
};

TEST_F(ServerRequests, EachAnswerLeadsToItsOutcome) {
    // The order matters: echo expects the token secret, and staleToken is refused just for that
    // value and leaves secret+ behind for the cases after it.
    const struct {
        const char* path;
        const char* outcome;
        size_t errors;
    } cases[] = {
        {"echo", "start success Success(secret 1.2 application/json {}) answered ", 0},
        {"gzip", "start success Success(hello) answered ", 0},
        {"garbage", "start failure Error() answered ", 1},
        // The access token reaches the game server alone.
        {"elsewhere", "start failure Error() answered ", 1},
        {"drop", "start failure Error() answered ", 0},
        {"400", "start failure Error() answered ", 1},
        {"404", "start failure ServerError404() ", 1},
        {"500", "start failure ServerError500() ", 1},
        {"staleToken", "start start refresh success Success(hello) answered ", 0},
        {"401", "start start refresh start refresh limit ", 0},
        {"noPlayer", "start start refresh start refresh limit ", 0},
    };
    for (const auto& [path, outcome, errors] : cases) {
        EXPECT_EQ(Finish(Send(path)), outcome) << path;
        // Taking the errors also clears them for the next case.
        EXPECT_EQ(TakeErrors().size(), errors) << path;
    }
}

TEST_F(ServerRequests, ATimeOutIsRetriedWhileAttemptsAreLeft) {
    m_backend->maxRetries = 2;
    // The first attempt starts with a limit of 300. The limit is raised while that attempt hangs,
    // so that waiting 301 ends the first attempt and not the second.
    m_backend->timeout = 300;
    const Routine request = Send("hangOnce");
    AwaitHang(1);
    m_backend->timeout = 1e6;
    Wait(301);
    EXPECT_EQ(Finish(request), "start start success Success(hello) answered ");

    m_backend->timeout = 0.1f;
    // hang never answers, so both attempts allowed by maxRetries run out of time and the failure
    // is reported once.
    EXPECT_EQ(Finish(Send("hang")), "start start failure Timeout() ");
}

TEST_F(ServerRequests, ALoudRequestWaitsForThePolicyAndTriesAgain) {
    Device::OverrideReachability(NetworkReachability::NotReachable);
    // maxRetries is 1 here, so the second start is not one of the counted attempts: it follows
    // from the popup's routine having ended.
    EXPECT_EQ(Finish(Send("plain", false)), "start popup start success Success(hello) answered ");
}

TEST_F(ServerRequests, AFailureAfterTheBackgroundIsRetriedWithoutAPopup) {
    const Routine request = Send("hangOnce", false);
    AwaitHang(1);
    Application::Current().SetPaused(true);
    Application::Current().SetPaused(false);
    // The connection is cut after the application was paused and resumed. The log shows a second
    // start with no popup between the two.
    m_manager->RequestsInProgress().front()->webRequest->Abort();
    EXPECT_EQ(Finish(request), "start start success Success(hello) answered ");
}

TEST_F(ServerRequests, DroppedRequestsNeverCallBack) {
    const Routine aborted = Send("hang");
    AwaitHang(1);
    m_manager->AbortAllRequests();
    // The routine ends, but neither the callback nor the policy's failure is called.
    EXPECT_EQ(Finish(aborted), "start ");

    // Without a token the request asks for a new one, gets none and is dropped with an error in
    // the log, again without a callback.
    m_backend->token.reset();
    EXPECT_EQ(Finish(Send("plain")), "start refresh ");
    EXPECT_THAT(TakeErrors(), ElementsAre("Vantor access token is null"));

    m_backend->token = "secret";
    const Routine orphaned = Send("plain");
    // Destroyed right after sending, before any answer can arrive. This comes last because Send
    // needs m_host as the owner of its requests.
    DestroyImmediate(m_host);
    EXPECT_EQ(Finish(orphaned), "start ");
}

TEST_F(ServerRequests, OwnHeadersWinAndTheTokenIsNeverLogged) {
    std::string logged;
    const LogListener listener([&](LogLevel, std::string_view message) { logged += message; });
    // The name matches the token's header whatever its case and replaces it. The line break makes
    // the value invalid, so the header is left out and the request goes on without it.
    EXPECT_EQ(Finish(Send("plain", true, {{"korvel-access-token", "secret\r\nEvil: 1"}})),
              "start success Success(hello) answered ");
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid header: Korvel-Access-Token = ********"));
    Finish(Send("401"));
    // Refreshed tokens begin with secret too, so the check covers them. The other half proves that
    // requests were logged at all.
    EXPECT_THAT(logged, AllOf(HasSubstr("Request Post"), Not(HasSubstr("secret"))));

    EXPECT_THAT(Finish(Send("echo", true, {{"Client-Version", "9"}})), HasSubstr(" 9 application/json"));
}

TEST_F(ServerRequests, PlainCallsCanBeMadeWithoutFrames) {
    const auto echo =
        WWWUtils::SendSync(WWWUtils::PostJson(m_backend->root + "echo", 7, {{"Content-Type", "text/plain"}}));
    // These calls bypass the manager, so the headers for the token and the version are missing.
    // Their two empty values leave the two spaces in front, and the content type given by the
    // caller replaces the JSON one.
    EXPECT_EQ(WWWUtils::DeserializeJsonResponse<Answer>(*echo)->text, "  text/plain 7");
    const auto garbage = WWWUtils::SendSync(WWWUtils::Post(m_backend->root + "garbage", "?"), [](float) {});
    EXPECT_EQ(WWWUtils::DeserializeJsonResponse(*garbage), std::nullopt);
}

}  // namespace
}  // namespace quillby::korvel
