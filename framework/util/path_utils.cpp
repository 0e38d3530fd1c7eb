/*
 * Joins, completes and shortens paths as text, with backslashes turned into forward slashes
 * throughout.
 */
#include "framework/util/path_utils.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>

namespace quillby::korvel::PathUtils {

std::string NormalizeSlashes(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::string Combine(const std::string& first, const std::string& second) {
    // An absolute `second` replaces `first`; the list version below simply joins its parts.
    return NormalizeSlashes(std::filesystem::path(first) / second);
}

std::string Combine(const std::vector<std::string>& parts) {
    return NormalizeSlashes(fmt::to_string(fmt::join(parts, "/")));
}

std::string GetFullPath(const std::string& relativePath) {
    // Resolves ".." in the text alone, without following links.
    return NormalizeSlashes(std::filesystem::absolute(relativePath).lexically_normal());
}

std::string GetRelativePath(const std::string& absolutePath) {
    const std::string path = NormalizeSlashes(absolutePath);
    const std::size_t folder = path.find("/Assets/");
    // Drops the slash before the folder: "C:/Game/Assets/a.png" gives "Assets/a.png".
    return folder == std::string::npos ? path : path.substr(folder + 1);
}

}  // namespace quillby::korvel::PathUtils
