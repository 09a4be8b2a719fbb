#include "engine/moving_averages.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>

#include "engine/column_statistics.h"
#include "engine/small_divisor.h"
#include "engine/vector_isa.h"
#include "store/constants.h"

namespace zqt {
namespace {

constexpr int kLast = kRingDays - 1;
// Entries below this one never keep an average of a run shorter than N.
constexpr int kShortRunFloor = 50;

}  // namespace

namespace {

// One walk from the newest entry down: the write position w trails the walk
// by N valued entries, so every average is taken over unsmoothed values.
// full(w, sum) takes the sum of each full run at its entry; the oldest N - 1
// valued entries take their shorter runs here. Returns the lowest entry of a
// full run.
template <typename Sum, typename Full>
int simple_walk(int32_t* row, int n, Full full) {
    Sum sum = 0;
    int count = 0;
    int w = kLast;
    for (int i = kLast; i >= 0; --i) {
        const int32_t v = row[i];
        if (v == NO_VALUE) continue;
        sum += v;
        if (count < n - 1) {
            ++count;
            continue;
        }
        while (row[w] == NO_VALUE) --w;
        const int32_t x = row[w];
        full(w, sum);
        --w;
        sum -= x;
    }
    const int runs_from = w + 1;
    for (; w >= 0; --w) {
        const int32_t x = row[w];
        if (w >= kShortRunFloor && count > 0 && x != NO_VALUE) {
            row[w] = int32_t(sum / count);
            --count;
            sum -= x;
        } else {
            row[w] = NO_VALUE;
        }
    }
    return runs_from;
}

}  // namespace

void simple_moving_average_plain(int32_t* row, int n) {
    if (n < 2) return;  // a time below 2 means no smoothing
    const SmallDivisor by_n(n);
    simple_walk<int64_t>(row, n, [&](int w, int64_t sum) { row[w] = int32_t(by_n.divide(sum)); });
}

namespace {

// Each valued entry of row[from .. 519] becomes its run's sum in `sums`
// divided by N, eight entries at a time.
__attribute__((target("avx2"))) void divide_runs_wide(const int32_t* sums, int32_t* row, int from,
                                                     const SmallDivisor& by_n) {
    const __m256i multiplier = _mm256_set1_epi64x(by_n.multiplier());
    const __m128i shift = _mm_cvtsi32_si128(by_n.shift());
    const __m256i no_value = _mm256_set1_epi32(NO_VALUE);
    int i = from;
    for (; i + 8 <= kRingDays; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + i));
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i sign = _mm256_srai_epi32(s, 31);
        const __m256i magnitude = _mm256_abs_epi32(s);
        const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(magnitude, multiplier), shift);
        const __m256i odd =
            _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(magnitude, 32), multiplier), shift);
        __m256i q = _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
        q = _mm256_sub_epi32(_mm256_xor_si256(q, sign), sign);
        q = _mm256_blendv_epi8(q, no_value, _mm256_cmpeq_epi32(r, no_value));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), q);
    }
    for (; i < kRingDays; ++i)
        if (row[i] != NO_VALUE) row[i] = int32_t(by_n.divide(sums[i]));
}

}  // namespace

void simple_moving_average(int32_t* row, int n) {
    if (n < 2) return;  // a time below 2 means no smoothing
    if (widest_vector_isa() == VectorIsa::Plain) return simple_moving_average_plain(row, n);
    // The walk below keeps its sums in 32 bits: no run of N may reach 2^31.
    const ValuedTotals t = valued_totals_wide(row, kRingDays);
    const int64_t largest = std::max(std::abs(int64_t(t.minimum)), std::abs(int64_t(t.maximum)));
    if (largest * n >= (int64_t(1) << 31)) return simple_moving_average_plain(row, n);

    // The plain walk, with each full run's sum set aside at its entry and
    // all divided at the end in vectors.
    int32_t sums[kRingDays] = {};
    const int runs_from = simple_walk<int32_t>(row, n, [&](int w, int32_t sum) { sums[w] = sum; });
    divide_runs_wide(sums, row, runs_from, SmallDivisor(n));
}

