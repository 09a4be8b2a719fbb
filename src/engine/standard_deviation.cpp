// STANDARD DEVIATION (code 30): per day, the mean of the last n valued
// entries, the sum of their squared deviations each divided by n - 1 and
// truncated on its own, and the bisection root of that sum.
#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/column_arithmetic.h"
#include "engine/column_refs.h"
#include "engine/small_divisor.h"
#include "store/constants.h"

namespace zqt {

namespace {

constexpr int kDays = kRingDays;

bool valued(int64_t v) { return v != NO_VALUE; }

__extension__ typedef unsigned __int128 Wide;

// Truncating division of any value below 2^64 by a fixed divisor d >= 1 as a
// multiply and a shift: with 2^s >= d and m = ceil(2^(64+s) / d) = 2^64 + low,
// x div d = x * m div 2^(64+s) for every such x (the reciprocal's excess stays
// below 1/d over the whole range).
class ExactDivisor {
public:
    explicit ExactDivisor(uint64_t divisor) {
        while ((uint64_t(1) << shift_) < divisor) ++shift_;
        low_ = uint64_t(((Wide(1) << (64 + shift_)) + divisor - 1) / divisor);
    }
    uint64_t divide(uint64_t x) const { return uint64_t((((Wide(x) * low_) >> 64) + x) >> shift_); }
    // Truncating towards zero.
    int64_t divide_signed(int64_t x) const {
        const uint64_t magnitude = x < 0 ? uint64_t(0) - uint64_t(x) : uint64_t(x);
        const int64_t q = int64_t(divide(magnitude));
        return x < 0 ? -q : q;
    }

private:
    uint64_t low_ = 0;
    int shift_ = 0;
};

// The same for dividends below 2^63 and d >= 2 with one multiply: with
// 2^(s-1) < d <= 2^s, m = ceil(2^(63+s) / d) fits 64 bits and
// x div d = x * m div 2^(63+s).
class NarrowDivisor {
public:
    explicit NarrowDivisor(uint64_t divisor) {
        int bits = 0;
        while ((uint64_t(1) << bits) < divisor) ++bits;
        shift_ = bits - 1;
        multiplier_ = uint64_t(((Wide(1) << (63 + bits)) + divisor - 1) / divisor);
    }
    uint64_t divide(uint64_t x) const { return uint64_t((Wide(x) * multiplier_) >> 64) >> shift_; }

private:
    uint64_t multiplier_ = 0;
    int shift_ = 0;
};

// Sum of (v - m)^2 div (n - 1) over values[first..last], each term truncated
// on its own; `divide` takes the squares (exact in 64 bits: |v - m| < 2^32).
template <typename Total, typename Divide>
Total window_spread(const int64_t* values, int first, int last, int64_t mean, Divide divide) {
    Total spread = 0;
    for (int t = first; t <= last; ++t) {
        const uint64_t dev = uint64_t(values[t] - mean);
        spread += divide(dev * dev);
    }
    return spread;
}

// Integer square root by bisection: lo = 0, hi = S, mid = (lo + hi) / 2 until
// hi - lo <= 2 or mid = 0, taking hi = mid when S / mid < mid and lo = mid
// otherwise. Within two units of the exact root.
Wide bisection_root_wide(Wide s) {
    Wide lo = 0, hi = s, mid = 0;
    for (;;) {
        mid = (lo + hi) / 2;
        if (hi - lo <= 2 || mid == 0) break;
        if (s / mid < mid) hi = mid;
        else lo = mid;
    }
    return mid;
}

// The same bisection for S below 2^63 (lo + hi cannot wrap), step for step.
// S / mid < mid holds exactly when S < mid * mid, which needs no division. And
// the first steps, while lo is still 0, land far above the root: with S of b
// bits, mid of step j (S >> (j + 1)) squared exceeds S for every j up to
// (b - 4) / 2, so those steps all take hi = mid and are taken at once.
uint64_t bisection_root(uint64_t s) {
    uint64_t lo = 0, hi = s;
    const int bits = std::bit_width(s);
    if (bits >= 4) hi = s >> ((bits - 4) / 2 + 1);
    for (;;) {
        const uint64_t mid = (lo + hi) / 2;
        if (hi - lo <= 2 || mid == 0) return mid;
        if (Wide(mid) * mid > s) hi = mid;
        else lo = mid;
    }
}

// bisection_root for a block of sums side by side, without branches, so
// that the steps of the sums overlap instead of waiting on one another. From
// [0, H) the intervals after d steps are H >> d or one more wide, whichever
// way the steps went; none is 2 or narrower before the first d at which
// H >> d is 2 or less, so that many steps are taken unchecked, and then at
// most one more for an interval of 3.
#if defined(__SSE2__)
// Sums below 2^28 start below 2^15 after the unchecked first steps, so that
// the bisection of eight of them runs in 32-bit lanes, mid * mid as a 16-bit
// multiply-add: the steps of bisection_roots, four sums to an instruction.
constexpr uint64_t kSmallSum = uint64_t(1) << 28;

void small_bisection_roots(const uint64_t* s, uint64_t* lo, uint64_t* hi, const int* steps, int most) {
    for (int half = 0; half < 8; half += 4) {
        auto lanes = [&](auto at) {
            return _mm_setr_epi32(int32_t(at(half)), int32_t(at(half + 1)), int32_t(at(half + 2)),
                                  int32_t(at(half + 3)));
        };
        const __m128i sum = lanes([&](int l) { return s[l]; });
        const __m128i step_count = lanes([&](int l) { return steps[l]; });
        __m128i low = lanes([&](int l) { return lo[l]; });
        __m128i high = lanes([&](int l) { return hi[l]; });
        auto step = [&](__m128i take) {
            const __m128i mid = _mm_srli_epi32(_mm_add_epi32(low, high), 1);
            const __m128i above = _mm_cmpgt_epi32(_mm_madd_epi16(mid, mid), sum);
            const __m128i to_high = _mm_and_si128(take, above);
            const __m128i to_low = _mm_andnot_si128(above, take);
            high = _mm_or_si128(_mm_and_si128(to_high, mid), _mm_andnot_si128(to_high, high));
            low = _mm_or_si128(_mm_and_si128(to_low, mid), _mm_andnot_si128(to_low, low));
        };
        for (int d = 0; d < most; ++d) step(_mm_cmpgt_epi32(step_count, _mm_set1_epi32(d)));
        step(_mm_cmpgt_epi32(_mm_sub_epi32(high, low), _mm_set1_epi32(2)));
        alignas(16) int32_t out_low[4], out_high[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(out_low), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(out_high), high);
        for (int l = 0; l < 4; ++l) {
            lo[half + l] = uint64_t(out_low[l]);
            hi[half + l] = uint64_t(out_high[l]);
        }
    }
}
#endif

void bisection_roots(const uint64_t* sums, uint64_t* roots, int count) {
    constexpr int kLanes = 8;
    // Masks rather than conditions: the compiler must not branch on the data.
    auto step = [](uint64_t s, uint64_t& lo, uint64_t& hi, bool take) {
        const uint64_t m = (lo + hi) / 2;
        const uint64_t taken = uint64_t(0) - uint64_t(take);
        const uint64_t above = uint64_t(0) - uint64_t(Wide(m) * m > s);
        hi ^= (hi ^ m) & (taken & above);
        lo ^= (lo ^ m) & (taken & ~above);
    };
    for (int base = 0; base < count; base += kLanes) {
        const int lanes = std::min(kLanes, count - base);
        uint64_t s[kLanes], lo[kLanes], hi[kLanes];
        int steps[kLanes];
        int most = 0;
        for (int l = 0; l < kLanes; ++l) {
            s[l] = l < lanes ? sums[base + l] : 0;
            const int bits = std::bit_width(s[l]);
            lo[l] = 0;
            hi[l] = bits >= 4 ? s[l] >> ((bits - 4) / 2 + 1) : s[l];
            const int width_bits = std::bit_width(hi[l]);
            steps[l] = hi[l] <= 2 ? 0 : width_bits - 2 + int((hi[l] >> (width_bits - 2)) == 3);
            most = std::max(most, steps[l]);
        }
#if defined(__SSE2__)
        if (*std::max_element(s, s + kLanes) < kSmallSum) {
            small_bisection_roots(s, lo, hi, steps, most);
            for (int l = 0; l < lanes; ++l) roots[base + l] = (lo[l] + hi[l]) / 2;
            continue;
        }
#endif
        for (int d = 0; d < most; ++d)
            for (int l = 0; l < kLanes; ++l) step(s[l], lo[l], hi[l], d < steps[l]);
        for (int l = 0; l < kLanes; ++l) step(s[l], lo[l], hi[l], hi[l] - lo[l] > 2);
        for (int l = 0; l < lanes; ++l) roots[base + l] = (lo[l] + hi[l]) / 2;
    }
}

// Exact division of a multiple of a fixed divisor: the divisor's factors of
// two are shifted out and its odd part is undone by its inverse modulo 2^64.
// Exact whenever the quotient is below 2^64.
class MultipleDivisor {
public:
    explicit MultipleDivisor(uint64_t divisor) : shift_(std::countr_zero(divisor)) {
        const uint64_t odd = divisor >> shift_;
        inverse_ = odd;  // correct to 3 bits; each step doubles them
        for (int i = 0; i < 5; ++i) inverse_ *= 2 - odd * inverse_;
    }
    uint64_t divide(Wide multiple) const { return uint64_t(multiple >> shift_) * inverse_; }

private:
    int shift_;
    uint64_t inverse_ = 0;
};

// The spreads of all windows without visiting their terms. With q = n - 1
// and d = v - m, the sum of d^2 div q is (sum of d^2 - sum of (d^2 mod q)) / q
// exactly. The sum of d^2 follows from running sums of v and v^2, and d^2 mod
// q depends only on v mod q and m mod q: the second sum is the window's count
// of values per residue r times ((r - m) mod q)^2 mod q, a dot product of
// those counts with a table of squares read from an offset.
constexpr int kMaxResidues = 1024;

class ResidueWindow {
public:
    explicit ResidueWindow(int q) : q_(q), by_q_(q), padded_((q + 7) / 8 * 8) {
        std::fill(counts_, counts_ + padded_, int16_t(0));
        // (r + 1)^2 = r^2 + 2r + 1, kept below q
        int square = 0;
        for (int r = 0; r < q; ++r) {
            squares_[r] = int16_t(square);
            square += 2 * r + 1;
            while (square >= q) square -= q;
        }
        for (int j = q; j < 2 * q + 8; ++j) squares_[j] = squares_[j - q];
    }
    int residue(int64_t v) const {
        const int64_t r = v - by_q_.divide(v) * q_;
        return int(r < 0 ? r + q_ : r);
    }
    void add(int r) { ++counts_[r]; }
    void remove(int r) { --counts_[r]; }
    // ((r - c) mod q)^2 mod q for a residue r and the mean's residue c.
    int32_t square_residue(int r, int c) const { return squares_[r + q_ - c]; }
    // Sum of square_residue over the residues counted.
    int64_t square_residues(int c) const {
        const int16_t* sq = squares_ + (q_ - c);
#if defined(__SSE2__)
        __m128i total = _mm_setzero_si128();
        for (int r = 0; r < padded_; r += 8) {
            const __m128i n = _mm_load_si128(reinterpret_cast<const __m128i*>(counts_ + r));
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sq + r));
            total = _mm_add_epi32(total, _mm_madd_epi16(n, s));
        }
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), total);
        return int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
