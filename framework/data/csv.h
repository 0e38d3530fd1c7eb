#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"

// Records as comma-separated lines. There is no schema: a column is whichever field comes next, and nested records are
// flattened in place. A value that cannot be read is logged and leaves its field as it was.
namespace quillby::korvel::CSV {

// A text that breaks the quoting rules. The message names the file and the line.
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The values of one record. A record without a comma outside quotes has none. Its quoting errors are CsvErrors.
std::vector<std::string> SplitLine(std::string_view line);

// Quotes the values that need it.
void WriteLine(std::ostream& writer, const std::vector<std::string>& values);

// `source` names the file in errors. A quoted value may hold commas and line breaks, and a quote doubled; one never
// closed, one with more after its closing quote, and a quote in a value that is not quoted are each a CsvError.
void ReadRecords(const Type& type, std::string_view text, bool hasHeader, const std::function<void*()>& addRecord,
                 std::string_view source = {});
void WriteTitles(std::ostream& writer, const Type& type);
void WriteObject(std::ostream& writer, const Type& type, const void* record);
void WriteKeyValuePairs(std::ostream& writer, const Type& type, const void* record);
Json FieldValue(const Type& type, const void* record, std::string_view fieldName);

template <class T>
std::vector<T> Deserialize(std::string_view text, bool hasHeader, std::string_view source = {}) {
    std::vector<T> records;
    ReadRecords(TypeOf<T>(), text, hasHeader, [&] { return &records.emplace_back(); }, source);
    return records;
}

// Reads a text with a header line. Of records with the same key, the last is kept.
template <class Key, class T>
std::map<Key, T> Deserialize(std::string_view text, std::string_view keyFieldName, std::string_view source = {}) {
    std::map<Key, T> records;
    for (T& record : Deserialize<T>(text, true, source)) {
        const Key key = FromJsonValue<Key>(FieldValue(TypeOf<T>(), &record, keyFieldName));
        records.insert_or_assign(key, std::move(record));
    }
    return records;
}

template <class T>
void WriteTitles(std::ostream& writer) {
    WriteTitles(writer, TypeOf<T>());
}

// One line of values, none of them escaped.
template <class T>
void WriteObject(std::ostream& writer, const T& record) {
    WriteObject(writer, TypeOf<T>(), &record);
}

// One line for each field: its name and its value.
template <class T>
void WriteKeyValuePairs(std::ostream& writer, const T& record) {
    WriteKeyValuePairs(writer, TypeOf<T>(), &record);
}

}  // namespace quillby::korvel::CSV
