#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace quillby::engine {

// The part of a Callback that does not depend on its arguments: whom it is bound to and what it compares by.
class CallbackBinding {
public:
    // It was bound to an object, and that object is gone.
    bool IsExpired() const { return m_owner.slot != 0 && !m_owner.Resolve(); }
    bool IsBoundTo(const Object* object) const { return object && m_owner == object->Identity(); }

protected:
    template <class T>
    void BindTo(T* target) {
        m_address = target;
        if constexpr (std::is_polymorphic_v<T>) {
            m_address = dynamic_cast<const void*>(target);
            if (const auto* object = dynamic_cast<const Object*>(target)) m_owner = object->Identity();
        }
    }
    template <class Function>
    void IdentifyBy(const Function& function) {
        if constexpr (std::is_member_function_pointer_v<Function> || std::is_pointer_v<Function>) {
            static_assert(sizeof function <= sizeof m_function);
            std::memcpy(m_function.data(), &function, sizeof function);
        } else {
            m_function = {0, NextClosureNumber()};
        }
    }
    bool IsSameBinding(const CallbackBinding& other) const {
        return m_owner == other.m_owner && m_address == other.m_address && m_function == other.m_function;
    }

private:
    static uintptr_t NextClosureNumber();

    ObjectId m_owner;
    const void* m_address = nullptr;
    std::array<uintptr_t, 2> m_function{};
};

template <class Function, class T, class... Args>
concept CallableOn = (std::is_member_function_pointer_v<Function> && std::is_invocable_v<Function, T*, Args...>) ||
                     (!std::is_member_function_pointer_v<Function> && std::is_invocable_v<Function&, Args...>);

// Something to call later, which is harmless to call when it is empty or its object is gone.
//
//     Callback<int> onScore = {this, &Hud::ShowScore};     // ends with the object; equal to any other made so
//     Callback<> onDone = {this, [this] { Close(); }};     // ends with the object; equal only to its copies
//     Callback<> onTap = [] { Log::Info("tap"); };         // never ends
//
// A target that is not an Object can be bound too, but then it must outlive the callback.
template <class... Args>
class Callback : public CallbackBinding {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
        requires(!std::is_base_of_v<CallbackBinding, Function> && std::is_invocable_v<Function&, Args...>)
    Callback(Function function) {
        IdentifyBy(function);
        m_call = std::move(function);
    }

    template <class T, class Function>
        requires CallableOn<Function, T, Args...>
    Callback(T* target, Function function) {
        if (!target) return;
        BindTo(target);
        IdentifyBy(function);
        if constexpr (std::is_member_function_pointer_v<Function>) {
            m_call = [target, function](Args... args) { (target->*function)(std::forward<Args>(args)...); };
        } else {
            m_call = std::move(function);
        }
    }

    template <class T, class Function>
        requires CallableOn<Function, T, Args...>
    Callback(const Ref<T>& target, Function function) : Callback(target.Get(), std::move(function)) {}

    explicit operator bool() const { return m_call && !IsExpired(); }
    void operator()(Args... args) const {
        if (*this) m_call(std::forward<Args>(args)...);
    }
    bool operator==(const Callback& other) const { return IsSameBinding(other); }

private:
    std::function<void(Args...)> m_call;
};

// An event with any number of listeners, called in the order they were added. Listeners bound to an object leave
// with it. A call reaches those who were listening when it began, whatever they add, remove or destroy meanwhile.
//
//     m_button->Clicked.Add(this, &Menu::OnPlay);
template <class... Args>
class Signal {
public:
    using Listener = Callback<Args...>;

    void Add(Listener listener) {
        if (listener) Edit().push_back(std::move(listener));
    }
    template <class Target, class Function>
    void Add(const Target& target, Function function) {
        Add(Listener(target, std::move(function)));
    }
    // Takes out the latest equal listener.
    void Remove(const Listener& listener) {
        if (!m_listeners) return;
        Listeners& listeners = Edit();
        auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
        if (found != listeners.rend()) listeners.erase(std::next(found).base());
    }
    template <class Target, class Method>
    void Remove(const Target& target, Method method) {
        Remove(Listener(target, method));
    }
    void RemoveAll(const Object* target) {
        if (m_listeners) std::erase_if(Edit(), [&](const Listener& listener) { return listener.IsBoundTo(target); });
    }
    void Clear() { m_listeners.reset(); }
    void operator+=(Listener listener) { Add(std::move(listener)); }
    void operator-=(const Listener& listener) { Remove(listener); }

    bool IsEmpty() const {
        return !m_listeners || std::all_of(m_listeners->begin(), m_listeners->end(),
                                           [](const Listener& listener) { return listener.IsExpired(); });
    }
    void operator()(Args... args) const {
        ForEach([&](const Listener& listener) { listener(args...); });
    }
    template <class Visit>
    void ForEach(Visit visit) const {
        if (const std::shared_ptr<Listeners> listeners = m_listeners) {
            for (const Listener& listener : *listeners) visit(listener);
        }
    }

private:
    using Listeners = std::vector<Listener>;

    // The list is shared with calls in progress and with copies, so a change may have to copy it first.
    Listeners& Edit() {
        if (!m_listeners) m_listeners = std::make_shared<Listeners>();
        if (m_listeners.use_count() > 1) m_listeners = std::make_shared<Listeners>(*m_listeners);
        std::erase_if(*m_listeners, [](const Listener& listener) { return listener.IsExpired(); });
        return *m_listeners;
    }

    std::shared_ptr<Listeners> m_listeners;
};

void LogException(const std::exception& exception);

// Runs code that the engine calls on the game's behalf: what it throws is logged and goes no further.
template <class Function>
void Guarded(Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        LogException(exception);
    }
}

}  // namespace quillby::engine