#else
        int64_t total = 0;
        for (int r = 0; r < padded_; ++r) total += int32_t(counts_[r]) * sq[r];
        return total;
#endif
    }

private:
    int q_;
    SmallDivisor by_q_;
    int padded_;
    alignas(16) int16_t counts_[kMaxResidues + 8];
    int16_t squares_[2 * kMaxResidues + 8];
};

__extension__ typedef __int128 SignedWide;

// Spreads of the windows of n values ending at each of values[0..count-1],
// for values that span less than 2^31 (every spread is then below 2^63).
void residue_spreads(const int64_t* values, const int64_t* running, int count, int n, uint64_t* spreads) {
    const int q = n - 1;
    ResidueWindow window(q);
    const ExactDivisor by_n{uint64_t(n)};
    const MultipleDivisor by_terms{uint64_t(q)};
    int residue[kDays];
    SignedWide squares[kDays + 1];  // squares[k] = sum of values[0..k-1]^2
    squares[0] = 0;
    for (int k = 0; k < count; ++k) {
        residue[k] = window.residue(values[k]);
        squares[k + 1] = squares[k] + values[k] * values[k];
    }
    // The counts lag two windows behind: a count just written is not read
    // back at once (a narrow store followed by a wide load of the same bytes
    // waits for the store), and the two newest values, and the two that have
    // left since, are taken term by term instead.
    for (int k = 0; k < count; ++k) {
        const int first = std::max(0, k - n + 1);
        const int64_t taken = k - first + 1;
        const int64_t sum = running[k + 1] - running[first];
        const int64_t mean = taken == n ? by_n.divide_signed(sum) : sum / taken;
        const SignedWide deviations =
            squares[k + 1] - squares[first] - SignedWide(2 * mean) * sum + SignedWide(taken * mean) * mean;
        const int c = window.residue(mean);
        int64_t remainders = window.square_residues(c);
        for (int t = std::max(k - 1, 0); t <= k; ++t) remainders += window.square_residue(residue[t], c);
        for (int t = std::max(k - 1 - n, 0); t <= k - n; ++t)
            remainders -= window.square_residue(residue[t], c);
        spreads[k] = by_terms.divide(Wide(deviations - remainders));
        if (k >= 1) window.add(residue[k - 1]);
        if (k - 1 - n >= 0) window.remove(residue[k - 1 - n]);
    }
}

}  // namespace

