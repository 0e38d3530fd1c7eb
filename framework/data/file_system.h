#pragma once

#include "base/files.h"

namespace quillby::korvel::FileSystem {

// Copies a folder with all below it, over files of the same name. False, with the reason logged, when that fails.
bool CopyDirectory(const Path& from, const Path& to);

}  // namespace quillby::korvel::FileSystem
