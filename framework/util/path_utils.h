#pragma once

#include <string>
#include <vector>

// Paths as texts, always with forward slashes.
namespace quillby::korvel::PathUtils {

std::string NormalizeSlashes(std::string path);
std::string Combine(const std::string& first, const std::string& second);
std::string Combine(const std::vector<std::string>& parts);
std::string GetFullPath(const std::string& relativePath);

// The path from its "Assets/" folder on; the whole path when it has none.
std::string GetRelativePath(const std::string& absolutePath);

}  // namespace quillby::korvel::PathUtils