// The mean and spread of day i are taken over the last n valued entries from i
// down to entry 1 (entry 0 never takes part). Days are written newest first,
// so every window still reads source values, also when the source is the
// column itself: the windows can be found once, from a list of the valued
// entries with running sums.
void compute_standard_deviation(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int n = col.p3;
    if (n < 2) return;
    const int32_t* src = engine.row(source_from_one(col.p6, table_columns(store, engine)));
    int32_t* out = engine.row(column);

    int64_t values[kDays];       // valued entries 1..519, oldest first
    int64_t running[kDays + 1];  // running[k] = sum of values[0..k-1]
    int position[kDays];         // day -> index in values
    int count = 0;
    running[0] = 0;
    position[0] = -1;
    for (int d = 1; d < kDays; ++d) {
        if (!valued(src[d])) {
            position[d] = -1;
            continue;
        }
        position[d] = count;
        values[count] = src[d];
        running[count + 1] = running[count] + src[d];
        ++count;
    }
    // The source is read in full: from here on the row may be written.
    // A mean lies within its window's values, so while the values span less
    // than 2^31 every square is below 2^62 and the n terms of a window, each
    // at most a square div (n - 1), total below 2^63: 64-bit arithmetic.
    int64_t lowest = 0, highest = 0;
    if (count > 0) {
        const auto [low, high] = std::minmax_element(values, values + count);
        lowest = *low;
        highest = *high;
    }
    const bool narrow = highest - lowest <= INT32_MAX;
    if (narrow && n - 1 <= kMaxResidues) {
        uint64_t spreads[kDays], roots[kDays];
        residue_spreads(values, running, count, n, spreads);
        bisection_roots(spreads, roots, count);
        for (int i = 0; i < kDays; ++i) {
            const int k = position[i];
            out[i] = k < 0 || roots[k] > uint64_t(INT32_MAX) ? NO_VALUE : int32_t(roots[k]);
        }
        return;
    }
    const ExactDivisor by_n{uint64_t(n)};
    const ExactDivisor by_terms{uint64_t(n - 1)};
    const NarrowDivisor by_terms_narrow{uint64_t(n == 2 ? 2 : n - 1)};  // unused for n = 2: d = 1
    for (int i = kDays - 1; i >= 0; --i) {
        const int k = position[i];
        if (k < 0) {  // no value, or entry 0 (nothing to take)
            out[i] = NO_VALUE;
            continue;
        }
        const int first = std::max(0, k - n + 1);
        const int64_t taken = k - first + 1;
        const int64_t sum = running[k + 1] - running[first];
        const int64_t mean = taken == n ? by_n.divide_signed(sum) : sum / taken;
        Wide spread;
        if (!narrow) {
            spread =
                window_spread<Wide>(values, first, k, mean, [&](uint64_t x) { return by_terms.divide(x); });
        } else if (n == 2) {
            spread = window_spread<uint64_t>(values, first, k, mean, [](uint64_t x) { return x; });
        } else {
            spread = window_spread<uint64_t>(values, first, k, mean,
                                             [&](uint64_t x) { return by_terms_narrow.divide(x); });
        }
        // lo + hi stays below 2S: narrow arithmetic while 2S fits in 64 bits
        const Wide root =
            spread <= UINT64_MAX / 2 ? Wide(bisection_root(uint64_t(spread))) : bisection_root_wide(spread);
        out[i] = root > Wide(INT32_MAX) ? NO_VALUE : int32_t(root);
    }
}

}  // namespace zqt
