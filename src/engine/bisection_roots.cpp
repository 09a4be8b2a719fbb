// S / mid < mid holds exactly when mid > r = isqrt(S), so the bisection keeps
// lo <= r < hi and is a walk down a fixed tree towards r: a node [lo, hi)
// splits at lo + floor(w / 2) (w = hi - lo) until w <= 2, and the root is r + 1
// exactly when r is the left end of a leaf of width 2. The walk first goes
// left as long as r lies below the middle, through the nodes [0, S >> t); from
// one of those narrower than 2^32 that still holds r, only the offset of r in
// its node and the node's width matter, and the rest of the walk runs on
// those in 32-bit vector lanes.
#include "engine/bisection_roots.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/x86_intrinsics.h"

namespace zqt {

namespace {

// Where the walk for s stands at a node of width below 2^32: r, r's offset
// in the node and the node's width.
struct Start {
    uint64_t root;
    uint32_t offset;
    uint32_t width;
};

__attribute__((always_inline)) inline Start start_of(uint64_t s) {
    if (s < 2) return {0, 0, 1};  // mid = 0 at once
    uint64_t r = uint64_t(std::sqrt(double(int64_t(s))));
    // the double root is off by at most one; r stays below 2^31.6, no square wraps
    r -= uint64_t(r * r > s);
    r += uint64_t((r + 1) * (r + 1) <= s);
    // With s of b bits, r < 2^(b/2) < s >> t for t = floor(b / 2) - 1: that
    // node, of fewer than b - t bits (31 for b up to 60), holds r.
    const int bits = std::bit_width(s);
    if (bits <= 60) return {r, uint32_t(r), uint32_t(s >> (bits / 2 - 1))};
    // Larger sums go on to the turn: the least t with (s >> (t + 1)) <= r,
    // that is the least u = t + 1 >= 1 with s < (r + 1) << u, and the right
    // half of [0, s >> t), at most r + 1 wide.
    const int u0 = bits - std::bit_width(r + 1);
    const int u = u0 + int(((r + 1) << u0) <= s);
    const uint64_t width = s >> (u - 1);
    const uint64_t half = width >> 1;
    return {r, uint32_t(r - half), uint32_t(width - half)};
}

constexpr int kBlock = 64;  // sums walked together, so that their steps overlap

// The starts of a block of sums (past `used`, of sum 0); returns the bits of
// all widths less one.
uint32_t scalar_starts(const uint64_t* sums, int used, uint64_t* root, uint32_t* offsets, uint32_t* widths) {
    uint32_t spans = 0;
    for (int l = 0; l < kBlock; ++l) {
        const Start t = start_of(l < used ? sums[l] : 0);
        root[l] = t.root;
        offsets[l] = t.offset;
        widths[l] = t.width;
        spans |= t.width - 1;
    }
    return spans;
}

#if defined(__x86_64__) || defined(__i386__)
// The same eight sums to an instruction, for sums below 2^60 (larger ones
// are left to start_of).
__attribute__((target(ZQT_AVX512))) uint32_t avx512_starts(const uint64_t* sums, int used, uint64_t* root,
                                                           uint32_t* offsets, uint32_t* widths) {
    const __m512i one = _mm512_set1_epi64(1);
    __m512i spans = _mm512_setzero_si512();
    uint64_t large = 0;
    for (int l = 0; l < kBlock; l += 8) {
        const int live = std::clamp(used - l, 0, 8);
        const __m512i s = _mm512_maskz_loadu_epi64(__mmask8((1u << live) - 1), sums + l);
        __m512i r = _mm512_cvttpd_epu64(_mm512_sqrt_pd(_mm512_cvtepu64_pd(s)));
        // r and r + 1 stay below 2^32: their squares are 32-bit products
        r = _mm512_mask_sub_epi64(r, _mm512_cmpgt_epu64_mask(_mm512_mul_epu32(r, r), s), r, one);
        const __m512i next = _mm512_add_epi64(r, one);
        r = _mm512_mask_add_epi64(r, _mm512_cmple_epu64_mask(_mm512_mul_epu32(next, next), s), r, one);
        const __mmask8 tiny = _mm512_cmplt_epu64_mask(s, _mm512_set1_epi64(2));
        r = _mm512_maskz_mov_epi64(__mmask8(~tiny), r);
        const __m512i bits = _mm512_sub_epi64(_mm512_set1_epi64(64), _mm512_lzcnt_epi64(s));
        const __m512i shift = _mm512_sub_epi64(_mm512_srli_epi64(bits, 1), one);
        const __m512i width = _mm512_mask_mov_epi64(_mm512_srlv_epi64(s, shift), tiny, one);
        large |= uint64_t(_mm512_cmpgt_epu64_mask(bits, _mm512_set1_epi64(60))) << l;
        spans = _mm512_or_si512(spans, _mm512_sub_epi64(width, one));
        _mm512_storeu_si512(root + l, r);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(offsets + l), _mm512_cvtepi64_epi32(r));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(widths + l), _mm512_cvtepi64_epi32(width));
    }
    uint32_t all = uint32_t(_mm512_reduce_or_epi64(spans));
    for (; large != 0; large &= large - 1) {
        const int l = std::countr_zero(large);
        const Start t = start_of(sums[l]);
        root[l] = t.root;
        offsets[l] = t.offset;
        widths[l] = t.width;
        all |= t.width - 1;
    }
    return all;
}
#endif

