/*
 * Turns YAML text into Json values that carry a number for their file and line, and turns such
 * numbers back into text for error messages. ParseYaml enters the file's name in a table shared by
 * all threads, and Convert then walks the node tree and hands each part its origin. A SourceError
 * looks the name up when it is built. The numbers are positions in that table, so they mean
 * nothing outside the running process.
 */
#include "tools/pack/core/source.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "base/text.h"

namespace quillby::pack {
namespace {

// An origin is the file's number, from 1, above the line's.
constexpr int LINE_BITS = 16;
constexpr uint32_t MAX_LINE = (1 << LINE_BITS) - 1;

std::mutex filesMutex;
// Only ever appended to, because an origin holds a file's position here.
std::vector<std::string> files;

Json ScalarOf(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    // yaml-cpp tags a quoted scalar "!", so "12" in quotes stays text while a bare 12 becomes a
    // number.
    if (node.Tag() == "!") return text;
    if (text == "true" || text == "false") return text == "true";
    // Keeps words such as `inf` and `nan` away from the number parsers.
    if (text.find_first_not_of("0123456789+-.eE") != text.npos) return text;
    if (const auto integer = ParseNumber<int64_t>(text)) return *integer;
    if (const auto real = ParseNumber<double>(text)) return *real;
    return text;
}

Json Convert(const YAML::Node& node, uint32_t origin, int depth) {
    if (depth > Json::MAX_DEPTH) throw SourceError(origin, "this is nested too deeply");
    const auto originOf = [&](const YAML::Node& part) {
        // Keeps the file's bits and replaces the line, which yaml-cpp counts from 0.
        return (origin & ~MAX_LINE) | std::min<uint32_t>(part.Mark().line + 1, MAX_LINE);
    };
    Json json;
    if (node.IsScalar()) {
        json = ScalarOf(node);
    } else if (node.IsSequence()) {
        json = Json::MakeArray();
        for (const YAML::Node& item : node) json.Push(Convert(item, originOf(item), depth + 1));
    } else if (node.IsMap()) {
        json = Json::MakeObject();
        for (const auto& member : node) {
            const std::string key = member.first.Scalar();
            if (json.Find(key)) throw SourceError(originOf(member.first), fmt::format("\"{}\" is given twice", key));
            // The value takes the place of its key, since a nested block may only begin on a later
            // line.
            json[key] = Convert(member.second, originOf(member.first), depth + 1);
        }
    }
    json.SetOrigin(origin);
    return json;
}

}  // namespace

uint32_t OriginAt(std::string_view file, int line) {
    const std::scoped_lock lock(filesMutex);
    auto found = std::ranges::find(files, file);
    if (found == files.end()) found = files.emplace(files.end(), file);
    return static_cast<uint32_t>(found - files.begin() + 1) << LINE_BITS | std::min<uint32_t>(line, MAX_LINE);
}

std::string LocationOf(uint32_t origin) {
    // SourceError comes through here while it is built, so none may be made by a thread that holds
    // this lock.
    const std::scoped_lock lock(filesMutex);
    return origin ? fmt::format("{}:{}", files.at((origin >> LINE_BITS) - 1), origin & MAX_LINE) : "";
}

SourceError::SourceError(uint32_t origin, std::string_view message)
    : runtime_error(origin ? fmt::format("{}: {}", LocationOf(origin), message) : std::string(message)) {}

Json ParseYaml(const std::string& text, std::string_view fileName) {
    try {
        // A SourceError from Convert is no YAML::Exception, so it passes the handler below with
        // its own line.
        return Convert(YAML::Load(text), OriginAt(fileName, 1), 0);
    } catch (const YAML::Exception& error) {
        throw SourceError(OriginAt(fileName, error.mark.line + 1), error.msg);
    }
}

Json ReadYaml(const Path& file) {
    return ParseYaml(ReadFile(file), file.string());
}

}  // namespace quillby::pack
