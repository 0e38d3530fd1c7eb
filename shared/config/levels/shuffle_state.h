#pragma once

#include <array>

#include "base/record/record.h"

namespace quillby {

// Walks a list in a fixed, scattered order by striding through it with a prime greater than its length, so that every
// position is visited once before any is repeated.
struct ShuffleState {
    static constexpr std::array<int, 63> SHUFFLE_PRIMES = {
        105253, 105263, 105269, 105277, 105319, 105323, 105331, 105337, 105341, 108533, 108541, 108553, 108557,
        108571, 108587, 108631, 108637, 108643, 109789, 109793, 109807, 109819, 109829, 109831, 109841, 109843,
        109847, 138629, 138637, 138641, 138647, 138661, 138679, 138683, 138727, 138763, 143159, 143177, 143197,
        143239, 143243, 143249, 143257, 143261, 143519, 203363, 203381, 203383, 203387, 203393, 203417, 203419,
        203429, 203431, 214559, 214561, 214589, 214603, 214607, 214631, 214639, 214651, 216289};
    static constexpr int PRIME_COUNT = static_cast<int>(SHUFFLE_PRIMES.size());

    int prime = 0;
    int quotient = 0;
    int count = 0;  // Steps taken.

    // Both throw unless 0 < length < prime.
    int GetCurrent(int length) const;
    void Next(int length);

    static void Describe(Fields<ShuffleState>& fields);
};

}  // namespace quillby
