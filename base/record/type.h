#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/record/enumeration.h"
#include "base/record/json.h"

// The run-time side of records: what a stored type looks like, and the walks over it. record.h builds these tables
// from C++ types; only code that walks records itself (CSV, templates, editors) needs to look in here.

namespace quillby {

struct Type;

// One stored member of a record, and its options.
struct Field {
    // Left out when written while it equals its value in a newly constructed record.
    Field& OmitDefault() { return Set(omitDefault); }
    // Reading a record without it is an error.
    Field& Required() { return Set(required); }
    // Enumerations in it are written as numbers.
    Field& AsNumber() { return Set(asNumber); }
    // Instants in it are written as milliseconds since 1970, and spans as milliseconds.
    Field& AsMilliseconds() { return Set(asMilliseconds); }
    // Copied and visited, but never read or written.
    Field& NotStored() { return Set(notStored); }

    void* In(void* record) const { return static_cast<char*>(record) + offset; }
    const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
    const Type& GetType() const { return typeOf(); }

    std::string_view name;
    const Type& (*typeOf)() = nullptr;  // Late, so that a record can hold its own kind.
    ptrdiff_t offset = 0;
    bool omitDefault = false;
    bool required = false;
    bool asNumber = false;
    bool asMilliseconds = false;
    bool notStored = false;

private:
    Field& Set(bool& option) {
        option = true;
        return *this;
    }
};

struct ReadOptions {
    // Members that the record lacks, and null for a value that cannot be null, are errors instead of being skipped.
    bool strict = false;
    bool timesAsMilliseconds = false;
    // For codecs that need more than the value, such as the scene that a reference points into.
    void* context = nullptr;
};

struct WriteOptions {
    bool indented = false;
    bool omitDefaults = false;  // As if every field were OmitDefault.
    bool omitNulls = false;
    bool enumsAsNumbers = false;
    bool timesAsMilliseconds = false;
    void* context = nullptr;
};

// A JsonError from reading a record, with where it happened.
class RecordError : public JsonError {
public:
    RecordError(std::string_view source, std::string path, std::string reason, uint32_t origin);

    const std::string& Path() const { return m_path; }  // "subGrids[0].grid.tiles[3]"
    const std::string& Reason() const { return m_reason; }
    uint32_t Origin() const { return m_origin; }  // Of the nearest value that has one.

private:
    std::string m_path;
    std::string m_reason;
    uint32_t m_origin;
};

// A stored type. Only the members under its kind are set.
struct Type {
    enum class Kind { Bool, Integer, Float, Double, String, Enum, Record, List, Set, Map, Nullable, Custom };
    using Visitor = std::function<void(const void* key, const void* value)>;
    using Filler = std::function<void(void* value)>;

    Kind kind = Kind::Custom;
    const std::type_info* id = nullptr;

    // Integer
    int bytes = 0;
    bool isSigned = false;

    // Enum
    const EnumTable* names = nullptr;

    // Record
    std::vector<Field> fields;    // Bases first.
    void* (*create)() = nullptr;  // Null when abstract or without a default constructor.
    void (*destroy)(void*) = nullptr;
    void (*afterRead)(void*) = nullptr;
    const Field* FindField(std::string_view name) const;

    // Record with subclasses: the class that a document asks for, and the class that an object has.
    const Type& (*chooseClass)(const Json&) = nullptr;
    const std::type_info& (*classOf)(const void*) = nullptr;

    // List, Set, Map, Nullable
    const Type& (*element)() = nullptr;
    void (*clear)(void*) = nullptr;

    // List
    size_t (*size)(const void*) = nullptr;
    bool (*resize)(void*, size_t) = nullptr;  // False when its size is fixed and another.
    void* (*item)(void*, size_t) = nullptr;

    // Set, Map. A set has only keys, of type `element`; a list of bools is walked as a set too.
    const Type& (*key)() = nullptr;
    void (*forEach)(const void*, const Visitor&) = nullptr;
    void* (*insert)(void*, const Filler& fillKey) = nullptr;  // Gives the map's value.

    // Nullable: an optional or an owning pointer.
    void* (*get)(void*) = nullptr;
    void* (*emplace)(void*) = nullptr;
    void (*adopt)(void*, void* created) = nullptr;  // Pointers only.

    // Custom
    void (*read)(void*, const Json&, const ReadOptions&) = nullptr;
    Json (*write)(const void*, const WriteOptions&) = nullptr;
    void (*assign)(void*, const void*) = nullptr;
};

// Reads over `value`: members that the document lacks keep what they hold; lists and maps are replaced.
void ReadValue(const Type& type, void* value, const Json& json, std::string_view source = {},
               const ReadOptions& options = {});
Json WriteValue(const Type& type, const void* value, const WriteOptions& options = {});
// A deep copy of the listed fields.
void CopyValue(const Type& type, void* to, const void* from);
// Calls `visit` for each value within `value` that is stored by a codec, such as references and assets.
void VisitCustomValues(const Type& type, void* value, const std::function<void(const Type&, void*)>& visit);

// The type of the object itself, where `declared` is a base with subclasses.
const Type& ActualType(const Type& declared, const void* value);
// Puts a newly constructed `actual` into an optional or a pointer.
void* EmplaceValue(const Type& nullable, void* holder, const Type& actual);

// Makes a record's type known by its C++ class, so that an object can be written through a pointer to its base.
void RegisterClass(const std::type_info& id, const Type& (*typeOf)());

}  // namespace quillby
