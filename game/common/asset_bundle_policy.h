#pragma once

#include "framework/korvel.h"
#include "framework/net/asset_bundle_policy.h"

namespace quillby::game {

using namespace korvel;

// Names a bundle on the content server after its hash, and picks the low-resolution set for a weak device.
class AssetBundlePolicy : public Behaviour, public IAssetBundlePolicy {
public:
    static constexpr std::string_view LOW_RESOLUTION_FILE_NAME_PREFIX = "LORES_";

    // That set is for OpenGL ES 2, on which the renderer does not run.
    static bool UseLowResolutionAssets() { return false; }

    static std::string GetRemoteFileNameNormal(const std::string& fileName, const BundleHashMap& bundleHashMap);
    static std::string GetRemoteFileNameLowRes(const std::string& fileName, const BundleHashMap& bundleHashMap);

    std::string GetRemoteFileName(const std::string& fileName, const BundleHashMap& bundleHashMap) const override;
    std::optional<std::string> GetPlatformName(RuntimePlatform platform) const override;
};

}  // namespace quillby::game
