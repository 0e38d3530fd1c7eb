#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include <type_traits>

namespace quillby {

// Arithmetic that stops at the ends of the type's range, for amounts that come from a file or over the network.

template <class T>
constexpr T SaturatingAdd(T left, std::type_identity_t<T> right) {
    T sum{};
    if (!__builtin_add_overflow(left, right, &sum)) return sum;
    return right > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T SaturatingSubtract(T left, std::type_identity_t<T> right) {
    T difference{};
    if (!__builtin_sub_overflow(left, right, &difference)) return difference;
    return right < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T SaturatingMultiply(T left, std::type_identity_t<T> right) {
    T product{};
    if (!__builtin_mul_overflow(left, right, &product)) return product;
    return (left < 0) == (right < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

constexpr int SaturateToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace quillby
