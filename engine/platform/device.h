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
    // What the program has allocated and not yet freed. Unlike the memory in use, this falls whenever memory is freed,
    // so it is what shows a leak.
    static int64_t AllocatedBytes();
    // What the allocator holds of the system's memory, and how much of that is freed and kept for later.
    static int64_t HeapBytes();
    static int64_t HeapFreeBytes();
    // The address space that the process has reserved, whether or not its pages are in memory.
    static int64_t ReservedMemoryBytes();
    // Hands back to the system the pages that freed memory has left empty, which the allocator would otherwise keep
    // for later: after a large scene has gone, they would stay with the process for good.
    static void ReleaseFreedMemory();
    // Gives each block of a picture's size pages of its own, which go back to the system as soon as it is freed,
    // rather than a place in the heap that a smaller block left over keeps from being handed back.
    static void KeepLargeBlocksApart();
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
