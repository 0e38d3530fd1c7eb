/*
 * Reads comma-separated text into described records and writes records out again, matching columns
 * to fields by order alone. ReadRecords has RecordReader cut the text into records one at a time,
 * asks the caller for a record to fill, and lets ReadRecord take values off the front of a shared
 * span, going down into nested records. Writing walks the fields in the same order through
 * Flatten. Both directions must skip the same fields, or the columns would shift. Broken quoting
 * ends the read with a CsvError, while a value that does not convert costs only its own field.
 */
#include "framework/data/csv.h"

#include <optional>
#include <span>
#include <utility>

#include "base/log.h"
#include "base/text.h"

namespace quillby::korvel::CSV {
namespace {

using Kind = Type::Kind;
using Values = std::span<const std::string>;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Takes the line break at the front of `text`, if there is one: CR LF, LF or CR.
bool TakeLineBreak(std::string_view& text) {
    if (text.starts_with("\r\n")) return text.remove_prefix(2), true;
    if (text.starts_with('\n') || text.starts_with('\r')) return text.remove_prefix(1), true;
    return false;
}

// Reads records off the front of a text, one at a time and in one pass: a field that opens with a quote runs to the
// quote that closes it, over commas and line breaks, and a doubled quote within it is one quote. A quote anywhere else
// is a CsvError, since what was meant cannot be told: text after a closing quote is most often a quote that was not
// doubled, and reading on would cut the value short and take in the rest.
class RecordReader {
public:
    // The reader holds views, so the text and the source name must outlive it. A byte order mark
    // left in place would become part of the first value, and would hide a quote that opens it.
    RecordReader(std::string_view text, std::string_view source) : m_rest(text), m_source(source) {
        if (m_rest.starts_with(BYTE_ORDER_MARK)) m_rest.remove_prefix(BYTE_ORDER_MARK.size());
    }

    // A line break at the very end of the text leaves nothing behind it, so it does not start
    // another record.
    bool AtEnd() const { return m_rest.empty(); }
    std::size_t Line() const { return m_line; }

    // For example, `"x, ""y""",2` gives the two values `x, "y"` and `2`. A comma at the end of a
    // record is followed by one more, empty value.
    std::vector<std::string> Next() {
        std::vector<std::string> fields;
        std::string field;
        while (true) {
            const bool isQuoted = m_rest.starts_with('"');
            if (isQuoted) ReadQuoted(field);
            const std::size_t end = std::min(m_rest.find_first_of(",\r\n"), m_rest.size());
            // After a closing quote the next thing must be a comma, a line break or the end of the
            // text, all of which make `end` 0.
            if (isQuoted && end > 0) throw Fault(m_line, "a quote inside a quoted value is not doubled");
            if (m_rest.substr(0, end).find('"') != std::string_view::npos) {
                throw Fault(m_line, "a value with a quote in it is not quoted");
            }
            field.append(m_rest.substr(0, end));
            m_rest.remove_prefix(end);
            // Leaves `field` empty for the next value, since ReadQuoted and the append above both
            // add to it.
            fields.push_back(std::exchange(field, {}));
            if (!m_rest.starts_with(',')) break;
            m_rest.remove_prefix(1);
        }
        if (TakeLineBreak(m_rest)) ++m_line;
        return fields;
    }

private:
    void ReadQuoted(std::string& field) {
        // Kept for the error, which names the line where the quote opened; m_line may have moved
        // on by the time the end is reached.
        const std::size_t opened = m_line;
        m_rest.remove_prefix(1);
        while (true) {
            const std::size_t quote = m_rest.find('"');
            if (quote == std::string_view::npos) throw Fault(opened, "a quoted value is never closed");
            const std::string_view part = m_rest.substr(0, quote);
            // Breaks inside quotes are counted here because Next counts only the one that ends a
            // record.
            m_line += BreaksIn(part);
            field.append(part);
            m_rest.remove_prefix(quote + 1);
            if (!m_rest.starts_with('"')) return;
            field += '"';
            m_rest.remove_prefix(1);
        }
    }

    CsvError Fault(std::size_t line, std::string_view what) const {
        return CsvError(fmt::format("{}{}line {}: {}", m_source, m_source.empty() ? "" : ", ", line, what));
    }

    // CR LF is one line break, as are a lone CR and a lone LF.
    static std::size_t BreaksIn(std::string_view text) {
        std::size_t breaks = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            // The CR of a CR LF pair is passed over and its LF counted, so "a\r\nb\rc" has two
            // breaks.
            if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) ++breaks;
        }
        return breaks;
    }