namespace {

// The sum of weights N down to 1.
int64_t full_weight(int n) { return int64_t(n) * (n + 1) / 2; }

// Each entry's weighted sum over its last N valued entries (entry 0 left
// out) follows from the previous one in O(1):
//   S(q) = S(q-1) + N v(q) - P(q-1),  P(q) = P(q-1) + v(q) - v(q-N),
// with P the plain sum of the last N valued entries. Working upward reads
// each entry before it is overwritten, as the downward walk would. The
// shorter runs of the oldest valued entries are averaged here; full(i, S)
// takes the sum of each entry with N valued entries behind it. Returns the
// first such entry (520 where there is none).
template <typename Full>
int weighted_walk(int32_t* row, int n, Full full) {
    int32_t taken[kRingDays];
    int q = 0;
    int64_t weighted = 0;
    int64_t plain = 0;
    if (row[0] != NO_VALUE) row[0] = NO_VALUE;  // entry 0 < 50 and < N - 1 for every N >= 2
    int i = 1;
    int first_full = kRingDays;
    // Up to the N-th valued entry: the shorter runs.
    for (; i <= kLast && q < n; ++i) {
        int32_t v = row[i];
        if (v == NO_VALUE) continue;
        weighted += int64_t(n) * v - plain;
        plain += v;
        taken[q] = v;
        ++q;
        if (i < n - 1 && i < kShortRunFloor) {
            row[i] = NO_VALUE;
            continue;
        }
        if (q >= n) {
            first_full = i;
            full(i, weighted);
        } else {
            int64_t total = int64_t(q) * (2 * int64_t(n) - q + 1) / 2;
            row[i] = int32_t(weighted / total);
        }
    }
    // Every later valued entry has N valued entries behind it.
    for (; i <= kLast; ++i) {
        const int32_t v = row[i];
        if (v == NO_VALUE) continue;
        weighted += int64_t(n) * v - plain;
        plain += int64_t(v) - taken[q - n];
        taken[q] = v;
        ++q;
        full(i, weighted);
    }
    return first_full;
}

}  // namespace

void weighted_moving_average_plain(int32_t* row, int n) {
    if (n < 2) return;  // a time below 2 means no smoothing
    const SmallDivisor by_full_weight(full_weight(n));
    weighted_walk(row, n,
                  [&](int i, int64_t weighted) { row[i] = int32_t(by_full_weight.divide(weighted)); });
}

void weighted_moving_average(int32_t* row, int n) {
    if (n < 2) return;  // a time below 2 means no smoothing
    if (widest_vector_isa() == VectorIsa::Plain) return weighted_moving_average_plain(row, n);
    // No weighted sum exceeds the full weight times the largest value: below
    // 2^31 the sums of the full runs are set aside in 32 bits and divided
    // at the end in vectors.
    const ValuedTotals t = valued_totals_wide(row, kRingDays);
    const int64_t largest = std::max(std::abs(int64_t(t.minimum)), std::abs(int64_t(t.maximum)));
    if (largest * full_weight(n) >= (int64_t(1) << 31)) return weighted_moving_average_plain(row, n);
    int32_t sums[kRingDays] = {};
    const int first_full =
        weighted_walk(row, n, [&](int i, int64_t weighted) { sums[i] = int32_t(weighted); });
    divide_runs_wide(sums, row, first_full, SmallDivisor(full_weight(n)));
}

namespace {

// kNarrow: the valued entries lie within 2^30 of each other, and so do the
// averages, which never leave the range of the values: 2 (x - p) is below
// 2^31 in magnitude.
template <bool kNarrow>
void exponential_walk(int32_t* row, const SmallDivisor& by_n_plus_1) {
    // The two entries before i as they stand by then, kept at hand: each step
    // starts from the one just written.
    // Kept 64 bits wide, so that no widening lies on the chain of steps.
    int64_t before1 = row[0], before2 = NO_VALUE;
    for (int i = 1; i <= kLast; ++i) {
        int64_t now = row[i];
        if (now != NO_VALUE) {
            const int64_t p = before1 != NO_VALUE ? before1 : before2;  // before2 is never read at i = 1
            if (p != NO_VALUE) {
                const int64_t change = now - p;
                now = p + (kNarrow ? by_n_plus_1.divide_doubled(change) : by_n_plus_1.divide(change * 2));
                row[i] = int32_t(now);
            }
        }
        before2 = before1;
        before1 = now;
    }
}

}  // namespace

void exponential_moving_average(int32_t* row, int n) {
    if (n < 2) return;  // a time below 2 means no smoothing
    const SmallDivisor by_n_plus_1(int64_t(n) + 1);
    const ValuedTotals t = valued_totals(row, kRingDays);
    if (int64_t(t.maximum) - t.minimum < (int64_t(1) << 30)) exponential_walk<true>(row, by_n_plus_1);
    else exponential_walk<false>(row, by_n_plus_1);
    for (int i = 0; i <= kLast && i < n - 1 && i < kShortRunFloor; ++i) row[i] = NO_VALUE;
}

void apply_moving_average(int32_t* row, int type, int n) {
    switch (type) {
    case 1: weighted_moving_average(row, n); break;
    case 2: exponential_moving_average(row, n); break;
    default: simple_moving_average(row, n); break;
    }
}

}  // namespace zqt
