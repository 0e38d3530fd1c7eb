/*
 * Builds the name under which a bundle is fetched from the server, and the platform name that goes
 * with it. The virtual getter picks between the two static forms.
 */
#include "game/common/asset_bundle_policy.h"

namespace quillby::game {

COMPONENT(AssetBundlePolicy);

std::string AssetBundlePolicy::GetRemoteFileNameNormal(const std::string& fileName,
                                                       const BundleHashMap& bundleHashMap) {
    const std::string* hash = FindValue(bundleHashMap, fileName);
    // With the hash "3fa", "ui" becomes "ui_3fa"; a bundle missing from the map keeps its plain
    // name.
    return hash ? fileName + "_" + *hash : fileName;
}

std::string AssetBundlePolicy::GetRemoteFileNameLowRes(const std::string& fileName,
                                                       const BundleHashMap& bundleHashMap) {
    // The hash is looked up by the unprefixed name and the prefix added afterwards, giving
    // "LORES_ui_3fa".
    return std::string(LOW_RESOLUTION_FILE_NAME_PREFIX) + GetRemoteFileNameNormal(fileName, bundleHashMap);
}

std::string AssetBundlePolicy::GetRemoteFileName(const std::string& fileName,
                                                 const BundleHashMap& bundleHashMap) const {
    return UseLowResolutionAssets() ? GetRemoteFileNameLowRes(fileName, bundleHashMap)
                                    : GetRemoteFileNameNormal(fileName, bundleHashMap);
}

std::optional<std::string> AssetBundlePolicy::GetPlatformName(RuntimePlatform platform) const {
    // No name at all, so the caller has to handle an empty result.
    if (platform == RuntimePlatform::Other) return std::nullopt;
    // The desktops share the iPhone's bundles.
    return platform == RuntimePlatform::Android ? "Android" : "iOS";
}

}  // namespace quillby::game
