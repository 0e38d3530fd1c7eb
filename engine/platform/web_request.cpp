/*
 * Runs web requests on background threads with libcurl and lets other threads poll, await or abort
 * them. A WebRequest keeps the options and a Transfer, whose thread sets up the handles, drives
 * them to the end, decodes the body and passes the Response to Finish, which publishes it by
 * setting m_isDone. Until then the accessors read an empty Response, so it needs no lock. A
 * request that cannot start is finished in the constructor, without a thread. A shared count of
 * running transfers lets WaitForAll wait for them.
 */
#include "engine/platform/web_request.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <thread>

#include <curl/curl.h>

#include "base/archive.h"
#include "base/text.h"
#include "engine/application.h"
#include "engine/platform/device.h"

namespace quillby::engine {
namespace {

// 268,435,456 bytes, counted as they arrive, so a gzip body is measured before Decode unpacks it.
constexpr size_t MAX_BODY_BYTES = 256 << 20;

struct Response {
    int code = 0;
    std::string statusLine;
    HttpHeaders headers;
    std::string body;
    std::string error;
};

// A refused connection gives the offline text too, not just a failed name lookup. Codes without a
// case fall back to libcurl's own wording.
std::string ErrorText(CURLcode result) {
    switch (result) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return std::string(WebRequest::OFFLINE_ERROR);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_PEER_FAILED_VERIFICATION: return std::string(WebRequest::TLS_ERROR);
        case CURLE_OPERATION_TIMEDOUT: return std::string(WebRequest::TIMEOUT_ERROR);
        default: return curl_easy_strerror(result);
    }
}

// Done here rather than by the transfer, which takes a compressed body that stops short for a whole one.
bool Decode(Response& response) {
    const auto encoding = std::ranges::find_if(
        response.headers, [](const auto& header) { return EqualsIgnoringCase(header.first, "Content-Encoding"); });
    // An empty body passes whatever its encoding, since the answer to a HEAD may name gzip and
    // carry no bytes.
    if (encoding == response.headers.end() || response.body.empty() || EqualsIgnoringCase(encoding->second, "identity"))
        return true;
    if (!EqualsIgnoringCase(encoding->second, "gzip") && !EqualsIgnoringCase(encoding->second, "x-gzip")) return false;
    try {
        response.body = Gunzip(response.body);
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

// Joining name and value checks both in one search. A line break in either would end the header
// early and make the rest a line of its own.
bool BreaksLine(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

// Counts the transfers that are under way.
class Traffic {
public:
    void Add(int count) {
        const std::scoped_lock lock(m_mutex);
        m_count += count;
        m_changed.notify_all();
    }
    // Returns on timeout as well, without telling which it was. The predicate is tested under the
    // lock first, so an idle count returns at once.
    void WaitUntilIdle(double seconds) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_count == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

Traffic traffic;

}  // namespace

// The exchange itself, on a thread of its own. The response belongs to that thread until m_isDone.
class WebRequest::Transfer {
public:
    explicit Transfer(const WebRequestOptions& options) : m_options(options) {
        // The static runs the global set-up once, on the first transfer, before its handles are
        // made; threads that get here together wait for it.
        [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (Device::Reachability() == NetworkReachability::NotReachable && !IsFile()) {
            // Finishes on the caller's thread, so the request is done, with code 0, by the time
            // Send returns. A file URL needs no network and goes on.
            Finish({.error = std::string(OFFLINE_ERROR)});
        } else if (std::ranges::any_of(options.headers, BreaksLine)) {
            Finish({.error = "A request header holds a line break"});
        } else {
            // Made before the thread starts, because both the thread and Abort use it.
            m_multi.reset(curl_multi_init());
            // Counted here and not on the new thread, so that a WaitForAll right after Send
            // already sees this transfer.
            traffic.Add(1);
            m_thread = std::jthread([this](std::stop_token stop) {
                Finish(Perform(stop));
                // Comes after Finish, so that once the count is 0 the results can be read.
                traffic.Add(-1);
            });
        }
    }
    ~Transfer() { Abort(); }

    // Does nothing if no thread was started or it was joined before. The wakeup cuts short a poll
    // that could last a second, and the join means Finish has run on return. A transfer that ended
    // first keeps its result.
    void Abort() {
        if (!m_thread.joinable()) return;
        m_thread.request_stop();
        curl_multi_wakeup(m_multi.get());
        m_thread.join();
    }
    void Wait() const { m_isDone.wait(false); }
    bool IsDone() const { return m_isDone; }
    int64_t Received() const { return m_received; }
    float Progress() const {
        // Read once, so that the test and the division use the same number. 250 of 1000 bytes give
        // 0.25; an unknown length gives 0 until the request is done.
        const int64_t expected = m_expected;
        return m_isDone ? 1 : expected > 0 ? static_cast<float>(m_received) / static_cast<float>(expected) : 0;
    }
    // A reference taken before the end is to NONE and stays empty, so callers must ask again once
    // it is done.
    const Response& Result() const {
        static const Response NONE;
        return m_isDone ? m_response : NONE;
    }

private:
    bool IsFile() const { return m_options.url.starts_with("file://"); }

    // The response must be in place before m_isDone is set, since readers take that flag as leave
    // to read it without a lock.
    void Finish(Response response) {
        m_response = std::move(response);
        m_isDone = true;
        m_isDone.notify_all();
        WakeMainThread();
    }

    Response Perform(std::stop_token stop) {
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(ListHeaders(), curl_slist_free_all);
        Response response;
        // libcurl keeps the addresses of the response and the header list, so both must stay where
        // they are until the handle is removed.
        Configure(easy.get(), headers.get(), response);

        curl_multi_add_handle(m_multi.get(), easy.get());
        const std::optional<CURLcode> result = RunToEnd(stop);
        curl_multi_remove_handle(m_multi.get(), easy.get());
        // An empty result also differs from CURLE_OK, so a stop lands here too. Whatever had
        // arrived is dropped, which leaves the code at 0.
        if (result != CURLE_OK) return {.error = result ? ErrorText(*result) : std::string(ABORTED_ERROR)};

        long code = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
        // A file transfer has no HTTP status; 200 keeps IsNetworkError from taking it for a
        // failure.
        response.code = IsFile() ? 200 : static_cast<int>(code);
        if (!Decode(response)) return {.error = ErrorText(CURLE_BAD_CONTENT_ENCODING)};
        // Only the error is added; the headers and body of a 404 stay readable.
        if (response.code >= 400) response.error = response.statusLine;
        return response;
    }

    // Nothing if it was stopped.
    std::optional<CURLcode> RunToEnd(std::stop_token stop) {
        while (!stop.stop_requested()) {
            int count = 0;
            if (curl_multi_perform(m_multi.get(), &count) != CURLM_OK) return CURLE_FAILED_INIT;
            // The multi handle holds a single transfer, so the first message is the one that ends
            // it.
            if (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &count)) return message->data.result;
            // Sleeps until there is network activity, a wakeup or a second has passed. A wakeup
            // sent just before the poll makes it return at once, so a stop in between is not
            // missed.
            curl_multi_poll(m_multi.get(), nullptr, 0, 1000, nullptr);
        }
        return std::nullopt;
    }

    curl_slist* ListHeaders() const {
        // A name without a value removes the header that libcurl might add, and with it the wait
        // for a go-ahead before a larger body.
        curl_slist* list = curl_slist_append(nullptr, "Expect:");
        for (const auto& [name, value] : m_options.headers) {
            // libcurl sends a header without a value only in the form "X-Tag;", while "X-Tag:"
            // would remove it.
            list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
        }
        return list;
    }

    void Configure(CURL* easy, curl_slist* headers, Response& response) {
        curl_easy_setopt(easy, CURLOPT_URL, m_options.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, IsFile() ? "file" : "http,https");
        // Keeps a web server from redirecting the request to a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, m_options.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        // Without this, libcurl may use signals for timeouts, which does not work with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (IsLoopback()) curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
        // Leaves the gzip bytes as they came. Otherwise Decode would find a gzip header over a
        // body already unpacked and fail.
        curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        // 2.5 becomes 2500 ms; 0 stays 0, which sets no limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (m_options.method == "POST" || !m_options.body.empty()) {
            // With the size given, a body may contain zero bytes. The data is not copied, so
            // m_options must outlive the transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_options.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_options.body.data());
        }
        if (m_options.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        // Setting a body makes libcurl send a POST; this puts back the method asked for, such as
        // PUT.
        if (m_options.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m_options.method.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &response);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }

    // The user's proxy could not reach a server on this machine.
    bool IsLoopback() const {
        return m_options.url.starts_with("http://127.0.0.1:") || m_options.url.starts_with("http://localhost:");
    }

    static size_t OnBody(char* bytes, size_t, size_t count, Response* response) {
        // Taking fewer bytes than were offered makes libcurl end the transfer with a write error.
        if (response->body.size() + count > MAX_BODY_BYTES) return 0;
        response->body.append(bytes, count);
        return count;
    }

    static size_t OnHeader(char* bytes, size_t, size_t count, Response* response) {
        const std::string_view line = Trim({bytes, count});
        // Each status line starts the response afresh, so after a redirect only the last answer's
        // headers remain.
        if (line.starts_with("HTTP/")) {
            *response = {.statusLine = std::string(line)};
        } else if (const size_t colon = line.find(':'); colon != line.npos) {
            response->headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        return count;
    }

    static int OnProgress(Transfer* transfer, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
        transfer->m_expected = expected;
        transfer->m_received = received;
        // Any other value would abort the transfer.
        return 0;
    }

    // Refers to the WebRequest's own copy, which is declared before m_transfer and so outlives it.
    const WebRequestOptions& m_options;
    Response m_response;
    std::atomic<bool> m_isDone = false;
    std::atomic<int64_t> m_expected = 0;
    std::atomic<int64_t> m_received = 0;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{nullptr, curl_multi_cleanup};
    std::jthread m_thread;
};

WebRequest::WebRequest(WebRequestOptions options)
    : m_options(std::move(options)), m_transfer(std::make_unique<Transfer>(m_options)) {}

// Defined here because Transfer must be complete to be deleted. It blocks until the thread has
// been joined.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Send(WebRequestOptions options) {
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(options)));
}

void WebRequest::WaitForAll(double seconds) {
    traffic.WaitUntilIdle(seconds);
}

bool WebRequest::IsDone() const {
    return m_transfer->IsDone();
}

float WebRequest::Progress() const {
    return m_transfer->Progress();
}

// Counts bytes as transferred, so for a gzip answer it differs from the size of Body().
int64_t WebRequest::DownloadedBytes() const {
    return m_transfer->Received();
}

void WebRequest::Abort() {
    m_transfer->Abort();
}

void WebRequest::Wait() const {
    m_transfer->Wait();
}

int WebRequest::ResponseCode() const {
    return m_transfer->Result().code;
}

const std::string& WebRequest::Body() const {
    return m_transfer->Result().body;
}

const HttpHeaders& WebRequest::ResponseHeaders() const {
    return m_transfer->Result().headers;
}

const std::string& WebRequest::Error() const {
    return m_transfer->Result().error;
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    for (const auto& [headerName, value] : ResponseHeaders()) {
        // The first match wins when a header is repeated.
        if (EqualsIgnoringCase(headerName, name)) return value;
    }
    return std::nullopt;
}

std::string EscapeUrl(std::string_view text) {
    // libcurl takes a length of 0 as a request to measure the text itself, which a string_view
    // need not allow, having no terminator.
    if (text.empty()) return {};
    // "a b&c" becomes "a%20b%26c".
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

}  // namespace quillby::engine
