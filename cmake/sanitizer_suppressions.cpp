// Linked into every program of a sanitizer build. Fontconfig, which the SVG renderer loads, keeps its
// configuration until the process ends; those blocks are not ours to free. Nor are those of the D-Bus library, which
// the window's platform layer starts for the desktop's services: it keeps its process-wide state after the last
// connection has closed, and only a call that the platform layer leaves to its callers would free it, a call that
// is unsafe while any other part of the process may still use the bus.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

// The GL driver that the window loads keeps blocks that it never frees, and is unloaded before the leak check, which
// then can neither find their owners nor name the library. Libraries therefore stay loaded until the process ends, so
// that what they hold stays reachable, and what leaks is still reported with its library's name.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
