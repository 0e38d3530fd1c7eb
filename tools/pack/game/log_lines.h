#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/files.h"

namespace quillby::pack {

// A log line says what happened, in the game's words, and the log adds where. A line that opens with a prefix
// ("[Name] ...", "Name: ...", "Name :: ...", "Name - ...", "{}: ...") must name in it only classes and functions that
// the code defines, since a prefix that names nothing sends a reader looking for what is not there. Each problem is
// "file:line: message".
std::vector<std::string> FindNamelessLogPrefixes(std::span<const Path> codeFolders);

}  // namespace quillby::pack