using Starts = uint32_t (*)(const uint64_t*, int, uint64_t*, uint32_t*, uint32_t*);

// Compiled once per instruction set, in vectors of its register width (wider
// ones would be split, and their compares taken lane by lane).
template <int kBytes, Starts starts>
__attribute__((always_inline)) inline void walk_roots(const uint64_t* sums, uint64_t* roots, int count) {
    typedef uint32_t Lanes __attribute__((vector_size(kBytes)));
    typedef int32_t SignedLanes __attribute__((vector_size(kBytes)));
    constexpr int kVectors = kBlock * 4 / kBytes;
    for (int base = 0; base < count; base += kBlock) {
        const int used = std::min(kBlock, count - base);
        uint64_t root[kBlock];
        alignas(64) uint32_t offsets[kBlock], widths[kBlock];
        const uint32_t spans = starts(sums + base, used, root, offsets, widths);
        // ceil halving takes a width of b bits (less one) to 2 or less in b - 1 steps
        const int steps = std::max(0, int(std::bit_width(spans)) - 1);
        Lanes offset[kVectors], width[kVectors];
        std::memcpy(offset, offsets, sizeof offset);
        std::memcpy(width, widths, sizeof width);
        // Only signed compares (the narrower instruction sets have no others),
        // of differences below 2^31 in magnitude: half < 2^31, and the offset
        // and upper half both lie within half + 1 of it.
        for (int step = 0; step < steps; ++step) {
            for (int v = 0; v < kVectors; ++v) {
                const Lanes half = width[v] >> 1;
                const Lanes upper = width[v] - half;
                const Lanes active = Lanes(SignedLanes(upper) > 1);
                const Lanes right = active & Lanes(SignedLanes(offset[v] - half) >= 0);
                offset[v] -= half & right;
                width[v] = (right & upper) | (active & ~right & half) | (~active & width[v]);
            }
        }
        std::memcpy(offsets, offset, sizeof offset);
        std::memcpy(widths, width, sizeof width);
        for (int l = 0; l < used; ++l) roots[base + l] = root[l] + uint64_t(widths[l] == 2 && offsets[l] == 0);
    }
}

void roots_plain(const uint64_t* sums, uint64_t* roots, int count) { walk_roots<16, scalar_starts>(sums, roots, count); }

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void roots_avx2(const uint64_t* sums, uint64_t* roots, int count) {
    walk_roots<32, scalar_starts>(sums, roots, count);
}
__attribute__((target(ZQT_AVX512))) void roots_avx512(const uint64_t* sums, uint64_t* roots, int count) {
    walk_roots<64, avx512_starts>(sums, roots, count);
}
#endif

}  // namespace

void bisection_roots(VectorIsa isa, const uint64_t* sums, uint64_t* roots, int count) {
#if defined(__x86_64__) || defined(__i386__)
    if (isa == VectorIsa::Avx512) return roots_avx512(sums, roots, count);
    if (isa == VectorIsa::Avx2) return roots_avx2(sums, roots, count);
#endif
    (void)isa;
    roots_plain(sums, roots, count);
}

void bisection_roots(const uint64_t* sums, uint64_t* roots, int count) {
    bisection_roots(widest_vector_isa(), sums, roots, count);
}

}  // namespace zqt
