/*
 * Builds a Json tree from values in memory, the counterpart of ReadValue. WriteValue picks a
 * branch by kind, and the branches for records, lists, sets and maps call it again for what they
 * contain. No state is kept between calls; the options are handed down, and WriteField takes them
 * by value so that a field's own settings reach everything below it and end there.
 */
#include <cstring>
#include <memory>

#include "base/record/type.h"

namespace quillby {
namespace {

template <class T>
T Load(const void* source) {
    T value;
    std::memcpy(&value, source, sizeof(T));
    return value;
}

int64_t LoadInteger(const Type& type, const void* value) {
    switch (type.bytes) {
        case 1: return type.isSigned ? int64_t{Load<int8_t>(value)} : Load<uint8_t>(value);
        case 2: return type.isSigned ? int64_t{Load<int16_t>(value)} : Load<uint16_t>(value);
        // The int64_t sets the type of the whole expression. Without it the two branches would
        // meet as uint32_t, and -1 would come out as 4294967295.
        case 4: return type.isSigned ? int64_t{Load<int32_t>(value)} : Load<uint32_t>(value);
        default: return Load<int64_t>(value);
    }
}

Json WriteEnum(const EnumTable& names, int value, const WriteOptions& options) {
    const std::string_view name = names.NameOf(value);
    return options.enumsAsNumbers || name.empty() ? Json(value) : Json(name);
}

Json WriteField(const Field& field, const void* record, WriteOptions options) {
    options.enumsAsNumbers |= field.asNumber;
    options.timesAsMilliseconds |= field.asMilliseconds;
    return WriteValue(field.GetType(), field.In(record), options);
}

Json WriteRecord(const Type& type, const void* record, const WriteOptions& options) {
    std::unique_ptr<void, void (*)(void*)> defaults(nullptr, type.destroy);
    Json object = Json::MakeObject();
    for (const Field& field : type.fields) {
        if (field.notStored) continue;
        Json value = WriteField(field, record, options);
        if (options.omitNulls && value.IsNull()) continue;
        // A field is left out when its JSON equals that of a freshly constructed record, since a
        // reader leaves a missing member at its constructed value. Both sides are written with the
        // same options, so their forms can be compared. A required field stays, because ReadRecord
        // throws when it is missing.
        if ((field.omitDefault || options.omitDefaults) && !field.required && type.create) {
            // Made on first need, then shared by the remaining fields of this record.
            if (!defaults) defaults.reset(type.create());
            if (value == WriteField(field, defaults.get(), options)) continue;
        }
        object.Members().emplace_back(std::string(field.name), std::move(value));
    }
    return object;
}

Json WriteList(const Type& type, const void* list, const WriteOptions& options) {
    Json array = Json::MakeArray();
    for (size_t index = 0; index < type.size(list); ++index) {
        array.Push(WriteValue(type.element(), type.item(const_cast<void*>(list), index), options));
    }
    return array;
}

Json WriteSet(const Type& type, const void* set, const WriteOptions& options) {
    Json array = Json::MakeArray();
    type.forEach(set, [&](const void* key, const void*) { array.Push(WriteValue(type.element(), key, options)); });
    return array;
}

Json WriteMap(const Type& type, const void* map, const WriteOptions& options) {
    Json object = Json::MakeObject();
    type.forEach(map, [&](const void* key, const void* value) {
        // A member name has to be text. A string goes in as it is, because Dump would add quotes,
        // while an integer key 7 becomes "7", which KeyAsValue turns back.
        const Json name = WriteValue(type.key(), key, options);
        object.Members().emplace_back(name.IsString() ? name.AsString() : name.Dump(),
                                      WriteValue(type.element(), value, options));
    });
    return object;
}

}  // namespace

Json WriteValue(const Type& type, const void* value, const WriteOptions& options) {
    switch (type.kind) {
        case Type::Kind::Bool: return Load<bool>(value);
        case Type::Kind::Integer: return LoadInteger(type, value);
        case Type::Kind::Float: return Load<float>(value);
        case Type::Kind::Double: return Load<double>(value);
        case Type::Kind::String: return *static_cast<const std::string*>(value);
        case Type::Kind::Enum: return WriteEnum(*type.names, Load<int>(value), options);
        // A record reached through a base may be of a subclass, whose own fields must be written
        // too.
        case Type::Kind::Record: return WriteRecord(ActualType(type, value), value, options);
        case Type::Kind::List: return WriteList(type, value, options);
        case Type::Kind::Set: return WriteSet(type, value, options);
        case Type::Kind::Map: return WriteMap(type, value, options);
        case Type::Kind::Custom: return type.write(value, options);
        case Type::Kind::Nullable: break;
    }
    const void* held = type.get(const_cast<void*>(value));
    return held ? WriteValue(type.element(), held, options) : Json();
}

}  // namespace quillby
