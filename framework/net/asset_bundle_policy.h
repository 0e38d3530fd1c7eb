#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/record/enumeration.h"

namespace quillby::korvel {

ENUMERATION(RuntimePlatform, IPhone, Android, MacDesktop, WindowsDesktop, LinuxDesktop, Other);

// How the game names its asset bundles on the content server.
class IAssetBundlePolicy {
public:
    using BundleHashMap = std::map<std::string, std::string>;

    virtual ~IAssetBundlePolicy() = default;
    virtual std::string GetRemoteFileName(const std::string& fileName, const BundleHashMap& bundleHashMap) const = 0;
    // The name of the platform's folder and manifest; none for a platform that has no bundles.
    virtual std::optional<std::string> GetPlatformName(RuntimePlatform platform) const = 0;
};

}  // namespace quillby::korvel
