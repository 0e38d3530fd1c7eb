/*
 * Forwards the SDK's settings and the program's life to the one shared Runtime, and derives from
 * it where the SDK's files lie.
 */
#include "game/backend/sdk/vantor/application.h"

#include "base/crypto.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "game/backend/sdk/vantor/runtime.h"

namespace quillby::game {

// Must come before anything that uses StorageFolder, such as the construction of Assets, or files
// are looked for in another folder.
void NimbexSDK::Initialize(std::string_view publisherName, std::string_view productName) {
    Vantor::Runtime::Get().subfolder = Path(publisherName) / productName;
}

void NimbexSDK::RemoveSessionRefreshToken() {
    std::error_code error;
    // A file that does not exist is no error here, so calling this twice logs nothing.
    std::filesystem::remove(Vantor::Runtime::Get().RefreshTokenFile(), error);
    if (error) Log::Warning("The stored session could not be removed: {}", error.message());
}

Path NimbexSDK::StorageFolder() {
    return Folders::PersistentData() / Vantor::Runtime::Get().subfolder;
}

std::string NimbexSDK::InstallationId() {
    constexpr std::string_view KEY = "VantorInstallationId";
    // Made once and then kept, so later calls return the same value.
    if (!Preferences::HasKey(KEY)) Preferences::SetString(KEY, NewUuid());
    return Preferences::GetString(KEY);
}

namespace Vantor {

void Application::Update() {
    Runtime::Get().Update();
}

void Application::Activate() {
    Runtime::Get().Activated();
}

void Application::Suspend() {
    Runtime::Get().Suspended();
}

void Application::EnableInternalLogger(bool logHttpRequests) {
    Runtime::Get().logsFailures = true;
    Runtime::Get().logsRequests = logHttpRequests;
}

void Application::SetRequestTimeout(int milliseconds) {
    // Whole seconds only: 2500 becomes 2, and 999 gives the default.
    Runtime::Get().timeoutSeconds = milliseconds < 1000 ? Runtime::DEFAULT_TIMEOUT_SECONDS : milliseconds / 1000;
}

}  // namespace Vantor
}  // namespace quillby::game
