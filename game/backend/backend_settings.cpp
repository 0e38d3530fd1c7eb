/*
 * Builds the settings from the built-in text and lays an optional file in the persistent data
 * folder over them. The Describe functions name the fields that both reads fill. Get hands out a
 * mutable reference, so a change made through it reaches later callers too.
 */
#include "game/backend/backend_settings.h"

#include "base/files.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/platform/folders.h"

namespace quillby::game {
namespace {

struct LoadedSettings {
    LoadedSettings() {
        const auto builtIn = engine::Assets::Require<engine::TextAsset>("backendSettings");
        settings = FromJson<BackendSettings>(builtIn->Text(), BackendSettings::FILE_NAME);

        const Path file = engine::Folders::PersistentData() / BackendSettings::FILE_NAME;
        if (const auto changes = TryReadFile(file)) {
            // A map is read anew, so the hosts of the environments that the file leaves out are put back.
            std::map<std::string, std::string> hosts = settings.gameServerHosts;
            ReadInto(settings, Json::Parse(*changes, file.string()), file.string());
            // merge adds just the absent keys, so the file wins: with built-in hosts for a and b
            // and a file naming b, a comes back and b keeps the file's host.
            settings.gameServerHosts.merge(hosts);
        }
    }

    BackendSettings settings;
};

}  // namespace

void BackendSettings::DiagnosticAddresses::Describe(Fields<DiagnosticAddresses>& fields) {
    FIELD(cloud);
    FIELD(web);
    FIELD(dns);
}

void BackendSettings::Describe(Fields<BackendSettings>& fields) {
    FIELD(useStandIns);
    FIELD(encryptionKey);
    FIELD(encryptionIv);
    FIELD(gameServerHosts);
    FIELD(gameServerUrl);
    FIELD(diagnosticAddresses);
    FIELD(services);
}

BackendSettings& BackendSettings::Get() {
    return engine::Service<LoadedSettings>().settings;
}

}  // namespace quillby::game
