/*
 * Loads the build's configuration on first use and keeps it in a service, where Get finds it on
 * later calls. Set is the one way in, for the built-in text as for a replacement, so
 * KorvelConfig::cheats follows whichever configuration is in force.
 */
#include "framework/data/build_info.h"

#include <optional>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "framework/runtime/engine_names.h"
#include "framework/runtime/korvel_config.h"

namespace quillby::korvel {
namespace {

struct LoadedBuildInfo {
    // The flag is static and outlives this holder, so it is switched off here; otherwise it would
    // stay on with no configuration behind it.
    ~LoadedBuildInfo() { KorvelConfig::cheats = false; }

    std::optional<BuildInfo> info;
};

}  // namespace

void BuildInfo::Describe(Fields<BuildInfo>& fields) {
    FIELD(buildRevision);
    FIELD(buildType);
    FIELD(buildVersion);
    FIELD(cheats);
    FIELD(distributionChannel);
    FIELD(serverEnvironment);
    FIELD(branch);
    FIELD(commitShort);
    FIELD(enableAutomation);
    FIELD(automationSpeedIndex);
    FIELD(automationConfig);
    FIELD(uploadAssetBundles);
    FIELD(includeOnlyStartupAssets);
    FIELD(offlineAssets);
}

const BuildInfo* BuildInfo::Get() {
    const std::optional<BuildInfo>& loaded = Service<LoadedBuildInfo>().info;
    if (loaded) return &*loaded;

    const auto resource = Assets::Load<TextAsset>("gameConfig");
    // A failure is not remembered: the next call looks for the text, and logs, again.
    if (!resource) {
        Log::Error("Cannot find gameConfig.json resource");
        return nullptr;
    }
    const std::string text = resource->Text();
    Log::Info("Deserializing BuildInfo:\n{}", text);
    // Set fills the optional that `loaded` refers to, so it can be dereferenced below.
    Set(FromJson<BuildInfo>(text, "gameConfig.json"));
    Log::Info("Read the build settings {}", ToJson(*loaded));
    return &*loaded;
}

void BuildInfo::Set(BuildInfo info) {
    KorvelConfig::cheats = info.cheats;
    Service<LoadedBuildInfo>().info = std::move(info);
}

bool BuildInfo::IsProduction() {
    const BuildInfo* info = Get();
    return info && info->serverEnvironment == Environment::Production;
}

std::string BuildInfo::Version() const {
    std::string version = VersionWithoutEnv();
    if (serverEnvironment == Environment::Staging) version += 's';
    if (serverEnvironment == Environment::Development) version += 'd';
    // Production is marked only with cheats on, giving "pc"; Local has no mark.
    if (serverEnvironment == Environment::Production && cheats) version += 'p';
    if (cheats) version += 'c';
    return version;
}

}  // namespace quillby::korvel
