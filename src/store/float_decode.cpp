#include "store/float_decode.h"

namespace zqt {

namespace {

// value = mantissa x 2^shift with mantissa < 2^24; hundredths = the whole part
// of mantissa x 100 x 2^shift for shift < 0.
int32_t scaled_hundredths(uint64_t mantissa, int shift) {
    uint64_t hundred_fold = mantissa * 100;
    if (shift >= 0) return int32_t(hundred_fold << shift);   // callers keep this below 2^31
    if (shift <= -40) return 0;
    return int32_t(hundred_fold >> -shift);
}

}  // namespace

Hundredths mbf_hundredths(const uint8_t b[4]) {
    const int e = b[3];
    if (e == 0) return {Hundredths::kTooSmall, 0};
    // The value lies in [2^(e-129), 2^(e-128)).
    if (e >= 150) return {Hundredths::kTooLarge, 0};
    if (e <= 126) return {Hundredths::kTooSmall, 0};
    const uint64_t mantissa = 8388608u + 65536u * (b[2] & 0x7f) + 256u * b[1] + b[0];
    return {Hundredths::kValue, scaled_hundredths(mantissa, e - 152)};
}

Hundredths ieee_hundredths(const uint8_t b[4]) {
    const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    const int e = int((bits >> 23) & 0xff);
    const uint32_t fraction = bits & 0x7fffff;
    if (e == 255) return fraction == 0 ? Hundredths{Hundredths::kTooLarge, 0} : Hundredths{Hundredths::kTooSmall, 0};
    // Zero and subnormal numbers are far below 0.125. A normal value lies in
    // [2^(e-127), 2^(e-126)).
    if (e >= 148) return {Hundredths::kTooLarge, 0};
    if (e <= 123) return {Hundredths::kTooSmall, 0};
    return {Hundredths::kValue, scaled_hundredths(8388608u + fraction, e - 150)};
}

int64_t mbf_whole_value(const uint8_t b[4]) {
    const int e = b[3];
    if (e == 0) return 0;
    const int64_t mantissa = 8388608 + 65536 * (b[2] & 0x7f) + 256 * b[1] + b[0];
    const int shift = e - 152;
    if (shift > 24) return -1;
    if (shift >= 0) return mantissa << shift;
    if (shift <= -24) return 0;
    return mantissa >> -shift;
}

}  // namespace zqt
