// Linked into every program of a ThreadSanitizer build. The C++ runtime is not built with the sanitizer, so it cannot
// see the runtime's own atomic count on an exception that a task's future carries to another thread: when the task's
// thread drops the last hold after the waiting thread has read the message, the free looks unordered with that read.
extern "C" const char* __tsan_default_suppressions() {
    return "race:std::__exception_ptr::exception_ptr::_M_release\n"
           "race:std::runtime_error::~runtime_error\n";
}
