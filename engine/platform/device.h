#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillby::engine {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

// Facts about the machine and its user's settings.
class Device {
public:
    static std::string Model();
    static std::string OperatingSystem();
    static std::string ProcessorType();
    static int ProcessorCount();
    static int MemoryMegabytes();
    // What this process has in memory now.
    static int64_t UsedMemoryBytes();
    // Random, and kept with the preferences: it says nothing about the hardware.
    static std::string UniqueIdentifier();

    // "de_DE"; "en_US" when the user has set none.
    static std::string Locale();
    // The locale's language by its English name: "German".
    static std::string SystemLanguage();

    // A machine that has only its loopback interface can still reach a local server, so this is reachable unless
    // it is overridden. While it is NotReachable, web requests fail as offline.
    static NetworkReachability Reachability();
    static void OverrideReachability(NetworkReachability reachability);
};

}  // namespace quillby::engine
