/*
 * Supplies a function that computes the dot product of two 16-bit vectors, chosen by instruction
 * set and, on request, by vector length. The vector versions share one scheme: multiply, add
 * neighbouring products into 32-bit lanes, accumulate, then fold the lanes into one number. They
 * load whole steps of 8, 16 or 32 entries, so entries past size are read and must multiply to
 * zero.
 */
#include "engine/short_dot_product.h"

#include "engine/x86_intrinsics.h"

namespace zqt {

namespace {

#if defined(__SSE2__)
int32_t dot_sse2(const int16_t* a, const int16_t* b, int size) {
    __m128i total = _mm_setzero_si128();
    for (int i = 0; i < size; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        total = _mm_add_epi32(total, _mm_madd_epi16(x, y));
    }
    // Adding the swapped 64-bit halves turns lanes a, b, c, d into a+c, b+d and so on; adding
    // swapped neighbours then leaves the full total in lane 0.
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0x4e));
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0xb1));
    return _mm_cvtsi128_si32(total);
}
#else
int32_t dot_sse2(const int16_t* a, const int16_t* b, int size) {
    int32_t total = 0;
    for (int i = 0; i < size; ++i) total += int32_t(a[i]) * b[i];
    return total;
}
#endif

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int32_t dot_avx2(const int16_t* a, const int16_t* b, int size) {
    __m256i total = _mm256_setzero_si256();
    for (int i = 0; i < size; i += 16) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        total = _mm256_add_epi32(total, _mm256_madd_epi16(x, y));
    }
    // Folds the upper 128 bits onto the lower, leaving four lanes to reduce.
    __m128i half = _mm_add_epi32(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
    half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0x4e));
    half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0xb1));
    return _mm_cvtsi128_si32(half);
}

__attribute__((target("avx512f,avx512bw"))) int32_t dot_avx512(const int16_t* a, const int16_t* b, int size) {
    __m512i total = _mm512_setzero_si512();
    for (int i = 0; i < size; i += 32) {
        const __m512i x = _mm512_loadu_si512(a + i);
        const __m512i y = _mm512_loadu_si512(b + i);
        total = _mm512_add_epi32(total, _mm512_madd_epi16(x, y));
    }
    return _mm512_reduce_add_epi32(total);
}
#endif

}  // namespace

// The processor is not checked here: the caller must pass a set it can run.
ShortDotProduct short_dot_product(VectorIsa isa) {
#if defined(__x86_64__) || defined(__i386__)
    if (isa == VectorIsa::Avx512) return dot_avx512;
    if (isa == VectorIsa::Avx2) return dot_avx2;
#endif
    (void)isa;
    return dot_sse2;
}

// On an AVX-512 machine size 32 takes two AVX2 steps, while size 33 takes two 512-bit steps and
// reads 64 entries.
ShortDotProduct fastest_short_dot_product(int size) {
    const VectorIsa widest = widest_vector_isa();
    // one 512-bit step and its longer sum of lanes lose to two 256-bit ones
    return short_dot_product(widest == VectorIsa::Avx512 && size <= 32 ? VectorIsa::Avx2 : widest);
}

}  // namespace zqt
