/*
 * Turns a Json tree into values in memory, guided by the Type that describes each value. ReadValue
 * makes one Reader, whose Read picks a branch by kind and comes back to itself for fields, items,
 * entries and held values. On the way down a Step is pushed for each member or item and popped
 * once that part is read, so the steps left by an exception are what Failure joins into the path
 * of the RecordError. The options live in the Reader too, since a field can switch one on for
 * everything below it.
 */
#include <cmath>
#include <cstring>
#include <utility>

#include "base/record/type.h"
#include "base/text.h"

namespace quillby {
namespace {

template <class T>
void Store(void* target, T value) {
    std::memcpy(target, &value, sizeof(T));
}

template <class T>
void StoreInRange(void* target, int64_t value) {
    // A plain cast would wrap without notice: 300 for a uint8_t would be stored as 44, but is
    // refused here.
    if (!std::in_range<T>(value)) throw JsonError(fmt::format("{} is out of range", value));
    Store(target, static_cast<T>(value));
}

void ReadInteger(const Type& type, void* target, int64_t value) {
    switch (type.bytes) {
        case 1: return type.isSigned ? StoreInRange<int8_t>(target, value) : StoreInRange<uint8_t>(target, value);
        case 2: return type.isSigned ? StoreInRange<int16_t>(target, value) : StoreInRange<uint16_t>(target, value);
        case 4: return type.isSigned ? StoreInRange<int32_t>(target, value) : StoreInRange<uint32_t>(target, value);
        default: return Store(target, value);  // An unsigned one travels as the signed number with the same bits.
    }
}

void ReadFloat(void* target, double value) {
    // Refuses a finite double that turns infinite as a float, such as 1e300. Lost precision
    // passes, and so does a value that was infinite or NaN from the start.
    if (std::isfinite(value) && !std::isfinite(static_cast<float>(value))) {
        throw JsonError(fmt::format("{} is out of range", value));
    }
    Store(target, static_cast<float>(value));
}

// A number without a name is kept: it may be a set of flags, or come from a later version.
void ReadEnum(const EnumTable& names, void* target, const Json& json) {
    if (!json.IsString()) return StoreInRange<int>(target, json.AsInteger());
    std::optional<int> value = names.ValueOf(json.AsString());
    if (!value) value = ParseNumber<int>(json.AsString());
    if (!value) throw JsonError(fmt::format("\"{}\" is not a {}", json.AsString(), names.Name()));
    Store(target, *value);
}

// Member names are text, while ReadInteger needs a number, so for an integer key "12" becomes 12
// here. Other keys stay strings, a form that ReadEnum takes as well.
Json KeyAsValue(const Type& keyType, const std::string& name) {
    if (keyType.kind != Type::Kind::Integer) return name;
    if (const std::optional<int64_t> number = ParseNumber<int64_t>(name)) return *number;
    throw JsonError("the key is not an integer");
}

// Fills a value from a document. The steps that it took are left in place by an exception, for the error to name.
class Reader {
public:
    explicit Reader(const ReadOptions& options) : m_options(options) {}

    void Read(const Type& type, void* value, const Json& json) {
        if (json.IsNull()) return ReadNull(type, value, json);
        switch (type.kind) {
            case Type::Kind::Bool: return Store(value, json.AsBool());
            case Type::Kind::Integer: return ReadInteger(type, value, json.AsInteger());
            case Type::Kind::Float: return ReadFloat(value, json.AsReal());
            case Type::Kind::Double: return Store(value, json.AsReal());
            case Type::Kind::String: *static_cast<std::string*>(value) = json.AsString(); return;
            case Type::Kind::Enum: return ReadEnum(*type.names, value, json);
            case Type::Kind::Record: return ReadRecord(type, value, json);
            case Type::Kind::List: return ReadList(type, value, json.Items());
            case Type::Kind::Set: return ReadSet(type, value, json.Items());
            case Type::Kind::Map: return ReadMap(type, value, json.Members());
            case Type::Kind::Nullable: return ReadNullable(type, value, json);
            case Type::Kind::Custom: return type.read(value, json, m_options);
        }
    }

