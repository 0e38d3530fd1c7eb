/*
 * Looks up classes, fields and methods by name and carries out calls written in content. The
 * Register functions fill one process-wide Registry: classes by name and by type_info, methods by
 * name, and retarget functions by Ref type. A class's methods are entered when its type is first
 * asked for, so FindMethod asks for it before searching. MethodCall goes from text through Parse
 * to FindReceiver, and Invoke then sends the message to the object found.
 */
#include "engine/scene/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tree_builder.h"

namespace quillby::engine {
namespace {

struct Method {
    detail::ObjectTest isOwner;
    detail::MethodThunk call;
};

struct Registry {
    static Registry& Instance() {
        static auto* registry = new Registry();
        return *registry;
    }

    // The views do not own their text, so a registered name must last as long as the registry; the
    // macros pass literals. Map nodes do not move, which lets classesByType and callers keep
    // pointers to the values.
    std::map<std::string_view, ObjectClass> classes;
    // By address: a program has one type_info for each type, and this is looked up for every copied component.
    std::unordered_map<const std::type_info*, const ObjectClass*> classesByType;
    std::unordered_map<const std::type_info*, void (*)(void*, const detail::Retarget&)> refTypes;
    std::multimap<std::string_view, Method> methods;
};

const Method* FindMethod(const Object& object, std::string_view name) {
    // Methods are registered by Describe, which runs when a class's type is first asked for.
    if (const ObjectClass* objectClass = ObjectClass::Of(object)) objectClass->type();
    const Method* mostDerived = nullptr;
    // Equal names keep their order of registration, so the last owner found wins. That is the most
    // derived one as long as base classes register before their subclasses.
    for (auto [entry, end] = Registry::Instance().methods.equal_range(name); entry != end; ++entry) {
        if (entry->second.isOwner(const_cast<Object*>(&object))) mostDerived = &entry->second;
    }
    return mostDerived;
}

bool TakesCall(const SceneObject& object, std::string_view method) {
    return std::ranges::any_of(object.Components(), [&](const auto& part) { return HasMethod(*part, method); });
}

}  // namespace

const ObjectClass* ObjectClass::Find(std::string_view name) {
    return FindValue(Registry::Instance().classes, name);
}

const ObjectClass* ObjectClass::Of(const Object& object) {
    const ObjectClass* const* found = FindValue(Registry::Instance().classesByType, &typeid(object));
    return found ? *found : nullptr;
}

std::vector<const ObjectClass*> ObjectClass::All() {
    std::vector<const ObjectClass*> all;
    for (const auto& [name, objectClass] : Registry::Instance().classes) all.push_back(&objectClass);
    return all;
}

std::string ClassNameOf(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = full ? full.get() : type.name();
    // The backward search for the scope starts at the first '<', so a qualified template argument
    // is not mistaken for it: "a::Box<b::Item>" gives "Box<b::Item>".
    const size_t scope = name.rfind("::", name.find('<'));
    return std::string(scope == name.npos ? name : name.substr(scope + 2));
}

FieldAddress FindField(Object& object, std::string_view path) {
    const ObjectClass* objectClass = ObjectClass::Of(object);
    if (!objectClass) return {};
    // Casting to void* gives the address of the complete object, which matches the type found from
    // its dynamic class.
    FieldAddress address{&objectClass->type(), dynamic_cast<void*>(&object)};
    for (const std::string& name : Split(path, '.')) {
        const Field* field = address.type->FindField(name);
        if (!field) return {};
        address = {&field->GetType(), field->In(address.value)};
    }
    return address;
}

bool HasMethod(const Object& object, std::string_view method) {
    return FindMethod(object, method) != nullptr;
}

bool CallMethod(Object& object, std::string_view method, std::string_view argument) {
    const Method* found = FindMethod(object, method);
    if (found) found->call(object, argument);
    return found != nullptr;
}

MethodCall MethodCall::Parse(std::string_view text) {
    MethodCall call;
    // The argument is cut off before the dot is looked for, so "Panel.Seek(0.5)" splits into
    // "Panel", "Seek" and "0.5". Taking the last dot lets a target's name contain dots itself.
    if (const size_t open = text.find('('); open != text.npos) {
        if (!text.ends_with(')')) throw JsonError(fmt::format("the call \"{}\" lacks its closing bracket", text));
        call.argument = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    if (const size_t dot = text.rfind('.'); dot != text.npos) {
        call.target = text.substr(0, dot);
        text.remove_prefix(dot + 1);
    }
    call.method = text;
    return call;
}

std::string MethodCall::ToString() const {
    // An empty argument drops its brackets, so "Close()" comes back as "Close".
    return (target.empty() ? "" : target + ".") + method + (argument.empty() ? "" : "(" + argument + ")");
}

Ref<SceneElement> MethodCall::FindReceiver(const SceneElement& caller) const {
    // A named target must take the call itself, with no climb to its parents. The unnamed search
    // below starts with the caller's own object.
    if (!target.empty()) {
        auto* named = static_cast<SceneObject*>(
            TreeBuilder::FindInScope(*caller.GetSceneObject(), target, detail::IsA<SceneObject>));
        return named && TakesCall(*named, method) ? named : nullptr;
    }
    for (Ref<Transform> node = caller.GetTransform(); node; node = node->Parent()) {
        if (TakesCall(*node->GetSceneObject(), method)) return node->GetSceneObject();
    }
    return nullptr;
}

void MethodCall::Invoke(const SceneElement& caller) const {
    // A destroyed caller is passed over silently, before FindReceiver would need its object.
    if (IsEmpty() || caller.IsDestroyed()) return;
    if (const Ref<SceneElement> receiver = FindReceiver(caller)) {
        receiver->SendMessage(method, argument);
    } else {
        Log::Error("Nothing takes the call {} from {}", ToString(), caller.HierarchyPath());
    }
}

namespace detail {

void RegisterObjectClass(const std::type_info& id, const ObjectClass& objectClass) {
    Registry& registry = Registry::Instance();
    const auto [entry, isNew] = registry.classes.emplace(objectClass.name, objectClass);
    if (!isNew) throw std::logic_error(fmt::format("Two classes are registered as {}", objectClass.name));
    registry.classesByType.emplace(&id, &entry->second);
}

void RegisterMethod(std::string_view name, ObjectTest isOwner, MethodThunk call) {
    Registry::Instance().methods.emplace(name, Method{isOwner, call});
}

void RegisterRefType(const std::type_info& id, void (*retarget)(void*, const Retarget&)) {
    Registry::Instance().refTypes.emplace(&id, retarget);
}

void RetargetRefs(Object& object, const Retarget& retarget) {
    VisitCustomValues(ObjectClass::Of(object)->type(), dynamic_cast<void*>(&object),
                      [&](const Type& type, void* value) {
                          if (const auto* retargetRef = FindValue(Registry::Instance().refTypes, type.id))
                              (*retargetRef)(value, retarget);
                      });
}

void ReadArgument(const Type& type, void* value, std::string_view text) {
    // Without text the value stays as the caller made it: AddMethod value-initializes it, so an
    // int parameter gets 0.
    if (text.empty()) return;
    Json argument = text;
    if (type.kind == Type::Kind::Bool) {
        argument = text == "true" || text == "1";
    } else if (type.kind != Type::Kind::String) {
        if (const auto real = ParseNumber<double>(text)) argument = *real;
        // Tried last so that a whole number replaces the real: "2" is passed as an integer. Text
        // that is neither stays a string, such as the name of an enumeration value.
        if (const auto integer = ParseNumber<int64_t>(text)) argument = *integer;
    }
    ReadValue(type, value, argument, "the argument of a call");
}

}  // namespace detail
}  // namespace quillby::engine
