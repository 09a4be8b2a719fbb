#pragma once
// Truncated quotients of whole numbers taken through a double reciprocal, for
// row loops that should vectorise (a division per entry costs several times a
// multiply, and plain x86-64 has no vector integer division).
//
// For whole numbers n and d >= 1 with |n| < 2^51, (|n| + 1/2) / d lies at
// least 1/(2d) away from every whole number, while the rounding of 1/d and of
// the product moves it by less than (|n| + 1/2) / d * 2^-52, which is below
// 1/(2d): truncating the product gives exactly the integer quotient.
#include <bit>
#include <cmath>
#include <cstdint>

namespace zqt {

// n / d truncated toward zero, from reciprocal = 1.0 / d (d a whole number
// >= 1, |n| < 2^51 a whole number, and the quotient within 32 bits).
inline int32_t reciprocal_quotient(double n, double reciprocal) {
    return int32_t((n + std::copysign(0.5, n)) * reciprocal);
}

// The same quotient in 64 bits, for quotients beyond 32 bits.
inline int64_t reciprocal_quotient_64(double n, double reciprocal) {
    return int64_t((n + std::copysign(0.5, n)) * reciprocal);
}

// A whole number below 2^51 in magnitude as a double, in a form the compiler
// vectorises (plain x86-64 has no vector conversion from 64-bit integers):
// n + 2^51 fills the mantissa of 2^52 exactly.
inline double exact_double(int64_t n) {
    return std::bit_cast<double>(uint64_t(n + (int64_t(1) << 51)) | 0x4330000000000000) - 0x1.8p52;
}

}  // namespace zqt
