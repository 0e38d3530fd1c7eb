/*
 * Carries one request from its URL and post data to its outcome, which the setters store as a
 * typed response or as an error code with a message.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/record/enumeration.h"

namespace quillby::korvel {

ENUMERATION(HttpRequestType, GET, POST, DELETE);
ENUMERATION(GameRequestError, NoError, VantorError, NotLoggedInError, HttpError, TimeoutError, ServerError,
            NotInitError);

// A typed request together with its response or its error.
template <class T>
struct RequestBase {
    virtual ~RequestBase() = default;

    virtual void SetResponseData(T data) { response = std::move(data); }
    virtual void SetErrorCode(GameRequestError code, std::string message) {
        errorCode = code;
        errorMessage = std::move(message);
    }
    // Does nothing by default, so a request without post data need not override it.
    virtual void PreparePostData(const std::string& /*nickname*/) {}

    std::string url;
    std::string postData;
    HttpRequestType type = HttpRequestType::GET;
    // Empty until SetResponseData is called, which tells a missing response from a default one.
    std::optional<T> response;
    GameRequestError errorCode = GameRequestError::NoError;
    std::string errorMessage;
};

}  // namespace quillby::korvel
