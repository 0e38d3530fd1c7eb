#include "standins/host/http_host.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "standins/host/http_library.h"

namespace quillby::standins {
namespace {

constexpr char LOOPBACK[] = "127.0.0.1";
// Beyond these, a new connection waits for one to end.
constexpr size_t MAX_CONNECTIONS = HttpHost::MAX_CONNECTIONS;
constexpr uint64_t MAX_SKIPPED_BYTES = 1 << 20;
// Connections that have arrived and are not yet taken up.
constexpr int LISTEN_QUEUE = 4096;
// How long a connection may keep silent, before its request and within it, before it is closed. Each holds a thread
// of the few there are, so slow connections by the hundred would otherwise hold up everyone else's for seconds.
constexpr int SILENCE_SECONDS = 1;

struct Endpoint {
    // Adds what the pattern names to the request.
    bool Match(HttpRequest& request) const {
        if (request.method != method) return false;
        const std::vector<std::string> path = Split(request.path, '/');
        const bool takesRest = segments.back().ends_with("...}");
        if (takesRest ? path.size() < segments.size() : path.size() != segments.size()) return false;

        std::map<std::string, std::string> named;
        for (size_t index = 0; index < segments.size(); ++index) {
            const std::string& segment = segments[index];
            if (segment.ends_with("...}")) {
                named[segment.substr(1, segment.size() - 5)] = Join(std::span(path).subspan(index), "/");
            } else if (segment.starts_with('{')) {
                named[segment.substr(1, segment.size() - 2)] = path[index];
            } else if (segment != path[index]) {
                return false;
            }
        }
        for (const auto& [name, value] : named) request.parameters[name] = value;
        return true;
    }

    std::string method;
    std::vector<std::string> segments;
    HttpHost::Handler handler;
    HttpHost::Gate gate;
};

// Gives each connection a thread, so that one which is slow to send, or never sends its body, stalls only itself.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override {
        std::unique_lock lock(m_mutex);
        m_ended.wait(lock, [this] { return m_running < MAX_CONNECTIONS; });
        ++m_running;
        JoinEnded();
        m_threads.emplace_back(std::thread([this, task = std::move(task)] {
            task();
            const std::lock_guard ending(m_mutex);
            m_endedIds.push_back(std::this_thread::get_id());
            --m_running;
            m_ended.notify_all();
        }));
    }

    void shutdown() override {
        std::vector<std::thread> threads;
        {
            const std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        for (std::thread& thread : threads) thread.join();
    }

private:
    void JoinEnded() {
        for (const std::thread::id id : std::exchange(m_endedIds, {})) {
            const auto ended = std::ranges::find(m_threads, id, &std::thread::get_id);
            if (ended == m_threads.end()) continue;
            ended->join();
            m_threads.erase(ended);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ended;
    size_t m_running = 0;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_endedIds;
};

HttpRequest Translate(const httplib::Request& wire) {
    HttpRequest request{.method = wire.method, .path = wire.path};
    for (const auto& [name, value] : wire.headers) request.headers[ToLower(name)] = value;
    request.parameters.insert(wire.params.begin(), wire.params.end());
    return request;
}

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
    const std::string* value = FindValue(headers, ToLower(name));
    return value ? *value : "";
}

HttpResponse HttpResponse::Error(int status, std::string_view message) {
    return {.status = status, .body = Json::MakeObject({{"status", status}, {"message", message}}).Dump()};
}

class HttpHost::Server {
public:
    Server() {
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response, nullptr);
        };
        const auto answerWithBody = [this](const httplib::Request& request, httplib::Response& response,
                                           const httplib::ContentReader& body) { Answer(request, response, &body); };
        m_http.Get(".*", answer).Delete(".*", answer);
        m_http.Post(".*", answerWithBody).Put(".*", answerWithBody).Delete(".*", answerWithBody);
        m_http.new_task_queue = [] { return new ThreadPerConnection(); };
        m_http.set_payload_max_length(MAX_BODY_BYTES);
        m_http.set_tcp_nodelay(true);
        // A connection that is kept open holds a thread, and holds up `Stop`.
        m_http.set_keep_alive_max_count(1);
        m_http.set_keep_alive_timeout(SILENCE_SECONDS);
        m_http.set_read_timeout(SILENCE_SECONDS, 0);
        // By default the port is shared with any other program that asks for it.
        socket_t listening = INVALID_SOCKET;
        m_http.set_socket_options([&listening](socket_t socket) { listening = socket; });

        const int port = m_http.bind_to_any_port(LOOPBACK);
        if (port < 0) throw std::runtime_error("There is no free port for the local services");
        // The library listens with a queue of five, and a connection beyond those waits a second to try again.
        // Listening anew only lengthens the queue.
        ::listen(listening, LISTEN_QUEUE);
        m_http.set_socket_options([](socket_t) {});
        url = fmt::format("http://{}:{}", LOOPBACK, port);
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        // A stop that comes before this is lost.
        while (!m_http.is_running()) std::this_thread::yield();
    }

    ~Server() { Stop(); }

    void Stop() {
        if (!m_thread.joinable()) return;
        m_http.stop();
        m_thread.join();
    }

