#include <cstdlib>

#include "tools/sim/command_line.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The simulator builds and drops a level's whole state for every game. Memory freed at the end of one is kept for
    // the next, rather than handed back to the system and faulted in again page by page.
    constexpr int KEPT_BYTES = 256 << 20;
    constexpr int LARGEST_HEAP_BLOCK = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, KEPT_BYTES);
    mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
#endif
    return quillby::sim::RunCommandLine(argc, argv);
}
