#include "tests/support/allocations/allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int64_t allocationCount = 0;
}

int64_t quillby::test::AllocationCount() {
    return allocationCount;
}

// The sanitizers bring operators of their own, and under them the count stays 0.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