    void Add(Endpoint endpoint) {
        const std::lock_guard lock(m_routing);
        m_endpoints.push_back(std::move(endpoint));
    }

    void SetInterceptor(Interceptor interceptor) {
        const std::lock_guard lock(m_intercepting);
        m_interceptor = std::move(interceptor);
    }

    std::string url;
    std::atomic<bool> isOffline = false;

private:
    Interceptor CurrentInterceptor() {
        const std::lock_guard lock(m_intercepting);
        return m_interceptor;
    }

    // The endpoint of the request's path, which adds what the path names to it.
    std::optional<Endpoint> Find(HttpRequest& request) {
        const std::lock_guard lock(m_routing);
        for (const Endpoint& endpoint : m_endpoints) {
            if (endpoint.Match(request)) return endpoint;
        }
        return std::nullopt;
    }

    // An answer to a request that its headers alone refuse.
    std::optional<HttpResponse> Refusal(HttpRequest request) {
        const std::optional<Endpoint> endpoint = Find(request);
        if (!endpoint) return HttpResponse::Error(404, "There is no such path");
        return endpoint->gate ? Guarded(request, [&] { return endpoint->gate(request); }) : std::nullopt;
    }

    // False when it would unpack to more than the limit.
    static bool ReadBody(const httplib::ContentReader& reader, std::string& body) {
        return reader([&body](const char* data, size_t length) {
            if (length > MAX_BODY_BYTES - body.size()) return false;
            body.append(data, length);
            return true;
        });
    }

    // Reads what a refused client still sends when it says that is little, so that it is not cut off before it has
    // its answer. One that says more, or sends it slowly, waits only on its own connection.
    static void Skip(const HttpRequest& request, const httplib::ContentReader& reader) {
        const std::optional<uint64_t> length = ParseNumber<uint64_t>(request.Header("Content-Length"));
        if (length && *length > MAX_SKIPPED_BYTES) return;
        size_t skipped = 0;
        reader([&skipped](const char*, size_t length) { return (skipped += length) <= MAX_BODY_BYTES; });
    }

    HttpResponse Respond(const httplib::Request& wireRequest, const httplib::ContentReader* body) {
        if (isOffline) return HttpResponse::Dropped();
        HttpRequest request = Translate(wireRequest);
        if (body) {
            if (std::optional<HttpResponse> refusal = Refusal(request)) {
                Skip(request, *body);
                return *refusal;
            }
            if (!ReadBody(*body, request.body)) return HttpResponse::Error(413, "The body is too large");
        }
        const Handler serve = [this](const HttpRequest& served) { return Serve(served); };
        const Interceptor interceptor = CurrentInterceptor();
        return interceptor ? interceptor(request, serve) : serve(request);
    }

    void Answer(const httplib::Request& wireRequest, httplib::Response& wireResponse,
                const httplib::ContentReader* body) {
        const HttpResponse response = Respond(wireRequest, body);
        if (response.status == 0) {
            wireResponse.set_content_provider(1, "text/plain",
                                              [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        wireResponse.status = response.status;
        if (response.body.empty()) return;
        // As a provider's, the body is not packed. That would only cost time.
        wireResponse.set_content_provider(
            response.body.size(), response.contentType,
            [body = response.body](size_t offset, size_t length, httplib::DataSink& sink) {
                return sink.write(body.data() + offset, length);
            });
    }

    HttpResponse Serve(HttpRequest request) {
        const std::optional<Endpoint> endpoint = Find(request);
        if (!endpoint) return HttpResponse::Error(404, "There is no such path");
        return Guarded(request, [&] {
            if (endpoint->gate) {
                if (std::optional<HttpResponse> refusal = endpoint->gate(request)) return *refusal;
            }
            return endpoint->handler(request);
        });
    }

    template <class Work>
    static auto Guarded(const HttpRequest& request, const Work& work) -> decltype(work()) {
        try {
            return work();
        } catch (const HttpError& error) {
            return HttpResponse::Error(error.Status(), error.what());
        } catch (const JsonError&) {
            return HttpResponse::Error(400, "The body is malformed");
        } catch (const std::exception& error) {
            Log::Warning("A local service failed at {} {}: {}", request.method, request.path, error.what());
            return HttpResponse::Error(500, "The service failed");
        }
    }

    httplib::Server m_http;
    std::thread m_thread;
    std::mutex m_routing;
    std::vector<Endpoint> m_endpoints;
    std::mutex m_intercepting;
    Interceptor m_interceptor;
};

HttpHost::HttpHost() : m_server(std::make_unique<Server>()) {}
HttpHost::~HttpHost() = default;

const std::string& HttpHost::Url() const {
    return m_server->url;
}

void HttpHost::Route(std::string method, std::string_view pattern, Handler handler, Gate gate) {
    m_server->Add({std::move(method), Split(pattern, '/'), std::move(handler), std::move(gate)});
}

void HttpHost::Stop() {
    m_server->Stop();
}

void HttpHost::SetOffline(bool isOffline) {
    m_server->isOffline = isOffline;
}

void HttpHost::Intercept(Interceptor interceptor) {
    m_server->SetInterceptor(std::move(interceptor));
}

}  // namespace quillby::standins
