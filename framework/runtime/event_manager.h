#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/runtime/handler.h"
#include "framework/runtime/routine.h"
#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// The base of an event: its name says what happened, and `Args` what it carries.
//
//     struct CoinsChanged : Event<int64_t> {};
template <class... Args>
struct Event {
    using Arguments = std::tuple<Args&...>;

    // Gives the arguments their declared types for as long as `use` runs.
    template <class Use>
    static auto WithArguments(Use use, Args... args) {
        const Arguments arguments(args...);
        return use(&arguments);
    }
};

// The bus on which components that do not know each other talk.
//
//     EventManager::Register<CoinsChanged>(this, &Wallet::ShowCoins);
//     EventManager::Fire<CoinsChanged>(120);
//
// A handler is a method or a lambda, and takes either all of the event's arguments or none. It ends with its target if
// that is an engine `Object`, as every component is; any other target has to unregister. A fire reaches those who were
// registered when it began, in order, and goes on past one that throws.
class EventManager : public SingletonBehaviour<EventManager> {
public:
    // The same method of the same target is registered only once.
    template <class E, class T, class Function>
    static void Register(T* target, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            Add(KeyOf<E>(), EventHandler(target, function, Bound(MethodCall::Of<E>(target, function))));
        } else {
            auto call = [function](const void* arguments) mutable {
                return Call(function, *static_cast<const typename E::Arguments*>(arguments));
            };
            Add(KeyOf<E>(), EventHandler(target, function, std::move(call)));
        }
    }

    template <class E, class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    static void Unregister(T* target, Method method) {
        Remove(KeyOf<E>(), EventHandler(target, method, nullptr));
    }

    // Every handler of the event that is bound to `target`, lambdas too.
    template <class E>
    static void Unregister(const Object* target) {
        RemoveAll(KeyOf<E>(), target);
    }

    template <class E, class... Args>
    static void Fire(Args&&... args) {
        E::WithArguments([](const void* arguments) { Dispatch(KeyOf<E>(), arguments); }, std::forward<Args>(args)...);
    }

    // Handlers may return a `Routine`. The result ends one frame after the last of those, and is empty without any.
    template <class E, class... Args>
    static Routine FireAndWait(Args&&... args) {
        return E::WithArguments([](const void* arguments) { return WaitForAll(Dispatch(KeyOf<E>(), arguments)); },
                                std::forward<Args>(args)...);
    }

    static bool IsQuitting();

private:
    using EventKey = const void*;
    using EventHandler = Handler<Routine, const void*>;
    using Handlers = std::vector<EventHandler>;

    template <class E>
    static EventKey KeyOf() {
        static char key;
        return &key;
    }

    // A method and its target, as the bus keeps them. Only `invoke` depends on the event and the method, so that a
    // registration compiles that one function and leaves the rest of the handler to the bus.
    struct MethodCall {
        using Invoke = Routine (*)(const MethodCall& call, const void* arguments);

        template <class E, class T, class Method>
        static MethodCall Of(T* target, Method method) {
            static_assert(sizeof method <= sizeof(MethodCall::method));
            MethodCall call{&InvokeMethod<E, T, Method>, target, {}};
            std::memcpy(call.method.data(), &method, sizeof method);
            return call;
        }

        Invoke invoke;
        const void* target;
        std::array<uintptr_t, 2> method;
    };

    template <class E, class T, class Method>
    static Routine InvokeMethod(const MethodCall& call, const void* arguments) {
        Method method;
        std::memcpy(&method, call.method.data(), sizeof method);
        T* target = static_cast<T*>(const_cast<void*>(call.target));
        return CallMethod(target, method, *static_cast<const typename E::Arguments*>(arguments));
    }

    template <class T, class Method, class... Args>
    static Routine CallMethod(T* target, Method method, const std::tuple<Args&...>& arguments) {
        if constexpr (!std::is_invocable_v<Method, T*, Args&...>) {
            static_assert(sizeof...(Args) > 0 && std::is_invocable_v<Method, T*>, "The handler does not fit the event");
            return CallMethod(target, method, std::tuple<>());
        } else if constexpr (std::is_void_v<std::invoke_result_t<Method, T*, Args&...>>) {
            std::apply([&](Args&... args) { (target->*method)(args...); }, arguments);
            return {};
        } else {
            return std::apply([&](Args&... args) -> Routine { return (target->*method)(args...); }, arguments);
        }
    }

    template <class Function, class... Args>
    static Routine Call(Function& function, const std::tuple<Args&...>& arguments) {
        if constexpr (!std::is_invocable_v<Function&, Args&...>) {
            static_assert(sizeof...(Args) > 0 && std::is_invocable_v<Function&>, "The handler does not fit the event");
            return Call(function, std::tuple<>());
        } else if constexpr (std::is_void_v<std::invoke_result_t<Function&, Args&...>>) {
            std::apply(function, arguments);
            return {};
        } else {
            return std::apply(function, arguments);
        }
    }

    static std::function<Routine(const void*)> Bound(const MethodCall& call);
    static void Add(EventKey event, EventHandler handler);
    static void Remove(EventKey event, const EventHandler& handler);
    static void RemoveAll(EventKey event, const Object* target);
    static std::vector<Routine> Dispatch(EventKey event, const void* arguments);
    static Routine WaitForAll(std::vector<Routine> routines);

    Handlers& Edit(EventKey event);

    // A fire holds on to its list, and a change during one works on a copy.
    std::unordered_map<EventKey, std::shared_ptr<Handlers>> m_eventHandlers;
};

}  // namespace quillby::korvel