    // Joins the steps into a path: member items, index 2 and member id give items[2].id. The
    // origin is that of the deepest step with a nonzero one, or else the root's.
    RecordError Failure(std::string_view source, const Json& root, const std::exception& cause) const {
        std::string path;
        uint32_t origin = root.Origin();
        for (const Step& step : m_steps) {
            path += step.name ? (path.empty() ? "" : ".") + *step.name : fmt::format("[{}]", step.index);
            if (step.json->Origin()) origin = step.json->Origin();
        }
        // A codec that reads a record of its own has part of the path already.
        const auto* inner = dynamic_cast<const RecordError*>(&cause);
        if (!inner) return {source, path, cause.what(), origin};
        const bool needsDot = !path.empty() && !inner->Path().empty() && !inner->Path().starts_with('[');
        path += (needsDot ? "." : "") + inner->Path();
        return {source, path, inner->Reason(), inner->Origin() ? inner->Origin() : origin};
    }

private:
    // Points into the document instead of copying from it, so the Json must stay in place until
    // Failure has run. A step without a name is an item of a list or set.
    struct Step {
        const Json* json;
        const std::string* name;
        size_t index;
    };

    // A codec comes first, as it decides for itself what null means. A resize to 0 fails for a
    // list of fixed length, which then counts as a value that null cannot empty. Such a value
    // keeps what it has, unless reading is strict or the null is the whole document.
    void ReadNull(const Type& type, void* value, const Json& json) {
        if (type.kind == Type::Kind::Custom) return type.read(value, json, m_options);
        if (type.kind == Type::Kind::String) return static_cast<std::string*>(value)->clear();
        if (type.clear) return type.clear(value);
        if (type.resize && type.resize(value, 0)) return;
        if (m_options.strict || m_steps.empty()) throw JsonError("expected a value, found null");
    }

    void ReadRecord(const Type& type, void* record, const Json& json) {
        for (const Json::Member& member : json.Members()) {
            // Pushed before the lookup, so that the error for an unknown field names it. A name
            // that occurs twice in the document is read twice into the same field.
            m_steps.push_back({&member.value, &member.name});
            const Field* field = type.FindField(member.name);
            if (field && !field->notStored) {
                ReadField(*field, record, member.value);
            } else if (m_options.strict) {
                throw JsonError("unknown field");
            }
            m_steps.pop_back();
        }
        // The members' steps are popped by now, so a missing field is reported at the path of the
        // record itself. A required member that is present as null passes this check.
        for (const Field& field : type.fields) {
            if (field.required) json.At(field.name);
        }
        if (type.afterRead) type.afterRead(record);
    }

    void ReadField(const Field& field, void* record, const Json& json) {
        const bool outer = m_options.timesAsMilliseconds;
        // Or-ing keeps the setting on for nested values once an outer field has asked for it. The
        // old value is put back for the next sibling.
        m_options.timesAsMilliseconds |= field.asMilliseconds;
        Read(field.GetType(), field.In(record), json);
        m_options.timesAsMilliseconds = outer;
    }

    void ReadList(const Type& type, void* list, const std::vector<Json>& items) {
        if (!type.resize(list, items.size())) {
            throw JsonError(fmt::format("expected {} items, found {}", type.size(list), items.size()));
        }
        for (size_t index = 0; index < items.size(); ++index) {
            m_steps.push_back({&items[index], nullptr, index});
            Read(type.element(), type.item(list, index), items[index]);
            m_steps.pop_back();
        }
    }

    void ReadSet(const Type& type, void* set, const std::vector<Json>& items) {
        type.clear(set);
        for (size_t index = 0; index < items.size(); ++index) {
            m_steps.push_back({&items[index], nullptr, index});
            type.insert(set, [&](void* key) { Read(type.element(), key, items[index]); });
            m_steps.pop_back();
        }
    }

    void ReadMap(const Type& type, void* map, const std::vector<Json::Member>& members) {
        type.clear(map);
        for (const Json::Member& member : members) {
            m_steps.push_back({&member.value, &member.name});
            void* value =
                type.insert(map, [&](void* key) { Read(type.key(), key, KeyAsValue(type.key(), member.name)); });
            Read(type.element(), value, member.value);
            m_steps.pop_back();
        }
    }

    void ReadNullable(const Type& type, void* holder, const Json& json) {
        const Type& declared = type.element();
        // The document chooses the class just for holders that can adopt an object made elsewhere.
        // Any other holder gets the declared class.
        const Type& actual = type.adopt && declared.chooseClass ? declared.chooseClass(json) : declared;
        Read(actual, EmplaceValue(type, holder, actual), json);
    }

    ReadOptions m_options;
    std::vector<Step> m_steps;
};

}  // namespace

// Nothing is rolled back on failure: what was read before the error stays in the value.
// FromJsonValue reads into a fresh one, which the exception discards.
void ReadValue(const Type& type, void* value, const Json& json, std::string_view source, const ReadOptions& options) {
    Reader reader(options);
    try {
        reader.Read(type, value, json);
    } catch (const std::exception& error) {
        throw reader.Failure(source, json, error);
    }
}

}  // namespace quillby
