#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace quillby::game {

// The services SDK's core: its version, and where it keeps things between runs.
class NimbexSDK {
public:
    static constexpr std::string_view VERSION = "1.0.0.0";

    static void Initialize(std::string_view publisherName, std::string_view productName);
    // After this there is no session to restore.
    static void RemoveSessionRefreshToken();

    // The SDK's own files lie in this folder, below the saves.
    static Path StorageFolder();
    static std::string InstallationId();
};

namespace Vantor {

// What the SDK needs of the application's life. Every operation of the SDK returns at once, and its callbacks run only
// from `Update`, with no service on the stack: a callback may destroy the service that it came from.
class Application {
public:
    static void Update();
    static void Activate();
    static void Suspend();
    static void EnableInternalLogger(bool logHttpRequests);
    // For later requests other than downloads. Less than a second means the default of 30 seconds.
    static void SetRequestTimeout(int milliseconds);
};

}  // namespace Vantor
}  // namespace quillby::game
