#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"

// Records as comma-separated lines. There is no schema: a column is whichever field comes next, and nested records are
// flattened in place. A value that cannot be read is logged and leaves its field as it was.
namespace quillby::korvel::CSV {

// The values of one line. A line without a comma has none, and whatever precedes a stray quote is dropped.
std::vector<std::string> SplitLine(std::string_view line);

// Quotes the values that need it.
void WriteLine(std::ostream& writer, const std::vector<std::string>& values);

void ReadRecords(const Type& type, std::string_view text, bool hasHeader, const std::function<void*()>& addRecord);
void WriteTitles(std::ostream& writer, const Type& type);
void WriteObject(std::ostream& writer, const Type& type, const void* record);
void WriteKeyValuePairs(std::ostream& writer, const Type& type, const void* record);
Json FieldValue(const Type& type, const void* record, std::string_view fieldName);

template <class T>
std::vector<T> Deserialize(std::string_view text, bool hasHeader) {
    std::vector<T> records;
    ReadRecords(TypeOf<T>(), text, hasHeader, [&] { return &records.emplace_back(); });
    return records;
}

// Reads a text with a header line. Of records with the same key, the last is kept.
template <class Key, class T>
std::map<Key, T> Deserialize(std::string_view text, std::string_view keyFieldName) {
    std::map<Key, T> records;
    for (T& record : Deserialize<T>(text, true)) {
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
