#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/async_operation.h"
#include "game/backend/sdk/vantor/assets.h"
#include "game/prelude.h"

namespace quillby::game {

// One call of the services SDK's asset service, in a form that a routine can wait for.
//
//     const auto request = RequestAssets({"SagaPack2.zip"});
//     co_yield Co::Wait(request);
template <class Result>
struct AssetRequest final : AsyncOperation {
    bool IsDone() const override { return result || errorCode; }

    std::optional<Result> result;
    // Of a failure.
    std::optional<Vantor::Assets::ErrorCode> errorCode;
    AssetNames missing;
    std::string message;
};

std::shared_ptr<AssetRequest<AssetPaths>> RequestAssets(AssetNames names,
                                                        AssetDownloadProgressDelegate onProgress = {});
std::shared_ptr<AssetRequest<Vantor::Assets::Metadata>> RequestAssetsMetadata(AssetNames names);

// Of the copy that the SDK holds; empty without one.
std::string DownloadedChecksum(const std::string& name);

}  // namespace quillby::game
