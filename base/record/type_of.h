/*
 * Turns a C++ type into a Type table at compile time, by picking the Build template that fits it.
 * TypeOf is the way in: its first call for a type hands Build to NewType, and later calls return
 * the same table. The builders fill in captureless lambdas that take void* and cast back through
 * As. Element and key types are linked by the address of their TypeOf and not called during the
 * build, so a record may contain a list of its own kind without its table needing itself.
 */
#pragma once

// How a C++ type becomes a Type. Part of record.h; each template is only a few thunks, so that records compile quickly.

namespace quillby {
namespace detail {

// The void* carries no type, so the caller must pass an object of the T whose table the thunk came
// from.
template <class T>
[[clang::no_sanitize("undefined")]] T& As(void* value) {
    return *static_cast<T*>(value);
}
template <class T>
[[clang::no_sanitize("undefined")]] const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// sizeof needs a complete type, so a Codec that is only declared for T does not count.
template <class T>
concept HasCodec = requires { sizeof(Codec<T>); };
template <class T>
concept IsMap = requires { typename T::mapped_type; };
// A vector<bool> hands out proxies instead of bool references, so BuildList could not give the
// address of an item.
template <class T>
concept IsSet = requires { typename T::key_type; } || std::same_as<T, std::vector<bool>>;
template <class T>
concept IsPointer = requires { typename T::element_type; };
template <class T>
concept IsOptional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept IsList = requires(T list) { list[list.size()]; };

// A subclass that adds no fields inherits Describe, and with it the fields of the base that declares it.
template <class T, class Described>
void DescribeRecord(Type& type, void (*describe)(Fields<Described>&)) {
    Fields<T> fields(type);
    // An inherited Describe still takes the Fields of the class that declares it, which is how
    // Described can differ from T.
    if constexpr (std::same_as<T, Described>) {
        describe(fields);
    } else {
        fields.template Base<Described>();
    }
}

// Initializing this variable is what registers the class. A variable template is instantiated only
// where it is used, hence the otherwise idle address-of in BuildRecord.
template <class T>
inline const bool IS_REGISTERED = (RegisterClass(typeid(T), &TypeOf<T>), true);

template <class T>
void BuildRecord(Type& type) {
    type.kind = Type::Kind::Record;
    DescribeRecord<T>(type, &T::Describe);
    if constexpr (std::is_default_constructible_v<T>) {
        // Both stay null for a class without a default constructor. `destroy` casts straight back
        // to T, so it belongs with objects from this same table's `create`.
        type.create = []() -> void* { return new T(); };
        type.destroy = [](void* value) { std::default_delete<T>()(static_cast<T*>(value)); };
    }
    if constexpr (requires(T& record) { record.AfterRead(); }) {
        type.afterRead = [](void* value) { As<T>(value).AfterRead(); };
    }
    // Also true for a subclass that inherits ChooseClass, so building its table registers it too.
    if constexpr (requires { &T::ChooseClass; }) {
        type.chooseClass = &T::ChooseClass;
        type.classOf = [](const void* value) -> const std::type_info& { return typeid(*static_cast<const T*>(value)); };
        (void)&IS_REGISTERED<T>;
    }
}

template <class T>
void BuildList(Type& type) {
    type.kind = Type::Kind::List;
    type.element = &TypeOf<typename T::value_type>;
    type.size = [](const void* list) -> size_t { return As<T>(list).size(); };
    type.item = [](void* list, size_t index) -> void* { return std::addressof(As<T>(list)[index]); };
    type.resize = [](void* list, size_t size) {
        // A growable list is swapped for a fresh one, so no old items survive. A std::array has no
        // clear() and is left alone: asking one of 3 items for 4 gives false.
        if constexpr (requires(T& growing) { growing.clear(); }) {
            T(size).swap(As<T>(list));
        }
        return As<T>(list).size() == size;
    };
}

template <class T>
void BuildSet(Type& type) {
    using Key = typename T::value_type;
    type.kind = Type::Kind::Set;
    type.element = &TypeOf<Key>;
    type.clear = [](void* set) { As<T>(set).clear(); };
    type.forEach = [](const void* set, const Type::Visitor& visit) {
        // For a vector<bool> the key is a temporary, so the pointer is good only during the visit.
        for (const Key& key : As<T>(set)) visit(&key, nullptr);
    };
    type.insert = [](void* set, const Type::Filler& fill) -> void* {
        Key key{};
        fill(&key);
        // The end as hint makes sorted input cheap for a std::set, and appends for a vector<bool>,
        // which keeps its order and repeats.
        As<T>(set).insert(As<T>(set).end(), std::move(key));
        return nullptr;
    };
}

template <class T>
void BuildMap(Type& type) {
    using Key = typename T::key_type;
    type.kind = Type::Kind::Map;
    type.key = &TypeOf<Key>;
    type.element = &TypeOf<typename T::mapped_type>;
    type.clear = [](void* map) { As<T>(map).clear(); };
    type.forEach = [](const void* map, const Type::Visitor& visit) {
        for (const auto& entry : As<T>(map)) visit(&entry.first, std::addressof(entry.second));
    };
    type.insert = [](void* map, const Type::Filler& fill) -> void* {
        Key key{};
        fill(&key);
        // A key that is already there gives its existing value, so a repeated key overwrites
        // rather than adds.
        return std::addressof(As<T>(map)[key]);
    };
}

template <class T, class Element>
void BuildNullable(Type& type) {
    type.kind = Type::Kind::Nullable;
    type.element = &TypeOf<Element>;
    type.clear = [](void* holder) { As<T>(holder).reset(); };
    type.get = [](void* holder) -> void* {
        return As<T>(holder) ? const_cast<Element*>(std::addressof(*As<T>(holder))) : nullptr;
    };
    if constexpr (IsPointer<T>) {
        // Takes ownership of an object made elsewhere, and deletes the one held before. This also
        // serves abstract elements, for which `emplace` stays null.
        type.adopt = [](void* holder, void* created) { As<T>(holder).reset(static_cast<Element*>(created)); };
        if constexpr (std::is_default_constructible_v<Element>) {
            type.emplace = [](void* holder) -> void* {
                auto* created = new Element();
                As<T>(holder).reset(created);
                return created;
            };
        }
    } else {
        type.emplace = [](void* holder) -> void* { return std::addressof(As<T>(holder).emplace(Element())); };
    }
}

template <class T>
void BuildCustom(Type& type) {
    // The kind is not set here because a new Type already starts as Custom.
    type.read = [](void* value, const Json& json, const ReadOptions& options) {
        Codec<T>::Read(As<T>(value), json, options);
    };
    type.write = [](const void* value, const WriteOptions& options) { return Codec<T>::Write(As<T>(value), options); };
    type.assign = [](void* to, const void* from) { As<T>(to) = As<T>(from); };
}

template <class T>
void Build(Type& type) {
    // The order matters, since a type can match several tests: a codec overrides everything else,
    // bool is also integral, std::string would pass as a list, and a map has a key_type just like
    // a set.
    if constexpr (HasCodec<T>) {
        BuildCustom<T>(type);
    } else if constexpr (std::same_as<T, bool>) {
        type.kind = Type::Kind::Bool;
    } else if constexpr (std::integral<T>) {
        type.kind = Type::Kind::Integer;
        type.bytes = sizeof(T);
        type.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::same_as<T, float>) {
        type.kind = Type::Kind::Float;
    } else if constexpr (std::same_as<T, double>) {
        type.kind = Type::Kind::Double;
    } else if constexpr (std::same_as<T, std::string>) {
        type.kind = Type::Kind::String;
    } else if constexpr (NamedEnum<T>) {
        // The table records no size for an enumeration, so all of them are held to that of int.
        static_assert(sizeof(T) == sizeof(int));
        type.kind = Type::Kind::Enum;
        type.names = &DescribeEnum(T{});
    } else if constexpr (IsRecord<T>) {
        BuildRecord<T>(type);
    } else if constexpr (IsMap<T>) {
        BuildMap<T>(type);
    } else if constexpr (IsSet<T>) {
        BuildSet<T>(type);
    } else if constexpr (IsPointer<T>) {
        BuildNullable<T, std::remove_const_t<typename T::element_type>>(type);
    } else if constexpr (IsOptional<T>) {
        BuildNullable<T, typename T::value_type>(type);
    } else {
        static_assert(IsList<T>, "This type cannot be stored: give it a Describe, an ENUMERATION or a Codec");
        BuildList<T>(type);
    }
}

// Types live as long as the program, so that records can be written while it shuts down.
const Type& NewType(const std::type_info& id, void (*build)(Type&));

}  // namespace detail

template <class T>
const Type& TypeOf() {
    static const Type& type = detail::NewType(typeid(T), &detail::Build<T>);
    return type;
}

}  // namespace quillby
