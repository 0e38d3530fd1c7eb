#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/record/type.h"

// A record is a class that lists its stored fields once; that list serves JSON, CSV, templates and cloning.
//
//     struct Belt : Feature {                            void Belt::Describe(Fields<Belt>& fields) {
//         int speed = 1;                                     fields.Base<Feature>();
//         std::optional<std::vector<Point>> cells;           FIELD(speed).OmitDefault();
//         static void Describe(Fields<Belt>& fields);        FIELD(cells);
//     };                                                 }
//
//     Belt belt = FromJson<Belt>(text, "belt.json");     std::string text = ToJson(belt);
//
// A field is a bool, an integer, a float, a double, a string, an ENUMERATION, a record, a Json, a DateTime or TimeSpan,
// a type with a Codec, or any nesting of these in vector, deque, array, set, map, OrderedMap, optional, unique_ptr and
// shared_ptr. A missing member keeps its constructed value. Null empties an optional, a pointer, a string, a list or a
// map, and leaves other fields alone. Unknown members are skipped.
//
// A base that is held by pointer picks the class to read with `static const Type& ChooseClass(const Json&)`, usually
// from a `type` member, and returns `TypeOf<Subclass>()` or throws a JsonError. Subclasses have it as their first base.
// `void AfterRead()`, if a record has one, runs once its fields are read and may throw a JsonError too.

// Lists a member under its own name, less any "m_". Another name: fields.Add("class", &Self::kind).
#define FIELD(member) fields.Add(#member, &std::remove_reference_t<decltype(fields)>::Record::member)

namespace quillby {

// Specialise it to store a type in a form of its own. Any exception from Read becomes an error with the member's path.
//
//     template <> struct Codec<Color> {
//         static void Read(Color& value, const Json& json, const ReadOptions& options);
//         static Json Write(const Color& value, const WriteOptions& options);
//     };
template <class T>
struct Codec;

template <>
struct Codec<Json> {
    static void Read(Json& value, const Json& json, const ReadOptions&) { value = json; }
    static Json Write(const Json& value, const WriteOptions&) { return value; }
};

template <class T>
const Type& TypeOf();

namespace detail {

Field& AddField(Type& record, std::string_view name, const Type& (*typeOf)(), ptrdiff_t offset);
void AddBaseFields(Type& record, const Type& base, ptrdiff_t offset);

// An address at which members and bases can be located without an object being there. Nothing is read from it.
void* LayoutProbe();

}  // namespace detail

// Collects the field list of `T`.
template <class T>
class Fields {
public:
    using Record = T;

    explicit Fields(Type& type) : m_type(type) {}

    // Takes over the fields of a base, which must not be virtual.
    template <class B>
    [[clang::no_sanitize("undefined")]] void Base() {
        detail::AddBaseFields(m_type, TypeOf<B>(), OffsetOf(static_cast<B*>(Probe())));
    }

    template <class M, class Owner>
    [[clang::no_sanitize("undefined")]] Field& Add(std::string_view name, M Owner::* member) {
        return detail::AddField(m_type, name, &TypeOf<M>, OffsetOf(std::addressof(Probe()->*member)));
    }

private:
    [[clang::no_sanitize("undefined")]] static T* Probe() { return static_cast<T*>(detail::LayoutProbe()); }
    static ptrdiff_t OffsetOf(const void* part) {
        return static_cast<const char*>(part) - static_cast<const char*>(detail::LayoutProbe());
    }

    Type& m_type;
};

template <class T>
concept IsRecord = requires { &T::Describe; };

}  // namespace quillby

#include "base/record/type_of.h"

namespace quillby {

template <class T>
void ReadInto(T& value, const Json& json, std::string_view source = {}, const ReadOptions& options = {}) {
    ReadValue(TypeOf<T>(), &value, json, source, options);
}

template <class T>
T FromJsonValue(const Json& json, std::string_view source = {}, const ReadOptions& options = {}) {
    T value{};
    ReadInto(value, json, source, options);
    return value;
}

// Throws a JsonError that names `source` and the position or the member's path.
template <class T>
T FromJson(std::string_view text, std::string_view source = {}, const ReadOptions& options = {}) {
    return FromJsonValue<T>(Json::Parse(text, source), source, options);
}

template <class T>
Json ToJsonValue(const T& value, const WriteOptions& options = {}) {
    return WriteValue(TypeOf<T>(), &value, options);
}

template <class T>
std::string ToJson(const T& value, const WriteOptions& options = {}) {
    return ToJsonValue(value, options).Dump(options.indented);
}

// A deep copy of the listed fields, also of what is held by pointer.
template <class T>
T Clone(const T& value) {
    T copy{};
    CopyValue(TypeOf<T>(), &copy, &value);
    return copy;
}

}  // namespace quillby
