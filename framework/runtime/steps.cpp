/*
 * Drives a coroutine from wait to wait, letting nested steps run to their end before the outer
 * code goes on.
 */
#include "framework/runtime/steps.h"

namespace quillby::korvel {

Steps& Steps::operator=(Steps&& other) noexcept {
    // The old handle ends up in the local and is destroyed with it.
    Steps taken(std::move(other));
    std::swap(m_handle, taken.m_handle);
    return *this;
}

Steps::~Steps() {
    if (m_handle) m_handle.destroy();
}

bool Steps::Resume(Yield& next) {
    if (!m_handle || m_handle.done()) return false;
    promise_type& promise = m_handle.promise();
    // Code that yields further steps has no wait to report yet, so the loop enters them in the
    // same call.
    do {
        if (promise.m_inner.Resume(next)) return true;
        promise.m_inner = {};
        promise.m_yieldedSteps = false;
        promise.m_next = &next;
        m_handle.resume();
        if (promise.m_error) std::rethrow_exception(promise.m_error);
    } while (promise.m_yieldedSteps);
    return !m_handle.done();
}

const char* Steps::Description() const {
    return m_handle ? m_handle.promise().m_description : "";
}

std::suspend_always Steps::promise_type::yield_value(Yield wait) {
    *m_next = std::move(wait);
    return {};
}

}  // namespace quillby::korvel
