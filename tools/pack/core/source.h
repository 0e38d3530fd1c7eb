#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/record/json.h"

// Source files, and places in them.
namespace quillby::pack {

// A number that stands for a file and line, to be kept as a Json's origin. Any thread may call these.
uint32_t OriginAt(std::string_view file, int line);
// "content/templates/hud.yaml:12"; empty for origin 0.
std::string LocationOf(uint32_t origin);

// A fault in the content. Its message begins with the place.
class SourceError : public std::runtime_error {
public:
    SourceError(uint32_t origin, std::string_view message);
    SourceError(const Json& where, std::string_view message) : SourceError(where.Origin(), message) {}
};

// Every value carries its origin. Only `true` and `false` are booleans, and what is in quotes is always text.
Json ParseYaml(const std::string& text, std::string_view fileName);
Json ReadYaml(const Path& file);

}  // namespace quillby::pack
