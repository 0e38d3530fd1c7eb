#pragma once

#include "base/record/record.h"

namespace quillby {

// A pair of bounds, both included.
struct Range {
    int min = 0;
    int max = 0;

    bool InsideInclusive(int sample) const { return min <= sample && sample <= max; }

    static void Describe(Fields<Range>& fields);
};

}  // namespace quillby
