#pragma once

#include <string>
#include <string_view>

#include "base/record/record.h"

namespace quillby::korvel {

// The build's own configuration, read once from the built-in text "gameConfig".
struct BuildInfo {
    NESTED_ENUMERATION(Environment, Local, Development, Staging, Production);

    static constexpr std::string_view DISTRIBUTION_CHANNEL_APPLE = "apple";
    static constexpr std::string_view DISTRIBUTION_CHANNEL_GOOGLE_PLAY = "googleplay";
    static constexpr std::string_view DISTRIBUTION_CHANNEL_PLAYTESTCLOUD = "opera";

    static void Describe(Fields<BuildInfo>& fields);

    // Null, with an error logged, when the text is missing. Throws a JsonError when it is broken.
    static const BuildInfo* Get();
    // Takes the place of the built-in configuration for this application: how a developer build turns cheats on.
    static void Set(BuildInfo info);
    static bool IsProduction();

    std::string VersionWithoutEnv() const { return buildVersion + "." + buildRevision; }
    // With marks for the environment and for cheats: "3.1.1234sc".
    std::string Version() const;

    std::string buildRevision;
    std::string buildType;
    std::string buildVersion;
    bool cheats = false;
    std::string distributionChannel;
    Environment serverEnvironment = Environment::Development;
    std::string branch;
    std::string commitShort;
    bool enableAutomation = false;
    int automationSpeedIndex = 0;
    std::string automationConfig;
    bool uploadAssetBundles = false;
    bool includeOnlyStartupAssets = false;
    bool offlineAssets = false;  // Play without the content and game servers.
};

}  // namespace quillby::korvel
