/*
 * Turns the session manager's callback-style asset calls into request objects that a caller can
 * poll or wait for. A call makes one shared request, gives it to a success and an error callback,
 * and returns it at once; whichever callback runs fills in the fields that IsDone looks at.
 */
#include "game/content/downloads/asset_requests.h"

#include "game/backend/sdk/session_manager.h"

namespace quillby::game {
namespace {

template <class Result>
Callback<const Result&> OnSuccess(std::shared_ptr<AssetRequest<Result>> request) {
    // The lambda holds its own shared pointer, so the request stays alive for the answer even if
    // the caller has dropped it.
    return [request](const Result& result) { request->result = result; };
}

template <class Result>
Vantor::Assets::ErrorCallback OnError(std::shared_ptr<AssetRequest<Result>> request) {
    return [request](const AssetNames&, const AssetNames& missing, Vantor::Assets::ErrorCode code,
                     const std::string& message) {
        request->errorCode = code;
        request->missing = missing;
        request->message = message;
    };
}

}  // namespace

std::shared_ptr<AssetRequest<AssetPaths>> RequestAssets(AssetNames names, AssetDownloadProgressDelegate onProgress) {
    const auto request = std::make_shared<AssetRequest<AssetPaths>>();
    SessionManager::Instance()->LoadAssets(std::move(names), OnSuccess(request), OnError(request),
                                           std::move(onProgress));
    return request;
}

std::shared_ptr<AssetRequest<Vantor::Assets::Metadata>> RequestAssetsMetadata(AssetNames names) {
    const auto request = std::make_shared<AssetRequest<Vantor::Assets::Metadata>>();
    SessionManager::Instance()->LoadAssetsMetadata(std::move(names), OnSuccess(request), OnError(request));
    return request;
}

std::string DownloadedChecksum(const std::string& name) {
    return SessionManager::Instance()->Assets().GetChecksum(name).value_or("");
}

}  // namespace quillby::game
