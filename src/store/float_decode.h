#pragma once
// The single-precision numbers of the foreign data files. Bounds and dates are
// decided by integer arithmetic on the bytes; a value is read as the shortest
// decimal that converts back to the same single (what the vendor wrote), a
// conversion that is exact, so every machine reads the same hundredths.
#include <cstdint>

namespace zqt {

// A decoded value in hundredths, or the reason it gives none.
struct Hundredths {
    enum Kind { kValue, kTooSmall, kTooLarge } kind;
    int32_t value;  // that decimal x 100 with the fraction dropped; 0 unless kValue
};

// MBF single: bytes m0, m1, m2, e (e the exponent byte, 0 meaning 0.0); the
// sign bit (bit 7 of m2) is not used. Values below 0.25 are too small, values
// of 2^21 or more too large.
Hundredths mbf_hundredths(const uint8_t bytes[4]);
// IEEE 754 single, least significant byte first, sign not used. Values below
// 0.125 are too small, values of 2^21 or more (and infinities) too large; a NaN
// is too small (it names no value).
Hundredths ieee_hundredths(const uint8_t bytes[4]);
// The whole part of an MBF single's value (a YYMMDD date with YY = year - 1900),
// or -1 when it is too large to be a date.
int64_t mbf_whole_value(const uint8_t bytes[4]);

}  // namespace zqt
