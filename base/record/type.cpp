/*
 * Builds the descriptions of types and works on values through them, without knowing their C++
 * types. A description is filled by AddField and AddBaseFields while NewType runs its build
 * function. Later CopyValue and VisitCustomValues recurse over it by kind, finding each field at
 * its offset. ActualType and EmplaceValue handle subclasses held by pointer, for copying as well
 * as for the writer and the reader.
 */
#include "base/record/type.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <typeindex>

#include "base/record/record.h"

namespace quillby {
namespace {

using TypeGetter = const Type& (*)();

// Filled before main, and only read afterwards.
std::map<std::type_index, TypeGetter>& Classes() {
    // Made on first use, so classes can register from static initialisers in any order, and not
    // destroyed, so lookups still work while the program shuts down.
    static auto& classes = *new std::map<std::type_index, TypeGetter>();
    return classes;
}

void CopyNullable(const Type& type, void* to, const void* from) {
    const void* held = type.get(const_cast<void*>(from));
    if (!held) return type.clear(to);
    const Type& actual = ActualType(type.element(), held);
    CopyValue(actual, EmplaceValue(type, to, actual), held);
}

void CopyEntries(const Type& type, void* to, const void* from) {
    const Type& keyType = type.kind == Type::Kind::Map ? type.key() : type.element();
    type.clear(to);
    type.forEach(from, [&](const void* key, const void* value) {
        void* copy = type.insert(to, [&](void* newKey) { CopyValue(keyType, newKey, key); });
        if (value) CopyValue(type.element(), copy, value);
    });
}

}  // namespace

namespace detail {

// m_speed is stored as speed. The getter is kept uncalled, so a record can hold a list of its own
// type without its description being built in a circle.
Field& AddField(Type& record, std::string_view name, TypeGetter typeOf, ptrdiff_t offset) {
    if (name.starts_with("m_")) name.remove_prefix(2);
    return record.fields.emplace_back(Field{.name = name, .typeOf = typeOf, .offset = offset});
}

void AddBaseFields(Type& record, const Type& base, ptrdiff_t offset) {
    // Moves each offset from the base to the whole: a field at 8 in a base that starts at 16 lands
    // at 24.
    for (const Field& field : base.fields) record.fields.emplace_back(field).offset += offset;
}

void* LayoutProbe() {
    // Static, so each call returns the same address. OffsetOf relies on that when it subtracts the
    // result of one call from a part located with another.
    alignas(64) static char probe[1 << 16];
    return probe;
}

const Type& NewType(const std::type_info& id, void (*build)(Type&)) {
    // Not freed, and EmplaceValue compares descriptions by address, so a type needs a single one.
    Type* type = new Type{.id = &id};
    build(*type);
    return *type;
}

}  // namespace detail

const Field* Type::FindField(std::string_view name) const {
    const auto found = std::ranges::find(fields, name, &Field::name);
    return found == fields.end() ? nullptr : &*found;
}

// The base is initialised before the members, so the message is put together before path and
// reason are moved away.
RecordError::RecordError(std::string_view source, std::string path, std::string reason, uint32_t origin)
    : JsonError(fmt::format("{}{}{}{}{}", source, source.empty() ? "" : ": ", path, path.empty() ? "" : ": ", reason)),
      m_path(std::move(path)),
      m_reason(std::move(reason)),
      m_origin(origin) {}

void RegisterClass(const std::type_info& id, TypeGetter typeOf) {
    Classes().emplace(id, typeOf);
}

const Type& ActualType(const Type& declared, const void* value) {
    if (!declared.classOf) return declared;
    const auto found = Classes().find(declared.classOf(value));
    if (found == Classes().end()) {
        throw std::logic_error(fmt::format("ChooseClass does not know {}", declared.classOf(value).name()));
    }
    return found->second();
}

void* EmplaceValue(const Type& nullable, void* holder, const Type& actual) {
    if (!nullable.adopt) return nullable.emplace(holder);
    // The declared class can be made by the holder itself. A subclass is constructed through its
    // own description and then handed over; its address has to serve as that of the base, hence
    // the rule that the base comes first.
    if (&actual == &nullable.element() && nullable.emplace) return nullable.emplace(holder);
    if (!actual.create) throw std::logic_error(fmt::format("{} cannot be constructed", actual.id->name()));
    void* created = actual.create();
    nullable.adopt(holder, created);
    return created;
}

void CopyValue(const Type& type, void* to, const void* from) {
    // Without this, copying a map or set onto itself would clear it before its entries are read.
    if (to == from) return;
    switch (type.kind) {
        case Type::Kind::Bool: std::memcpy(to, from, sizeof(bool)); break;
        case Type::Kind::Integer: std::memcpy(to, from, type.bytes); break;
        case Type::Kind::Float: std::memcpy(to, from, sizeof(float)); break;
        case Type::Kind::Double: std::memcpy(to, from, sizeof(double)); break;
        case Type::Kind::Enum: std::memcpy(to, from, sizeof(int)); break;
        case Type::Kind::String: *static_cast<std::string*>(to) = *static_cast<const std::string*>(from); break;
        case Type::Kind::Record:
            for (const Field& field : type.fields) CopyValue(field.GetType(), field.In(to), field.In(from));
            break;
        case Type::Kind::List:
            type.resize(to, type.size(from));
            for (size_t index = 0; index < type.size(from); ++index) {
                CopyValue(type.element(), type.item(to, index), type.item(const_cast<void*>(from), index));
            }
            break;
        case Type::Kind::Set:
        case Type::Kind::Map: CopyEntries(type, to, from); break;
        case Type::Kind::Nullable: CopyNullable(type, to, from); break;
        case Type::Kind::Custom: type.assign(to, from); break;
    }
}

// Items of sets and keys of maps are not visited; changing one in place could upset the
// container's order. The visitor gets a value it may change, and the walk does not go inside it.
void VisitCustomValues(const Type& type, void* value, const std::function<void(const Type&, void*)>& visit) {
    switch (type.kind) {
        case Type::Kind::Record:
            for (const Field& field : type.fields) VisitCustomValues(field.GetType(), field.In(value), visit);
            break;
        case Type::Kind::List:
            for (size_t index = 0; index < type.size(value); ++index) {
                VisitCustomValues(type.element(), type.item(value, index), visit);
            }
            break;
        case Type::Kind::Map:
            type.forEach(value, [&](const void*, const void* entry) {
                VisitCustomValues(type.element(), const_cast<void*>(entry), visit);
            });
            break;
        case Type::Kind::Nullable:
            if (void* held = type.get(value)) VisitCustomValues(ActualType(type.element(), held), held, visit);
            break;
        case Type::Kind::Custom: visit(type, value); break;
        default: break;
    }
}

}  // namespace quillby
