// STANDARD DEVIATION (code 30): per day, the mean of the last n valued
// entries, the sum of their squared deviations each divided by n - 1 and
// truncated on its own, and the bisection root of that sum.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/bisection_roots.h"
#include "engine/column_arithmetic.h"
#include "engine/column_refs.h"
#include "engine/short_dot_product.h"
#include "engine/standard_deviation.h"
#include "store/constants.h"

namespace zqt {

namespace {

constexpr int kDays = kRingDays;

bool valued(int64_t v) { return v != NO_VALUE; }

__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

// sum / taken truncated, through doubles: |sum| < 2^41 and taken < 2^10, so a
// quotient that is not whole lies at least 1 / taken from a whole number, far
// beyond the rounding of the division (the quotient is below 2^31).
int64_t window_mean(int64_t sum, int64_t taken) { return int64_t(double(sum) / double(taken)); }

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

// The bisection root, step for step, for sums of 2^63 and more.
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

// Exact division of a multiple of a fixed divisor d = 2^s * odd: the factors
// of two are shifted out and the odd part is undone by its inverse modulo
// 2^64. From the full multiple, exact whenever the quotient is below 2^64;
// from the multiple taken modulo 2^64, whenever it is below 2^(64 - s).
class MultipleDivisor {
public:
    explicit MultipleDivisor(uint64_t divisor) : shift_(std::countr_zero(divisor)) {
        const uint64_t odd = divisor >> shift_;
        inverse_ = odd;  // correct to 3 bits; each step doubles them
        for (int i = 0; i < 5; ++i) inverse_ *= 2 - odd * inverse_;
    }
    uint64_t divide(SignedWide multiple) const { return uint64_t(Wide(multiple) >> shift_) * inverse_; }
    uint64_t divide(uint64_t multiple) const { return (multiple * inverse_) >> shift_; }
    static bool modular_exact(uint64_t divisor, Wide bound) {
        return bound <= Wide(1) << (64 - std::countr_zero(divisor));
    }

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
    explicit ResidueWindow(int q) : q_(q), shift_(31 + std::bit_width(unsigned(q - 1))) {
        reciprocal_ = ((uint64_t(1) << shift_) + uint64_t(q) - 1) / uint64_t(q);
        std::fill(std::begin(counts_), std::end(counts_), int16_t(0));
        // (r + 1)^2 = r^2 + 2r + 1, kept below q
        int square = 0;
        for (int r = 0; r < q; ++r) {
            squares_[r] = int16_t(square);
            square += 2 * r + 1;
            while (square >= q) square -= q;
        }
        for (int j = q; j < 2 * q + kShortDotPadding; ++j) squares_[j] = squares_[j - q];
    }
    // x mod q for 0 <= x < 2^31: x div q = x * m >> (31 + b) for 2^b >= q and
    // m = ceil(2^(31+b) / q), the reciprocal's excess staying below 1 / q.
    int residue(int64_t x) const { return int(x - int64_t((uint64_t(x) * reciprocal_) >> shift_) * q_); }
    void add(int r) { ++counts_[r]; }
    void remove(int r) { --counts_[r]; }
    // ((r - c) mod q)^2 mod q for a residue r and the mean's residue c.
    int32_t square_residue(int r, int c) const { return squares_[r + q_ - c]; }
    // The counts, and the square residues from the mean's residue c on: their
    // dot product is the sum of square_residue over the residues counted.
    const int16_t* counts() const { return counts_; }
    const int16_t* square_residues(int c) const { return squares_ + (q_ - c); }

private:
    int q_;
    int shift_;
    uint64_t reciprocal_ = 0;
    alignas(64) int16_t counts_[kMaxResidues + kShortDotPadding];
    int16_t squares_[2 * kMaxResidues + kShortDotPadding];
};

// Spreads of the windows of n values ending at each of values[0..count-1],
// for values that span less than 2^31 (every spread is then below 2^63).
// Total holds the sums of squares: SignedWide in full, or uint64_t modulo
// 2^64 where MultipleDivisor::modular_exact allows it. Residues are taken of
// the values less the lowest, below 2^31 (the differences keep theirs).
template <typename Total, typename Dot>
__attribute__((always_inline)) inline void residue_spreads(const int64_t* values, const int64_t* running, int count,
                                                           int n, int64_t lowest, uint64_t* spreads) {
    const int q = n - 1;
    ResidueWindow window(q);
    const MultipleDivisor by_terms{uint64_t(q)};
    int residue[kDays];
    Total squares[kDays + 1];  // squares[k] = sum of values[0..k-1]^2
    squares[0] = 0;
    for (int k = 0; k < count; ++k) {
        residue[k] = window.residue(values[k] - lowest);
        squares[k + 1] = squares[k] + Total(values[k] * values[k]);
    }
    auto deviations = [&](int k, int& mean_residue) {
        const int first = std::max(0, k - n + 1);
        const int64_t taken = k - first + 1;
        const int64_t sum = running[k + 1] - running[first];
        const int64_t mean = window_mean(sum, taken);
        mean_residue = window.residue(mean - lowest);
        return squares[k + 1] - squares[first] - Total(2 * mean) * Total(sum) + Total(taken * mean) * Total(mean);
    };
    auto term = [&](int t, int c) { return window.square_residue(residue[t], c); };
    // The counts lag two windows behind: a count just written is not read
    // back at once (a narrow store followed by a wide load of the same bytes
    // waits for the store), and the two newest values, and the two that have
    // left since, are taken term by term instead. From k = n + 1 on all four
    // are there, and two windows share one reading of the counts (the second
    // takes one more term on each side).
    const int warming = std::min(count, n + 1);
    for (int k = 0; k < count;) {
        if (k >= warming && k + 1 < count) {
            int c0, c1;
            const Total first = deviations(k, c0), second = deviations(k + 1, c1);
            int32_t dots[2];
            Dot::of2(window.counts(), window.square_residues(c0), window.square_residues(c1), q, dots);
            const int64_t r0 = dots[0] + term(k - 1, c0) + term(k, c0) - term(k - 1 - n, c0) - term(k - n, c0);
            const int64_t r1 = dots[1] + term(k - 1, c1) + term(k, c1) + term(k + 1, c1) - term(k - 1 - n, c1) -
                               term(k - n, c1) - term(k + 1 - n, c1);
            window.add(residue[k - 1]);
            window.add(residue[k]);
            window.remove(residue[k - 1 - n]);
            window.remove(residue[k - n]);
            spreads[k] = by_terms.divide(first - Total(r0));
            spreads[k + 1] = by_terms.divide(second - Total(r1));
            k += 2;
            continue;
        }
        int c;
        const Total deviation = deviations(k, c);
        int64_t remainders = Dot::of(window.counts(), window.square_residues(c), q);
        for (int t = std::max(k - 1, 0); t <= k; ++t) remainders += term(t, c);
        for (int t = std::max(k - 1 - n, 0); t <= k - n; ++t) remainders -= term(t, c);
        if (k >= 1) window.add(residue[k - 1]);
        if (k - 1 - n >= 0) window.remove(residue[k - 1 - n]);
        spreads[k] = by_terms.divide(deviation - Total(remainders));
        ++k;
    }
}

// residue_spreads compiled once per instruction set, each with its dot
// products inline.
template <typename Total>
void residue_spreads_plain(const int64_t* values, const int64_t* running, int count, int n, int64_t lowest,
                           uint64_t* spreads) {
    residue_spreads<Total, PlainShortDot>(values, running, count, n, lowest, spreads);
}

#if defined(__x86_64__) || defined(__i386__)
template <typename Total>
__attribute__((target("avx2"))) void residue_spreads_avx2(const int64_t* values, const int64_t* running, int count,
                                                          int n, int64_t lowest, uint64_t* spreads) {
    residue_spreads<Total, Avx2ShortDot>(values, running, count, n, lowest, spreads);
}

template <typename Total>
__attribute__((target(ZQT_AVX512))) void residue_spreads_avx512(const int64_t* values, const int64_t* running,
                                                                int count, int n, int64_t lowest,
                                                                uint64_t* spreads) {
    residue_spreads<Total, Avx512ShortDot>(values, running, count, n, lowest, spreads);
}
#endif

template <typename Total>
void residue_spreads(VectorIsa isa, const int64_t* values, const int64_t* running, int count, int n,
                     int64_t lowest, uint64_t* spreads) {
#if defined(__x86_64__) || defined(__i386__)
    if (isa == VectorIsa::Avx512) return residue_spreads_avx512<Total>(values, running, count, n, lowest, spreads);
    if (isa == VectorIsa::Avx2) return residue_spreads_avx2<Total>(values, running, count, n, lowest, spreads);
#endif
    residue_spreads_plain<Total>(values, running, count, n, lowest, spreads);
}

constexpr Wide kLargeSpread = Wide(1) << 63;

// The same term by term, for any values and any n: each spread in full, and
// below 2^63 also in spreads (0 there otherwise).
void term_spreads(const int64_t* values, const int64_t* running, int count, int n, bool narrow, Wide* wide,
                  uint64_t* spreads) {
    const ExactDivisor by_terms{uint64_t(n - 1)};
    const NarrowDivisor by_terms_narrow{uint64_t(n == 2 ? 2 : n - 1)};  // unused for n = 2: d = 1
    for (int k = 0; k < count; ++k) {
        const int first = std::max(0, k - n + 1);
        const int64_t mean = window_mean(running[k + 1] - running[first], k - first + 1);
        if (!narrow) {
            wide[k] =
                window_spread<Wide>(values, first, k, mean, [&](uint64_t x) { return by_terms.divide(x); });
        } else if (n == 2) {
            wide[k] = window_spread<uint64_t>(values, first, k, mean, [](uint64_t x) { return x; });
        } else {
            wide[k] = window_spread<uint64_t>(values, first, k, mean,
                                              [&](uint64_t x) { return by_terms_narrow.divide(x); });
        }
        spreads[k] = wide[k] < kLargeSpread ? uint64_t(wide[k]) : 0;
    }
}

}  // namespace

// The mean and spread of day i are taken over the last n valued entries from i
// down to entry 1 (entry 0 never takes part). Days are written newest first,
// so every window still reads source values, also when the source is the
// column itself: the windows can be found once, from a list of the valued
// entries with running sums.
void compute_standard_deviation_for(VectorIsa isa, Store& store, EngineState& engine, const ColumnDef& col,
                                    int column) {
    const int n = col.p3;
    if (n < 2) return;
    const int32_t* src = engine.row(source_from_one(col.p6, table_columns(store, engine)));
    int32_t* out = engine.row(column);

    int64_t values[kDays];       // valued entries 1..519, oldest first
    int64_t running[kDays + 1];  // running[k] = sum of values[0..k-1]
    int position[kDays];         // day -> index in values, or kNone
    constexpr int kNone = kDays;
    int count = 0;
    int64_t total = 0;
    running[0] = 0;
    position[0] = kNone;
    for (int d = 1; d < kDays; ++d) {
        if (!valued(src[d])) {
            position[d] = kNone;
            continue;
        }
        position[d] = count;
        values[count] = src[d];
        total += src[d];
        running[++count] = total;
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
    const int64_t span = highest - lowest;
    const bool narrow = span <= INT32_MAX;
    uint64_t roots[kDays + 1];
    roots[kNone] = UINT64_MAX;  // no value
    if (narrow && n - 1 <= kMaxResidues) {
        uint64_t spreads[kDays];
        const VectorIsa loop_isa = isa == VectorIsa::Avx512 ? fastest_short_dot_isa(n - 1) : isa;
        // taken * span^2 bounds (n - 1) times every spread
        const Wide bound = Wide(uint64_t(span * span)) * uint64_t(std::min(n, count)) / uint64_t(n - 1) + 1;
        if (MultipleDivisor::modular_exact(uint64_t(n - 1), bound))
            residue_spreads<uint64_t>(loop_isa, values, running, count, n, lowest, spreads);
        else
            residue_spreads<SignedWide>(loop_isa, values, running, count, n, lowest, spreads);
        bisection_roots(isa, spreads, roots, count);
    } else {
        Wide wide[kDays];
        uint64_t spreads[kDays] = {};
        term_spreads(values, running, count, n, narrow, wide, spreads);
        bisection_roots(isa, spreads, roots, count);
        for (int k = 0; k < count; ++k)
            if (wide[k] >= kLargeSpread) {
                const Wide root = bisection_root_wide(wide[k]);
                roots[k] = root > Wide(INT32_MAX) ? UINT64_MAX : uint64_t(root);
            }
    }
    for (int i = 0; i < kDays; ++i) {
        const int k = position[i];
        out[i] = roots[k] > uint64_t(INT32_MAX) ? NO_VALUE : int32_t(roots[k]);
    }
}

void compute_standard_deviation(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compute_standard_deviation_for(widest_vector_isa(), store, engine, col, column);
}

}  // namespace zqt
