#pragma once
// Truncated quotients of whole numbers taken through a double reciprocal, for
// row loops that should vectorise (a division per entry costs several times a
// multiply, and plain x86-64 has no vector integer division).
//
// For whole numbers n and d != 0 with |n| < 2^51, (|n| + 1/2) / |d| lies at
// least 1/(2|d|) away from every whole number, while the rounding of 1/d and
// of the product moves it by less than (|n| + 1/2) / |d| * 2^-52, which is
// below 1/(2|d|): truncating the product gives exactly the integer quotient,
// truncated toward zero like integer division. A divisor of 0 gives an
// infinite reciprocal.
#include <bit>
#include <cmath>
#include <cstdint>

#include "store/constants.h"

namespace zqt {

// n / d truncated toward zero, from reciprocal = 1.0 / d (d a whole number
// other than 0, |n| < 2^51 a whole number, and the quotient within 32 bits).
inline int32_t reciprocal_quotient(double n, double reciprocal) {
    return int32_t((n + std::copysign(0.5, n)) * reciprocal);
}

// Products of whole numbers that may pass 2^51 in magnitude: below it the
// double product is exact and the quotient can be taken from a reciprocal;
// above it the caller takes the quotient in integers.
inline bool beyond_reciprocal(double n) { return std::abs(n) >= 0x1p51; }

// The quotient of reciprocal_quotient as a row entry: NO_VALUE where it does
// not fit in 32 bits (as fit_value gives it) or d is 0, without a branch.
inline int32_t fitted_reciprocal_quotient(double n, double reciprocal) {
    const double q = (n + std::copysign(0.5, n)) * reciprocal;
    const bool fits = (q > -0x1p31 - 1) & (q < 0x1p31);
    const int32_t value = int32_t(fits ? q : 0);
    return fits ? value : NO_VALUE;
}

// `value` where `valued`, else NO_VALUE; and a divisor that is 1 where the
// entry has no value. Written as arithmetic on masks: with a select the
// compiler moves the division that feeds it under a branch, and the loop no
// longer vectorises.
inline int32_t value_or_none(bool valued, int32_t value) {
    const int32_t mask = -int32_t(valued);
    return (value & mask) | (NO_VALUE & ~mask);
}
inline int32_t divisor_or_one(bool valued, int32_t divisor) {
    const int32_t mask = -int32_t(valued);
    return (divisor & mask) | (1 & ~mask);
}

// A whole number below 2^51 in magnitude as a double, in a form the compiler
// vectorises (plain x86-64 has no vector conversion from 64-bit integers):
// n + 2^51 fills the mantissa of 2^52 exactly.
inline double exact_double(int64_t n) {
    return std::bit_cast<double>(uint64_t(n + (int64_t(1) << 51)) | 0x4330000000000000) - 0x1.8p52;
}

}  // namespace zqt
