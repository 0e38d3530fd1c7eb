#pragma once

#include <string>

#include "base/record/record.h"

namespace quillby {

// The checksum that a downloaded file must have.
struct FileHash {
    std::string file;
    std::string hash;

    static void Describe(Fields<FileHash>& fields);
};

}  // namespace quillby
