#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "engine/scene/object.h"

// How content gets at code: classes, fields and methods by name.
//
//     COMPONENT(MessagePopup);
//
//     void MessagePopup::Describe(Fields<MessagePopup>& fields) {
//         fields.Base<Popup>();
//         FIELD(m_title);     // `title` in a template; a Ref may name an object, a template or an asset
//         METHOD(OnOk);       // for buttons, clip events and SendMessage
//     }
//
// A class with no fields or methods of its own needs no Describe.

// In the class's .cpp, at namespace scope. An abstract class needs neither.
#define COMPONENT(Class) QUILLBY_REGISTER_CLASS(Class, ::quillby::engine::Component)
#define ASSET(Class) QUILLBY_REGISTER_CLASS(Class, ::quillby::engine::Asset)

// The method takes nothing, or one bool, number, string or enumeration.
#define METHOD(method)                                                                               \
    ::quillby::engine::detail::AddMethod<typename std::remove_reference_t<decltype(fields)>::Record, \
                                         &std::remove_reference_t<decltype(fields)>::Record::method>(#method)

#define QUILLBY_REGISTER_CLASS(Class, Base) \
    [[maybe_unused]] static const bool is##Class##Registered = ::quillby::engine::detail::AddClass<Class, Base>(#Class)

namespace quillby::engine {

class Asset;
class Component;
class SceneElement;

// A class that content can name.
struct ObjectClass {
    // Null for a class that is not registered.
    static const ObjectClass* Find(std::string_view name);
    static const ObjectClass* Of(const Object& object);
    // In order of name.
    static std::vector<const ObjectClass*> All();

    std::string_view name;
    bool isComponent;
    std::unique_ptr<Object> (*create)();
    const Type& (*type)();
};

// "MessagePopup", registered or not.
std::string ClassNameOf(const std::type_info& type);

// One described field of one object.
struct FieldAddress {
    const Type* type = nullptr;
    void* value = nullptr;

    // Null if the field is missing or of another type.
    template <class T>
    T* As() const {
        return type && *type->id == typeid(T) ? static_cast<T*>(value) : nullptr;
    }
    explicit operator bool() const { return type != nullptr; }
};

// The path leads through nested records with dots. After writing to a component's field, call NotifyFieldsChanged.
FieldAddress FindField(Object& object, std::string_view path);

bool HasMethod(const Object& object, std::string_view method);
// The argument is converted to the method's parameter. False if the object has no such METHOD.
bool CallMethod(Object& object, std::string_view method, std::string_view argument = {});

// A call that a template asks for, written "Close", "Select(2)" or "Panel.Show". Without an object's name it goes to
// the nearest object, from the caller upwards, that has the method.
struct MethodCall {
    static MethodCall Parse(std::string_view text);
    std::string ToString() const;

    bool IsEmpty() const { return method.empty(); }
    // Null if nothing would take the call.
    Ref<SceneElement> FindReceiver(const SceneElement& caller) const;
    // Logs an error if nothing takes it.
    void Invoke(const SceneElement& caller) const;

    std::string target;
    std::string method;
    std::string argument;
};

// What CheckContent reports to. The content builder adds the file and line.
class ContentCheck {
public:
    virtual ~ContentCheck() = default;

    virtual void Error(std::string_view message) = 0;
    // An error unless the name is empty or a builder step has made a "text", a "sound", ... of that name.
    virtual void Expect(std::string_view kind, std::string_view name) = 0;
};

namespace detail {

using MethodThunk = void (*)(Object&, std::string_view argument);
using Retarget = std::function<Object*(Object*)>;

void RegisterObjectClass(const std::type_info& id, const ObjectClass& objectClass);
void RegisterMethod(std::string_view name, ObjectTest isOwner, MethodThunk call);
void RegisterRefType(const std::type_info& id, void (*retarget)(void* ref, const Retarget&));
// Points every Ref among the object's fields at what `retarget` makes of its target.
void RetargetRefs(Object& object, const Retarget& retarget);

void ReadArgument(const Type& type, void* value, std::string_view text);
Object* ReadRef(const Json& json, const ReadOptions& options, ObjectTest test, const std::type_info& wanted);
Json WriteRef(const Object* target);

template <class T, class Base>
bool AddClass(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T>);
    if constexpr (!std::is_abstract_v<T>) {
        auto create = []() -> std::unique_ptr<Object> { return std::unique_ptr<Object>(new T()); };
        RegisterObjectClass(typeid(T), {name, std::is_same_v<Base, Component>, create, &TypeOf<T>});
    }
    return true;
}

template <class Owner, class Result, class Parameter>
std::decay_t<Parameter> ParameterOf(Result (Owner::*)(Parameter));
template <class Owner, class Result, class Parameter>
std::decay_t<Parameter> ParameterOf(Result (Owner::*)(Parameter) const);

template <class T, auto Method>
void AddMethod(std::string_view name) {
    RegisterMethod(name, IsA<T>, [](Object& object, [[maybe_unused]] std::string_view text) {
        T& self = static_cast<T&>(object);
        if constexpr (std::is_invocable_v<decltype(Method), T&>) {
            (self.*Method)();
        } else if constexpr (std::is_invocable_v<decltype(Method), T&, std::string_view>) {
            (self.*Method)(text);
        } else {
            decltype(ParameterOf(Method)) argument{};
            ReadArgument(TypeOf<decltype(argument)>(), &argument, text);
            (self.*Method)(argument);
        }
    });
}

template <class T>
void RetargetRef(void* value, const Retarget& retarget) {
    Ref<T>& ref = *static_cast<Ref<T>*>(value);
    if (Object* target = ref.Identity().Resolve()) ref = dynamic_cast<T*>(retarget(target));
}

template <class T>
inline const bool IS_REF_REGISTERED = (RegisterRefType(typeid(Ref<T>), RetargetRef<T>), true);

}  // namespace detail
}  // namespace quillby::engine

namespace quillby {

// Stored as the target's name. T must be complete where the field is listed.
template <class T>
struct Codec<engine::Ref<T>> {
    static void Read(engine::Ref<T>& ref, const Json& json, const ReadOptions& options) {
        (void)&engine::detail::IS_REF_REGISTERED<T>;
        ref = dynamic_cast<T*>(engine::detail::ReadRef(json, options, engine::detail::IsA<T>, typeid(T)));
    }
    static Json Write(const engine::Ref<T>& ref, const WriteOptions&) {
        return engine::detail::WriteRef(ref.Identity().Resolve());
    }
};

template <>
struct Codec<engine::MethodCall> {
    static void Read(engine::MethodCall& call, const Json& json, const ReadOptions&) {
        call = engine::MethodCall::Parse(json.IsNull() ? "" : json.AsString());
    }
    static Json Write(const engine::MethodCall& call, const WriteOptions&) { return call.ToString(); }
};

}  // namespace quillby
