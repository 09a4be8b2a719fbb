#pragma once
// Integers written straight into a text buffer exactly as printf writes them
// with "%W.Pd": at least P digits (zero padded), a minus sign when negative,
// right-aligned in at least W characters (blank padded). The caller leaves
// room for the widest (at most 21 characters beyond W). Returns the end of
// what was written.
#include <cstdint>
#include <cstring>

namespace zqt {

inline char* put_int(char* out, int64_t value, int width, int precision = 1) {
    char digits[24];
    int n = 0;
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n < precision) digits[n++] = '0';
    const int length = n + (value < 0 ? 1 : 0);
    for (int pad = width - length; pad > 0; --pad) *out++ = ' ';
    if (value < 0) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    return out;
}

namespace fixed_width_detail {
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of v < 10^(2 * Pairs) in 2 * Pairs characters, zero padded.
template <int Pairs>
inline void put_pairs(char* field, uint32_t v) {
    for (int k = Pairs - 1; k >= 0; --k) {
        std::memcpy(field + 2 * k, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
}
}  // namespace fixed_width_detail

// v right-aligned in the Width characters at field, blank padded ("%Wu"
// for a v of at most Width digits), two digits at a time.
template <int Width>
inline void put_right_aligned(char* field, uint32_t v) {
    static_assert(Width >= 1 && Width <= 16);
    std::memcpy(field, "                ", Width);
    char* p = field + Width;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, fixed_width_detail::kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, fixed_width_detail::kPairs + 2 * v, 2);
    } else {
        *--p = char('0' + v);
    }
}

// Up to `limit` characters of text, ending early at a NUL ("%.Ns").
inline char* put_text(char* out, const char* text, int limit) {
    for (int i = 0; i < limit && text[i] != '\0'; ++i) *out++ = text[i];
    return out;
}

}  // namespace zqt
