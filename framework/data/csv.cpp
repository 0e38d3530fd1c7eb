#include "framework/data/csv.h"

#include <optional>
#include <span>

#include "base/log.h"
#include "base/text.h"

namespace quillby::korvel::CSV {
namespace {

using Kind = Type::Kind;
using Values = std::span<const std::string>;

// Stands for a doubled quote while a line is split.
constexpr std::string_view QUOTE_MARK = "\a";

// The fields that make up all of `text`; none when it breaks the grammar.
std::vector<std::string> MatchFields(std::string_view text) {
    std::vector<std::string> fields;
    while (true) {
        const bool quoted = text.starts_with('"');
        if (quoted) text.remove_prefix(1);
        const std::size_t end = std::min(text.find_first_of(quoted ? "\"" : "\","), text.size());
        if (quoted && end == text.size()) return {};
        fields.push_back(ReplaceAll(text.substr(0, end), QUOTE_MARK, "\""));
        text.remove_prefix(quoted ? end + 1 : end);
        if (text.empty()) return fields;
        if (!text.starts_with(',')) return {};
        text.remove_prefix(1);
    }
}

const Type& Unwrapped(const Type& type) {
    return type.kind == Kind::Nullable ? type.element() : type;
}

std::string TypeName(const Type& type) {
    switch (type.kind) {
        case Kind::Bool: return "bool";
        case Kind::Integer: return fmt::format("{}int{}", type.isSigned ? "" : "u", type.bytes * 8);
        case Kind::Float: return "float";
        case Kind::Double: return "double";
        case Kind::Enum: return std::string(type.names->Name());
        default: return "text";
    }
}

// Null when the text does not spell a value of the type.
Json Convert(const Type& type, const std::string& text) {
    const auto orNull = [](const auto& value) { return value ? Json(*value) : Json(); };
    switch (type.kind) {
        case Kind::Bool:
            if (EqualsIgnoringCase(Trim(text), "true")) return true;
            return EqualsIgnoringCase(Trim(text), "false") ? Json(false) : Json();
        case Kind::Integer: return orNull(ParseNumber<std::int64_t>(text));
        case Kind::Float:
        case Kind::Double: return orNull(ParseNumber<double>(text));
        case Kind::Enum: return orNull(type.names->ValueOf(text));
        case Kind::String:
        case Kind::Custom: return text;
        default: throw std::invalid_argument("A list or a map cannot be read from CSV");
    }
}

bool TryRead(const Type& type, void* value, const std::string& text) {
    const Json json = Convert(Unwrapped(type), text);
    if (json.IsNull()) return false;
    try {
        ReadValue(type, value, json);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

void ReadRecord(const Type& type, void* record, Values& values) {
    for (const Field& field : type.fields) {
        if (values.empty()) return;
        if (field.notStored) continue;
        const Type& fieldType = field.GetType();
        void* value = field.In(record);
        if (Unwrapped(fieldType).kind == Kind::Record) {
            ReadRecord(Unwrapped(fieldType), fieldType.kind == Kind::Nullable ? fieldType.emplace(value) : value,
                       values);
            continue;
        }
        if (!TryRead(fieldType, value, values.front())) {
            Log::Warning("CSV format error ({}): {}", TypeName(Unwrapped(fieldType)), values.front());
        }
        values = values.subspan(1);
    }
}

std::string TextOf(const Json& json) {
    if (json.IsNull()) return "";
    if (json.IsBool()) return json.AsBool() ? "True" : "False";
    if (json.IsString()) return json.AsString();
    if (json.IsArray()) {
        std::vector<std::string> items;
        for (const Json& item : json.Items()) items.push_back(TextOf(item));
        return '"' + Join(items, ",") + '"';
    }
    std::string text = json.Dump();
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

struct Columns {
    std::vector<std::string> names;
    std::vector<std::string> values;
};

// An absent record still has its columns, all of them empty.
void Flatten(const Type& type, const void* record, Columns& columns) {
    for (const Field& field : type.fields) {
        if (field.notStored) continue;
        const Type& fieldType = field.GetType();
        const void* value = record ? field.In(record) : nullptr;
        if (Unwrapped(fieldType).kind == Kind::Record) {
            if (value && fieldType.kind == Kind::Nullable) value = fieldType.get(const_cast<void*>(value));
            Flatten(Unwrapped(fieldType), value, columns);
        } else {
            columns.names.emplace_back(field.name);
            columns.values.push_back(value ? TextOf(WriteValue(fieldType, value)) : "");
        }
    }
}

Columns ColumnsOf(const Type& type, const void* record) {
    Columns columns;
    Flatten(type, record, columns);
    return columns;
}

}  // namespace

std::vector<std::string> SplitLine(std::string_view line) {
    const std::string marked = ReplaceAll(line, "\"\"", QUOTE_MARK);
    for (std::string_view rest = marked; !rest.empty();) {
        std::vector<std::string> fields = MatchFields(rest);
        if (fields.size() > 1) return fields;
        // Every start before the next quote would fail in the same way.
        rest.remove_prefix(rest.starts_with('"') ? 1 : std::min(rest.find('"'), rest.size()));
    }
    return {};
}

void ReadRecords(const Type& type, std::string_view text, bool hasHeader, const std::function<void*()>& addRecord) {
    std::vector<std::string> lines = Split(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), '\n');
    if (lines.back().empty()) lines.pop_back();
    for (std::size_t index = hasHeader ? 1 : 0; index < lines.size(); ++index) {
        const std::vector<std::string> fields = SplitLine(lines[index]);
        Values values = fields;
        ReadRecord(type, addRecord(), values);
    }
}

Json FieldValue(const Type& type, const void* record, std::string_view fieldName) {
    const Field* field = type.FindField(fieldName);
    if (!field) throw std::invalid_argument(fmt::format("The CSV record has no field {}", fieldName));
    return WriteValue(field->GetType(), field->In(record));
}

void WriteLine(std::ostream& writer, const std::vector<std::string>& values) {
    std::vector<std::string> escaped;
    for (const std::string& value : values) {
        const bool plain = value.find_first_of(",\"\r\n") == std::string::npos;
        escaped.push_back(plain ? value : '"' + ReplaceAll(value, "\"", "\"\"") + '"');
    }
    writer << Join(escaped, ",") << '\n';
}

void WriteTitles(std::ostream& writer, const Type& type) {
    writer << Join(ColumnsOf(type, nullptr).names, ",") << '\n';
}

void WriteObject(std::ostream& writer, const Type& type, const void* record) {
    writer << Join(ColumnsOf(type, record).values, ",") << '\n';
}

void WriteKeyValuePairs(std::ostream& writer, const Type& type, const void* record) {
    const Columns columns = ColumnsOf(type, record);
    for (std::size_t index = 0; index < columns.names.size(); ++index) {
        writer << columns.names[index] << ',' << columns.values[index] << '\n';
    }
}

}  // namespace quillby::korvel::CSV
