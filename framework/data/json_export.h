#pragma once

#include <future>

#include "base/files.h"
#include "base/record/record.h"

// Writes records as JSON files: UTF-8, with "\n" between lines.
namespace quillby::korvel::JsonExport {

struct Options {
    bool prettyPrint = false;
    bool sortKeys = false;
    bool useExtendedNonEscapedRanges = false;  // Letters beyond ASCII are written as they are, not as \u escapes.
};

void ExportJson(Json json, const Path& path, const Options& options);

template <class T>
void Export(const T& record, const Path& path, const Options& options = {}) {
    ExportJson(ToJsonValue(record), path, options);
}

// The record is copied before this returns.
template <class T>
std::future<void> ExportAsync(const T& record, const Path& path, const Options& options = {}) {
    return std::async(std::launch::async, ExportJson, ToJsonValue(record), path, options);
}

}  // namespace quillby::korvel::JsonExport
