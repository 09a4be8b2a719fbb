// S / mid < mid holds exactly when mid > r = isqrt(S), so the bisection keeps
// lo <= r < hi and is a walk down a fixed tree towards r: a node [lo, hi)
// splits at lo + floor(w / 2) (w = hi - lo) until w <= 2, and the root is r + 1
// exactly when r is the left end of a leaf of width 2. The walk first goes
// left as long as r lies below the middle, so it reaches [0, S >> t) for the
// least t with (S >> (t + 1)) <= r and then turns right; from there only the
// offset of r in its node and the node's width matter, both below 2^32, and
// the rest of the walk runs on those in 32-bit vector lanes.
#include "engine/bisection_roots.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// Compiled once per instruction set, in vectors of its register width (wider
// ones would be split, and their compares taken lane by lane).
template <int kBytes>
__attribute__((always_inline)) inline void walk_roots(const uint64_t* sums, uint64_t* roots, int count) {
    typedef uint32_t Lanes __attribute__((vector_size(kBytes)));
    typedef int32_t SignedLanes __attribute__((vector_size(kBytes)));
    constexpr int kVectors = kBlock * 4 / kBytes;
    for (int base = 0; base < count; base += kBlock) {
        const int used = std::min(kBlock, count - base);
        uint64_t root[kBlock];
        alignas(64) uint32_t offsets[kBlock], widths[kBlock];
        uint32_t spans = 0;
        for (int l = used; l < kBlock; ++l) offsets[l] = 0, widths[l] = 1;
        for (int l = 0; l < used; ++l) {
            const Start t = start_of(sums[base + l]);
            root[l] = t.root;
            offsets[l] = t.offset;
            widths[l] = t.width;
            spans |= t.width - 1;
        }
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

void roots_plain(const uint64_t* sums, uint64_t* roots, int count) { walk_roots<16>(sums, roots, count); }

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void roots_avx2(const uint64_t* sums, uint64_t* roots, int count) {
    walk_roots<32>(sums, roots, count);
}
__attribute__((target("avx512f,avx512bw"))) void roots_avx512(const uint64_t* sums, uint64_t* roots,
                                                              int count) {
    walk_roots<64>(sums, roots, count);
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
