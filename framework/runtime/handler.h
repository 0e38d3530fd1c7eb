#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/callback.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// A `Callback` that gives an answer. It is bound, ends and compares in the same way, and answers `Result{}` when it is
// empty or its object is gone.
template <class Result, class... Args>
class Handler : public CallbackBinding {
public:
    Handler() = default;

    template <class Function>
        requires(!std::is_base_of_v<CallbackBinding, Function> && std::is_invocable_r_v<Result, Function&, Args...>)
    Handler(Function function) {
        IdentifyBy(function);
        m_call = std::move(function);
    }

    template <class T, class Function>
        requires CallableOn<Function, T, Args...>
    Handler(T* target, Function function) : Handler(target, function, BoundTo(target, function)) {}

    // Compares as `target` and `identity`, but runs `call`.
    template <class T, class Function>
    Handler(T* target, const Function& identity, std::function<Result(Args...)> call) : m_call(std::move(call)) {
        if (target) BindTo(target);
        IdentifyBy(identity);
    }

    explicit operator bool() const { return m_call && !IsExpired(); }
    Result operator()(Args... args) const { return *this ? m_call(std::forward<Args>(args)...) : Result{}; }
    bool operator==(const Handler& other) const { return IsSameBinding(other); }

    // A method together with its object; anything else as it is.
    template <class T, class Function>
    static auto BoundTo(T* target, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            return std::bind_front(function, target);
        } else {
            return function;
        }
    }

private:
    std::function<Result(Args...)> m_call;
};

}  // namespace quillby::korvel
