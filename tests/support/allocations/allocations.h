#pragma once

#include <cstdint>

namespace quillby::test {

// How often this thread has called operator new.
int64_t AllocationCount();

}  // namespace quillby::test
