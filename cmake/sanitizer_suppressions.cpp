// Linked into every program of a sanitizer build. Fontconfig, which the SVG renderer loads, keeps its
// configuration until the process ends; those blocks are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
