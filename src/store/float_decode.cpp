#include "store/float_decode.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <system_error>

namespace zqt {

namespace {

// A single stands for the shortest decimal that converts back to it: what the
// vendor typed. 79.70 is stored as 79.6999969..., whose hundredths must still
// be 7970, so the value is taken as that decimal and only then truncated.
// The shortest round-trip text is exact and the same on every machine.
int32_t shortest_decimal_hundredths(uint32_t ieee_bits) {
    const float value = std::bit_cast<float>(ieee_bits & 0x7fffffffu);
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc()) return 0;
    int64_t hundredths = 0;
    int fraction_digits = -1;  // -1 before the point
    for (const char* p = text; p != end && fraction_digits < 2; ++p) {
        if (*p == '.') {
            fraction_digits = 0;
            continue;
        }
        hundredths = hundredths * 10 + (*p - '0');
        if (fraction_digits >= 0) ++fraction_digits;
    }
    for (int d = std::max(fraction_digits, 0); d < 2; ++d) hundredths *= 10;
    return int32_t(hundredths);
}

}  // namespace

Hundredths mbf_hundredths(const uint8_t b[4]) {
    const int e = b[3];
    if (e == 0) return {Hundredths::kTooSmall, 0};
    // The value lies in [2^(e-129), 2^(e-128)).
    if (e >= 150) return {Hundredths::kTooLarge, 0};
    if (e <= 126) return {Hundredths::kTooSmall, 0};
    // The same value as an IEEE single: the mantissa bits are shared and the
    // exponent is biased by 127 instead of 129.
    const uint32_t fraction = 65536u * (b[2] & 0x7f) + 256u * b[1] + b[0];
    return {Hundredths::kValue, shortest_decimal_hundredths(uint32_t(e - 2) << 23 | fraction)};
}

Hundredths ieee_hundredths(const uint8_t b[4]) {
    const uint32_t bits =
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    const int e = int((bits >> 23) & 0xff);
    const uint32_t fraction = bits & 0x7fffff;
    if (e == 255)
        return fraction == 0 ? Hundredths{Hundredths::kTooLarge, 0} : Hundredths{Hundredths::kTooSmall, 0};
    // Zero and subnormal numbers are far below 0.125. A normal value lies in
    // [2^(e-127), 2^(e-126)).
    if (e >= 148) return {Hundredths::kTooLarge, 0};
    if (e <= 123) return {Hundredths::kTooSmall, 0};
    return {Hundredths::kValue, shortest_decimal_hundredths(bits)};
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
