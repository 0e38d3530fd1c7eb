#include "standins/host/http_host.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "standins/host/http_library.h"

namespace quillby::standins {
namespace {

constexpr char LOOPBACK[] = "127.0.0.1";
constexpr size_t THREAD_COUNT = 4;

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
};

HttpRequest Translate(const httplib::Request& wire) {
    HttpRequest request{.method = wire.method, .path = wire.path, .body = wire.body};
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
            Answer(request, response);
        };
        m_http.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
        m_http.new_task_queue = [] { return new httplib::ThreadPool(THREAD_COUNT); };
        m_http.set_payload_max_length(Json::MAX_BYTES);
        m_http.set_tcp_nodelay(true);
        // A connection that is kept open holds a thread, and holds up `Stop`.
        m_http.set_keep_alive_max_count(1);
        // By default the port is shared with any other program that asks for it.
        m_http.set_socket_options([](socket_t) {});

        const int port = m_http.bind_to_any_port(LOOPBACK);
        if (port < 0) throw std::runtime_error("There is no free port for the local services");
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
        const std::lock_guard lock(m_serving);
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

    void Answer(const httplib::Request& wireRequest, httplib::Response& wireResponse) {
        const HttpRequest request = Translate(wireRequest);
        const Handler serve = [this](const HttpRequest& served) { return Serve(served); };
        const Interceptor interceptor = CurrentInterceptor();
        const HttpResponse response = isOffline     ? HttpResponse::Dropped()
                                      : interceptor ? interceptor(request, serve)
                                                    : serve(request);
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
        const std::lock_guard lock(m_serving);
        try {
            for (const Endpoint& endpoint : m_endpoints) {
                if (endpoint.Match(request)) return endpoint.handler(request);
            }
            return HttpResponse::Error(404, "There is no such path");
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
    std::mutex m_serving;
    std::vector<Endpoint> m_endpoints;
    std::mutex m_intercepting;
    Interceptor m_interceptor;
};

HttpHost::HttpHost() : m_server(std::make_unique<Server>()) {}
HttpHost::~HttpHost() = default;

const std::string& HttpHost::Url() const {
    return m_server->url;
}

void HttpHost::Route(std::string method, std::string_view pattern, Handler handler) {
    m_server->Add({std::move(method), Split(pattern, '/'), std::move(handler)});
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
