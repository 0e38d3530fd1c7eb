#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/async_operation.h"

namespace quillby::engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestOptions {
    // http, https or file. Redirects are followed, but never to a file.
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    // 0 waits for as long as it takes.
    double timeoutSeconds = 0;
    // Off for a request whose headers must reach the server it names and no other: a redirect is then its answer.
    bool followRedirects = true;
};

// One HTTP exchange, carried out in the background, so it finishes whether or not frames pass. Certificates are
// verified and gzip bodies decoded. Dropping the last pointer to it aborts it.
class WebRequest final : public AsyncOperation {
public:
    static constexpr std::string_view ABORTED_ERROR = "Request aborted";
    static constexpr std::string_view OFFLINE_ERROR = "The Internet connection appears to be offline.";
    static constexpr std::string_view TLS_ERROR = "Unable to complete SSL connection";
    static constexpr std::string_view TIMEOUT_ERROR = "Request timeout";

    static std::shared_ptr<WebRequest> Send(WebRequestOptions options);
    static std::shared_ptr<WebRequest> Get(std::string url) { return Send({.url = std::move(url)}); }
    // Blocks until no request is under way, or for that long.
    static void WaitForAll(double seconds);
    ~WebRequest() override;

    const WebRequestOptions& Options() const { return m_options; }
    bool IsDone() const override;
    float Progress() const override;
    int64_t DownloadedBytes() const;
    // It is done on return, with ABORTED_ERROR, unless it was done already.
    void Abort();
    // Blocks until it is done.
    void Wait() const;

    // The rest is empty until it is done.
    // 0 without a complete response.
    int ResponseCode() const;
    const std::string& Body() const;
    const HttpHeaders& ResponseHeaders() const;
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    // Empty on success; "HTTP/1.1 404 Not Found" for a code of 400 or more.
    const std::string& Error() const;
    bool IsNetworkError() const { return IsDone() && ResponseCode() == 0; }
    bool IsHttpError() const { return ResponseCode() >= 400; }

private:
    class Transfer;

    explicit WebRequest(WebRequestOptions options);

    WebRequestOptions m_options;
    std::unique_ptr<Transfer> m_transfer;
};

// Percent-encodes all but unreserved characters.
std::string EscapeUrl(std::string_view text);

}  // namespace quillby::engine
