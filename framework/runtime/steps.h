#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <source_location>
#include <utility>

#include "engine/scene/object.h"
#include "framework/runtime/yield.h"

namespace quillby::korvel {

// The code of a routine: the return type of every `CoName` coroutine. Nothing runs until it is given to `RunRoutine`.
//
//     co_yield Co::Wait(0.5f);      any wait of `Co`
//     co_yield {};                  the next frame
//     co_yield routine;             until it has ended; costs no frame if it already has
//     co_yield Base::CoAppear();    those steps in place, as if they were written here
//
// A member coroutine keeps the memory of its object (an engine object, or one that derives from
// `std::enable_shared_from_this`), so it may destroy or outlive it. Take parameters by value, and never make a
// capturing lambda a coroutine: references and captures are gone by the second step.
class [[nodiscard]] Steps {
public:
    class promise_type;

    // No steps: ends at once.
    Steps() = default;
    Steps(Steps&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Steps& operator=(Steps&& other) noexcept;
    ~Steps();

    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // Runs to the next yield and stores it in `next`. False at the end of the code. Throws what the code throws.
    bool Resume(Yield& next);

    // The signature of the coroutine.
    const char* Description() const;

private:
    explicit Steps(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

class Steps::promise_type {
public:
    promise_type() = default;

    template <class Self, class... Parameters>
    promise_type(Self& self, Parameters&...) {
        if constexpr (std::is_convertible_v<Self*, const engine::Object*>) {
            m_pin = engine::Pin(&self);
        } else if constexpr (requires { self.weak_from_this(); }) {
            m_sharedSelf = self.weak_from_this().lock();
        }
    }

    Steps get_return_object() { return Steps(std::coroutine_handle<promise_type>::from_promise(*this)); }

    std::suspend_always initial_suspend(std::source_location where = std::source_location::current()) {
        m_description = where.function_name();
        return {};
    }

    std::suspend_always yield_value(Yield wait);
    std::suspend_always yield_value(std::same_as<Steps> auto inner) {
        m_inner = std::move(inner);
        m_yieldedSteps = true;
        return {};
    }

    void return_void() {}
    void unhandled_exception() { m_error = std::current_exception(); }
    std::suspend_always final_suspend() noexcept { return {}; }

private:
    friend class Steps;

    engine::Pin m_pin;
    std::shared_ptr<const void> m_sharedSelf;
    const char* m_description = "";
    Yield* m_next = nullptr;
    Steps m_inner;
    bool m_yieldedSteps = false;
    std::exception_ptr m_error;
};

}  // namespace quillby::korvel
