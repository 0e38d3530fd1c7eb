/*
 * Steps a saved position through a list by adding the prime modulo the length.
 */
#include "shared/config/levels/shuffle_state.h"

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

namespace quillby {

void ShuffleState::Describe(Fields<ShuffleState>& fields) {
    FIELD(prime);
    FIELD(quotient);
    FIELD(count);
}

int ShuffleState::GetCurrent(int length) const {
    if (length <= 0 || length >= prime) {
        throw std::out_of_range(fmt::format("Cannot shuffle {} entries with the prime {}", length, prime));
    }
    // With prime 7, length 5 and quotient 0, the steps give 2, 4, 1, 3, 0. The 64-bit sum cannot
    // overflow.
    return static_cast<int>((int64_t{prime} + quotient) % length);
}

void ShuffleState::Next(int length) {
    quotient = GetCurrent(length);
    ++count;
}

}  // namespace quillby
