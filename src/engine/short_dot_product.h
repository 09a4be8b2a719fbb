#pragma once
// Dot products of 16-bit vectors whose products and total fit 32 bits, as
// multiply-adds of pairs, in the vectors of one instruction set. Each reads a
// and b up to size rounded up to kShortDotPadding: the caller pads both (a
// with zeros). Inline, so that loops compiled for the same instruction set
// take them in without a call.
#include <cstdint>

#include "engine/vector_isa.h"
#include "engine/x86_intrinsics.h"

namespace zqt {

inline constexpr int kShortDotPadding = 32;

struct PlainShortDot {
    static int32_t of(const int16_t* a, const int16_t* b, int size) {
#if defined(__SSE2__)
        __m128i total = _mm_setzero_si128();
        for (int i = 0; i < size; i += 8) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            total = _mm_add_epi32(total, _mm_madd_epi16(x, y));
        }
        total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0x4e));
        total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0xb1));
        return _mm_cvtsi128_si32(total);
#else
        int32_t total = 0;
        for (int i = 0; i < size; ++i) total += int32_t(a[i]) * b[i];
        return total;
#endif
    }
    // a with b and with c, reading a once.
    static void of2(const int16_t* a, const int16_t* b, const int16_t* c, int size, int32_t* out) {
#if defined(__SSE2__)
        __m128i first = _mm_setzero_si128(), second = _mm_setzero_si128();
        for (int i = 0; i < size; i += 8) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            first = _mm_add_epi32(first, _mm_madd_epi16(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
            second = _mm_add_epi32(second, _mm_madd_epi16(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i))));
        }
        // the two sums of lanes side by side
        __m128i both = _mm_add_epi32(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
        both = _mm_add_epi32(both, _mm_shuffle_epi32(both, 0xb1));
        out[0] = _mm_cvtsi128_si32(both);
        out[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(both, 0x02));
#else
        out[0] = of(a, b, size);
        out[1] = of(a, c, size);
#endif
    }
};

#if defined(__x86_64__) || defined(__i386__)
struct Avx2ShortDot {
    __attribute__((target("avx2"))) static int32_t of(const int16_t* a, const int16_t* b, int size) {
        __m256i total = _mm256_setzero_si256();
        for (int i = 0; i < size; i += 16) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
            const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
            total = _mm256_add_epi32(total, _mm256_madd_epi16(x, y));
        }
        __m128i half = _mm_add_epi32(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
        half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0x4e));
        half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0xb1));
        return _mm_cvtsi128_si32(half);
    }
    __attribute__((target("avx2"))) static void of2(const int16_t* a, const int16_t* b, const int16_t* c, int size,
                                                    int32_t* out) {
        __m256i first = _mm256_setzero_si256(), second = _mm256_setzero_si256();
        for (int i = 0; i < size; i += 16) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
            first = _mm256_add_epi32(
                first, _mm256_madd_epi16(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i))));
            second = _mm256_add_epi32(
                second, _mm256_madd_epi16(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + i))));
        }
        // the two sums of lanes side by side
        const __m256i pairs = _mm256_hadd_epi32(first, second);
        __m128i both = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
        both = _mm_add_epi32(both, _mm_shuffle_epi32(both, 0xb1));
        out[0] = _mm_cvtsi128_si32(both);
        out[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(both, 0x02));
    }
};

struct Avx512ShortDot {
    __attribute__((target(ZQT_AVX512))) static int32_t of(const int16_t* a, const int16_t* b, int size) {
        __m512i total = _mm512_setzero_si512();
        for (int i = 0; i < size; i += 32) {
            const __m512i x = _mm512_loadu_si512(a + i);
            const __m512i y = _mm512_loadu_si512(b + i);
            total = _mm512_add_epi32(total, _mm512_madd_epi16(x, y));
        }
        return _mm512_reduce_add_epi32(total);
    }
    __attribute__((target(ZQT_AVX512))) static void of2(const int16_t* a, const int16_t* b, const int16_t* c,
                                                        int size, int32_t* out) {
        __m512i first = _mm512_setzero_si512(), second = _mm512_setzero_si512();
        for (int i = 0; i < size; i += 32) {
            const __m512i x = _mm512_loadu_si512(a + i);
            first = _mm512_add_epi32(first, _mm512_madd_epi16(x, _mm512_loadu_si512(b + i)));
            second = _mm512_add_epi32(second, _mm512_madd_epi16(x, _mm512_loadu_si512(c + i)));
        }
        out[0] = _mm512_reduce_add_epi32(first);
        out[1] = _mm512_reduce_add_epi32(second);
    }
};
#endif

// The quicker of AVX-512 and AVX2 for vectors of `size`: one 512-bit step
// and its longer sum of lanes lose to two 256-bit ones.
inline VectorIsa fastest_short_dot_isa(int size) { return size <= 32 ? VectorIsa::Avx2 : VectorIsa::Avx512; }

}  // namespace zqt
