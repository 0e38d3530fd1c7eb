#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/record/json.h"

namespace quillby::standins {

struct HttpRequest {
    // Empty when it is missing; the name's case does not matter.
    std::string Header(std::string_view name) const;

    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;     // Names in lower case.
    std::map<std::string, std::string> parameters;  // The route's {names}, and the query.
    std::string body;                               // Unpacked, if it came compressed.
};

struct HttpResponse {
    static HttpResponse Ok(const Json& body) { return {.body = body.Dump()}; }
    // The body is {"status": ..., "message": ...}.
    static HttpResponse Error(int status, std::string_view message);
    // The connection breaks off, which the client sees as a network failure.
    static HttpResponse Dropped() { return {.status = 0}; }

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// Thrown by a handler to answer with that status.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& message) : runtime_error(message), m_status(status) {}
    int Status() const { return m_status; }

private:
    int m_status;
};

// A web server on a free loopback port, for the stand-ins to share. Each connection has a thread of its own, so a
// client that is slow to send holds up nobody else, and handlers run side by side: what they share must bear that. One
// that throws a JsonError answers 400, and any other exception 500. Stop it before what its handlers use goes away.
//
// A body is read only once its route is known and its gate has let it through, and unpacked to at most
// `MAX_BODY_BYTES`; a larger one is answered 413.
//
//     host.Route("GET", "/players/{id}", [](const HttpRequest& request) { ... request.parameters.at("id") ... });
class HttpHost {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Sees a request without its body, and answers it when the headers alone refuse it.
    using Gate = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    static constexpr size_t MAX_BODY_BYTES = 16 << 20;
    // Served at once; beyond these, a new connection waits in the queue for one to end.
    static constexpr size_t MAX_CONNECTIONS = 256;
    // Stands between the wire and the handlers, to delay, repeat, drop or replace: `serve` gives the real answer.
    using Interceptor = std::function<HttpResponse(const HttpRequest&, const Handler& serve)>;

    // It is listening on return.
    HttpHost();
    ~HttpHost();

    // "http://127.0.0.1:port"
    const std::string& Url() const;
    // "{name}" matches one segment of a path; a last "{name...}" matches all the rest.
    void Route(std::string method, std::string_view pattern, Handler handler, Gate gate = {});
    // Waits for the requests that are being served.
    void Stop();

    // While it is, every request is dropped unserved.
    void SetOffline(bool isOffline);
    // An empty one removes it. It may run on several threads at once.
    void Intercept(Interceptor interceptor);

private:
    class Server;

    std::unique_ptr<Server> m_server;
};

}  // namespace quillby::standins
