#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/record/record.h"
#include "engine/platform/web_request.h"
#include "framework/runtime/engine_names.h"

// Plain REST calls. The builders only describe a request; `WebRequest::Send` or `SendSync` sends it.
namespace quillby::korvel::WWWUtils {

WebRequestOptions Get(std::string url);
// `Texture::Decode` makes a texture of the body.
WebRequestOptions GetTexture(std::string url);
WebRequestOptions Post(std::string url, std::string data);
WebRequestOptions Put(std::string url, std::string data);
WebRequestOptions Delete(std::string url, std::string data);

// Replaces a header of that name, whatever its case, or adds one.
void SetHeader(HttpHeaders& headers, const std::string& name, std::string value);
void SetCookies(WebRequestOptions& request, const HttpHeaders& cookies);
WebRequestOptions AsJson(WebRequestOptions request, const HttpHeaders& headers = {});

template <class T>
WebRequestOptions PostJson(std::string url, const T& record, const HttpHeaders& headers = {}) {
    return AsJson(Post(std::move(url), ToJson(record)), headers);
}

template <class T>
WebRequestOptions PutJson(std::string url, const T& record) {
    return AsJson(Put(std::move(url), ToJson(record)));
}

template <class T>
WebRequestOptions DeleteJson(std::string url, const T& record) {
    return AsJson(Delete(std::move(url), ToJson(record)));
}

// Blocks until the request is done.
std::shared_ptr<WebRequest> SendSync(WebRequestOptions request, const std::function<void(float)>& onProgress = {});

// Nothing when the body is not the JSON of a T.
template <class T = Json>
std::optional<T> DeserializeJsonResponse(const WebRequest& request) {
    try {
        return FromJson<T>(request.Body());
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace quillby::korvel::WWWUtils
