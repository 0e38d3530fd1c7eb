/*
 * Describes the two text fields of a file's checksum record.
 */
#include "shared/config/board/file_hash.h"

namespace quillby {

void FileHash::Describe(Fields<FileHash>& fields) {
    FIELD(file);
    FIELD(hash);
}

}  // namespace quillby
