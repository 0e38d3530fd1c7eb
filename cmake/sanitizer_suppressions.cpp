// Linked into every program of a sanitizer build. Fontconfig, which the SVG renderer loads, keeps its
// configuration until the process ends; those blocks are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// The GL driver that the window loads keeps blocks that it never frees, and is unloaded before the leak check, which
// then can neither find their owners nor name the library. Libraries therefore stay loaded until the process ends, so
// that what they hold stays reachable, and what leaks is still reported with its library's name.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
