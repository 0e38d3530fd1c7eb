/*
 * Answers questions about the machine from the kernel's files, system calls, the allocator and the
 * environment, with a fallback for several facts that may not be available. Memory figures are
 * read afresh on each call. Two things are state rather than lookups: the identifier, kept in the
 * preferences, and the reachability, held in a service that an override writes to.
 */
#include "engine/platform/device.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include <unicode/locid.h>

#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

#include "base/crypto.h"
#include "base/text.h"
#include "engine/application.h"
#include "engine/platform/preferences.h"

namespace quillby::engine {
namespace {

struct Network {
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
};

utsname Kernel() {
    // Zeroed, so that the names are empty strings if the call fails.
    utsname names{};
    uname(&names);
    return names;
}

// What follows the colon on the first line that begins with the label; with no label, the whole first line.
std::string ReadSystemFact(const char* file, std::string_view label, std::string fallback) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // Every line begins with an empty label, so the first is returned. Without a colon, find
        // gives npos, and adding 1 wraps to 0, which keeps the whole line.
        if (line.starts_with(label)) return std::string(Trim(label.empty() ? line : line.substr(line.find(':') + 1)));
    }
    // Also reached when the file cannot be opened, as the stream then yields no lines.
    return fallback;
}

}  // namespace

std::string Device::Model() {
    return ReadSystemFact("/sys/class/dmi/id/product_name", "", "PC");
}

std::string Device::OperatingSystem() {
    const utsname kernel = Kernel();
    return std::string(kernel.sysname) + " " + kernel.release;
}

std::string Device::ProcessorType() {
    return ReadSystemFact("/proc/cpuinfo", "model name", Kernel().machine);
}

int Device::ProcessorCount() {
    // The library may report 0 when it cannot tell.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int Device::MemoryMegabytes() {
    // The product is taken before the shift: 4194304 pages of 4096 bytes make 16384.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

int64_t Device::UsedMemoryBytes() {
    int64_t mappedPages = 0, residentPages = 0;
    // The file counts in pages, with the resident ones second. If it cannot be read, the result is
    // 0.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

int64_t Device::AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    // The sanitizer's allocator stands in for the system's, which then holds nothing of ours.
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // The first figure leaves out blocks that were mapped on their own, so those are added.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

int64_t Device::HeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    return static_cast<int64_t>(__sanitizer_get_heap_size());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.arena + heap.hblkhd);
#endif
}

int64_t Device::HeapFreeBytes() {
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    return static_cast<int64_t>(__sanitizer_get_free_bytes());
#else
    // Blocks mapped on their own never show up here, since freeing them returns them to the
    // system.
    return static_cast<int64_t>(mallinfo2().fordblks);
#endif
}

int64_t Device::ReservedMemoryBytes() {
    int64_t mappedPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages;
    return mappedPages * sysconf(_SC_PAGESIZE);
}

void Device::ReleaseFreedMemory() {
    // Zero asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
}

void Device::KeepLargeBlocksApart() {
    // Fixing the threshold stops the allocator from raising it to the largest block freed so far, past which the
    // textures of a software renderer would all be placed in the heap.
    constexpr int LARGE_BLOCK_BYTES = 1 << 20;
    // Affects later allocations only, so it has to be called before the large blocks are made.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}

std::string Device::UniqueIdentifier() {
    constexpr std::string_view KEY = "DeviceIdentifier";
    // The first call stores 16 random bytes as 32 hex digits; later calls return the same text for
    // as long as the preference is kept.
    if (!Preferences::HasKey(KEY)) Preferences::SetString(KEY, ToHex(RandomBytes(16)));
    return Preferences::GetString(KEY);
}

std::string Device::Locale() {
    // From the strongest setting to the weakest; an empty one counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view setting = value;
        // "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "C", which the next check catches.
        const std::string_view locale = setting.substr(0, setting.find_first_of(".@"));
        // Leaves the loop instead of trying the next variable: LC_ALL=C overrides LANG=de_DE, so
        // the answer is "en_US".
        if (locale == "C" || locale == "POSIX") break;
        return std::string(locale);
    }
    return "en_US";
}

std::string Device::SystemLanguage() {
    icu::UnicodeString name;
    std::string text;
    return icu::Locale(Locale().c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name).toUTF8String(text);
}

NetworkReachability Device::Reachability() {
    // Without a running application the default of Network answers, which is ViaLocalArea.
    return Application::IsRunning() ? Service<Network>().reachability : Network().reachability;
}

void Device::OverrideReachability(NetworkReachability reachability) {
    Service<Network>().reachability = reachability;
}

}  // namespace quillby::engine