    std::string_view m_rest;
    std::string_view m_source;
    std::size_t m_line = 1;
};

// A record of one field is no values at all: the dialect has always read a line without a comma so.
std::vector<std::string> ValuesOf(std::vector<std::string> fields) {
    if (fields.size() < 2) fields.clear();
    return fields;
}

const Type& Unwrapped(const Type& type) {
    return type.kind == Kind::Nullable ? type.element() : type;
}

// Names a type for the warning in ReadRecord; an unsigned integer of 4 bytes is "uint32".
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
            // Case and surrounding spaces do not matter, so the "True" that TextOf writes is read
            // back.
            if (EqualsIgnoringCase(Trim(text), "true")) return true;
            return EqualsIgnoringCase(Trim(text), "false") ? Json(false) : Json();
        case Kind::Integer: return orNull(ParseNumber<std::int64_t>(text));
        case Kind::Float:
        case Kind::Double: return orNull(ParseNumber<double>(text));
        case Kind::Enum: return orNull(type.names->ValueOf(text));
        case Kind::String:
        // Text is taken as it stands, untrimmed, and an empty one is a value too.
        case Kind::Custom: return text;
        // TryRead catches only JsonError, so this ends the whole read instead of being logged as a
        // bad value.
        default: throw std::invalid_argument("A list or a map cannot be read from CSV");
    }
}

bool TryRead(const Type& type, void* value, const std::string& text) {
    // Converts by the type inside a nullable, but ReadValue below is given the field's full type,
    // since `value` points at the nullable itself.
    const Json json = Convert(Unwrapped(type), text);
    if (json.IsNull()) return false;
    try {
        ReadValue(type, value, json);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

// `values` is shared with the nested calls, so each continues where the last stopped. With the
// fields a, a record of x and y, and b, four values go to a, x, y and b. When the values run out,
// the remaining fields keep what they had; values left over at the end are ignored.
void ReadRecord(const Type& type, void* record, Values& values) {
    for (const Field& field : type.fields) {
        if (values.empty()) return;
        if (field.notStored) continue;
        const Type& fieldType = field.GetType();
        void* value = field.In(record);
        if (Unwrapped(fieldType).kind == Kind::Record) {
            // A nullable record is created as soon as the line reaches it, even if its own columns
            // turn out to be blank.
            ReadRecord(Unwrapped(fieldType), fieldType.kind == Kind::Nullable ? fieldType.emplace(value) : value,
                       values);
            continue;
        }
        if (!TryRead(fieldType, value, values.front())) {
            Log::Warning("CSV format error ({}): {}", TypeName(Unwrapped(fieldType)), values.front());
        }
        // Moves on even after a value that could not be read, so that the later columns still meet
        // their own fields.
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
        // The quotes keep the commas between the items from being read as column breaks.
        return '"' + Join(items, ",") + '"';
    }
    std::string text = json.Dump();
    // A whole number held as a float is written as 5, not 5.0. Strings have returned above, so a
    // text such as "v1.0" keeps its ending.
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// The two lists run in parallel: Flatten adds to both at once, and WriteKeyValuePairs relies on
// their equal length.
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
            // A nested field goes by its own name, without that of the record around it.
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

// Reads the first record only; anything after its line break is ignored.
std::vector<std::string> SplitLine(std::string_view line) {
    return ValuesOf(RecordReader(line, {}).Next());
}

void ReadRecords(const Type& type, std::string_view text, bool hasHeader, const std::function<void*()>& addRecord,
                 std::string_view source) {
    RecordReader reader(text, source);
    // The header goes through the same reader, so a quoted title may hold a line break. Its names
    // are not compared with the fields.
    if (hasHeader && !reader.AtEnd()) reader.Next();
    while (!reader.AtEnd()) {
        const std::vector<std::string> fields = ValuesOf(reader.Next());
        // A view of `fields`, which must therefore live until ReadRecord is done. A blank line has
        // no values but still adds a record, whose fields stay as addRecord made them.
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
        // These are the characters that mean something to RecordReader. `say "hi"` is written as
        // `"say ""hi"""`.
        const bool plain = value.find_first_of(",\"\r\n") == std::string::npos;
        escaped.push_back(plain ? value : '"' + ReplaceAll(value, "\"", "\"\"") + '"');
    }
    writer << Join(escaped, ",") << '\n';
}

void WriteTitles(std::ostream& writer, const Type& type) {
    // Titles depend on the type alone, so no record is needed: Flatten takes null and leaves the
    // values empty.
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
