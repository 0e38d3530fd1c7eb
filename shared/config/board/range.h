#pragma once

#include "base/record/record.h"

namespace quillby {

// A pair of bounds, both included.
struct Range {
    int min = 0;
    int max = 0;

    static void Describe(Fields<Range>& fields);
};

}  // namespace quillby
