#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/ordered_map.h"
#include "base/record/enumeration.h"
#include "engine/scene/callback.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// A content value was asked for as another type than it has.
class InvalidCastError : public std::runtime_error {
public:
    InvalidCastError(const std::type_info& held, const std::type_info& wanted);
};

// The callback type under which a lambda or a method is stored: its parameters, taken by value.
template <class Function>
struct CallbackFor : CallbackFor<decltype(&Function::operator())> {};
template <class Result, class Class, class... Args>
struct CallbackFor<Result (Class::*)(Args...)> {
    using Type = Callback<std::remove_cvref_t<Args>...>;
};
template <class Result, class Class, class... Args>
struct CallbackFor<Result (Class::*)(Args...) const> : CallbackFor<Result (Class::*)(Args...)> {};

// One value given to a view: none, or anything that can be copied. Its type is kept exactly, so an `int` is not an
// `int64_t` nor a `float` a `double`, with these exceptions:
//  - every kind of text is a `std::string`;
//  - an enumeration and its underlying integer are the same;
//  - an engine object is a `Ref` to any class or interface that it is, and none once it is gone;
//  - a lambda, or `{this, &Class::Method}`, is a `Callback` of its parameters;
//  - an empty `optional` is none, and a full one its value.
class ContentValue {
public:
    ContentValue() = default;

    template <class T>
        requires(!std::same_as<T, ContentValue>)
    ContentValue(T value) {
        Store(std::move(value));
    }

    // A callback that ends with its target.
    template <class Target, class Function>
        requires requires { typename std::void_t<decltype(*std::declval<Target>())>; } &&
                 (std::is_member_function_pointer_v<Function> || std::is_class_v<Function>)
    ContentValue(Target target, Function function)
        : m_value(typename CallbackFor<Function>::Type(target, std::move(function))) {}

    bool IsNone() const;

    template <class T>
    bool Is() const {
        if constexpr (IS_REF<T>) {
            return AsObject().template Is<std::remove_pointer_t<decltype(T().Get())>>();
        } else {
            return m_value.type() == typeid(Stored<T>);
        }
    }

    // Throws an InvalidCastError unless it is a T. None is an empty `Ref`, callback, text or `shared_ptr`.
    template <class T>
    T As() const {
        if constexpr (std::is_constructible_v<T, std::nullptr_t> || std::same_as<T, std::string>) {
            if (IsNone() && !std::is_arithmetic_v<T>) return T();
        }
        if (!Is<T>()) throw InvalidCastError(m_value.type(), typeid(T));
        if constexpr (IS_REF<T>) {
            return AsObject().template As<std::remove_pointer_t<decltype(T().Get())>>();
        } else {
            return static_cast<T>(*std::any_cast<Stored<T>>(&m_value));
        }
    }

    // None is false, a number is true unless it is 0, and a text has to spell true or false.
    bool ToBoolean() const;
    // As a label shows it; empty for none.
    std::string ToText() const;

private:
    template <class T>
    static constexpr bool IS_REF = requires(T value) { []<class U>(Ref<U>) {}(value); };
    template <class T>
    static constexpr bool IS_OPTIONAL = requires(T value) { []<class U>(std::optional<U>&) {}(value); };
    template <class T>
    using Stored = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

    template <class T>
    void Store(T value) {
        static_assert(!std::same_as<T, size_t> && !std::same_as<T, long long>,
                      "Say whether it is an int or an int64_t");
        if constexpr (std::is_null_pointer_v<T> || std::same_as<T, std::nullopt_t>) {
            m_value.reset();
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            m_value = std::string(std::move(value));
        } else if constexpr (IS_OPTIONAL<T>) {
            if (value) Store(std::move(*value));
        } else if constexpr (IS_REF<T>) {
            m_value = value.template As<Object>();
        } else if constexpr (std::is_convertible_v<T, Object*>) {
            m_value = Ref<Object>(value);
        } else if constexpr (std::is_enum_v<T>) {
            m_value = static_cast<Stored<T>>(value);
            if constexpr (NamedEnum<T>) m_enumName = NameOf(value);
        } else if constexpr (std::is_base_of_v<CallbackBinding, T>) {
            if (value) m_value = std::move(value);
        } else if constexpr (requires { &T::operator(); }) {
            m_value = typename CallbackFor<T>::Type(std::move(value));
        } else {
            m_value = std::move(value);
        }
    }

    Ref<Object> AsObject() const;

    std::any m_value;
    std::string_view m_enumName;
};

// The named values and callbacks that a view or a popup is given. Copies of a table share their entries.
//
//     PopupHost::Show<QuestionPopup>({{"title", "Leave?"}, {"lives", 3}, {"OnYes", {this, &Level::Leave}}});
class ContentTable {
public:
    using Entries = OrderedMap<std::string, ContentValue>;

    // One pair of braces in a table's list.
    struct Entry {
        std::string key;
        ContentValue value;
    };

    ContentTable() = default;
    ContentTable(std::initializer_list<Entry> entries);
    // Moving copies too, so that there is no table without entries.
    ContentTable(const ContentTable&) = default;
    ContentTable& operator=(const ContentTable&) = default;

    ContentValue& operator[](const std::string& key) { return (*m_entries)[key]; }
    // True for a key whose value is none, too.
    bool Contains(std::string_view key) const { return m_entries->contains(key); }
    const ContentValue* Find(std::string_view key) const { return FindValue(*m_entries, key); }
    void Remove(const std::string& key) { m_entries->erase(key); }
    bool IsEmpty() const { return m_entries->empty(); }

    // `defaultValue` when the key is missing or its value none. Throws an InvalidCastError for another type.
    template <class T>
    T Get(std::string_view key, std::type_identity_t<T> defaultValue = T()) const {
        const ContentValue* value = Find(key);
        return value && !value->IsNone() ? value->As<T>() : std::move(defaultValue);
    }

    // In the order they were added.
    const Entries& All() const { return *m_entries; }

private:
    std::shared_ptr<Entries> m_entries = std::make_shared<Entries>();
};

}  // namespace quillby::korvel
