#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/callback.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

using AssetNames = std::vector<std::string>;
using AssetPaths = std::map<std::string, std::string>;  // From an asset's name to its local file.

using AssetDownloadSuccessDelegate = Callback<const AssetPaths&>;
// The names asked for, those not obtained, a status and a message.
using AssetDownloadFailureDelegate =
    Callback<const AssetNames&, const AssetNames&, const std::string&, const std::string&>;
// What has arrived, what is still loading, the bytes in all and the bytes so far.
using AssetDownloadProgressDelegate = Callback<const AssetPaths&, const AssetNames&, double, double>;

// The framework's view of the services SDK. The game implements it with a component, which those who need it find on
// their own scene object.
class IVantorWrapper {
public:
    virtual ~IVantorWrapper() = default;

    virtual bool IsLoggedIn() const = 0;
    // Fired once, when the login finishes.
    virtual Signal<>& OnLogin() = 0;

    virtual std::optional<std::string> AccessToken() const = 0;
    // Also true when there is none.
    virtual bool IsAccessTokenExpired() const = 0;
    // Answers with a valid token, or with none when that fails.
    virtual void GetAccessToken(Callback<std::optional<std::string>> callback, bool forceRefresh) = 0;
    virtual std::string AppEnv() const = 0;

    virtual void LoadAssets(AssetNames assetsToLoad, AssetDownloadSuccessDelegate onSuccess,
                            AssetDownloadFailureDelegate onFailure, AssetDownloadProgressDelegate onProgress) = 0;
};

}  // namespace quillby::korvel
