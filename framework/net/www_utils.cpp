#include "framework/net/www_utils.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/text.h"

namespace quillby::korvel::WWWUtils {
namespace {

constexpr std::chrono::milliseconds PROGRESS_INTERVAL{10};

WebRequestOptions WithBody(std::string method, std::string url, std::string data) {
    return {.url = std::move(url), .method = std::move(method), .body = std::move(data)};
}

}  // namespace

WebRequestOptions Get(std::string url) {
    return {.url = std::move(url)};
}
WebRequestOptions GetTexture(std::string url) {
    return {.url = std::move(url), .headers = {{"Accept", "image/png, image/jpeg"}}};
}
WebRequestOptions Post(std::string url, std::string data) {
    return WithBody("POST", std::move(url), std::move(data));
}
WebRequestOptions Put(std::string url, std::string data) {
    return WithBody("PUT", std::move(url), std::move(data));
}
WebRequestOptions Delete(std::string url, std::string data) {
    return WithBody("DELETE", std::move(url), std::move(data));
}

void SetHeader(HttpHeaders& headers, const std::string& name, std::string value) {
    const auto found =
        std::ranges::find_if(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
    if (found != headers.end()) {
        found->second = std::move(value);
    } else {
        headers.emplace_back(name, std::move(value));
    }
}

void SetCookies(WebRequestOptions& request, const HttpHeaders& cookies) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : cookies) pairs.push_back(name + "=" + value);
    SetHeader(request.headers, "Cookie", Join(pairs, ";"));
}

WebRequestOptions AsJson(WebRequestOptions request, const HttpHeaders& headers) {
    SetHeader(request.headers, "Content-Type", "application/json");
    for (const auto& [name, value] : headers) SetHeader(request.headers, name, value);
    return request;
}

std::shared_ptr<WebRequest> SendSync(WebRequestOptions request, const std::function<void(float)>& onProgress) {
    std::shared_ptr<WebRequest> sent = WebRequest::Send(std::move(request));
    while (onProgress && !sent->IsDone()) {
        onProgress(sent->Progress());
        std::this_thread::sleep_for(PROGRESS_INTERVAL);
    }
    sent->Wait();
    return sent;
}

}  // namespace quillby::korvel::WWWUtils
