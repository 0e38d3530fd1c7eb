/*
 * Lists both bounds of a range for the record code.
 */
#include "shared/config/board/range.h"

namespace quillby {

void Range::Describe(Fields<Range>& fields) {
    FIELD(min);
    FIELD(max);
}

}  // namespace quillby
