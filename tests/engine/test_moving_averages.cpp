// Moving averages: hand-computed cases of the three averages, and the running
// simple and weighted averages against a walk back over every entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/moving_averages.h"
#include "engine/small_divisor.h"
#include "store/constants.h"

namespace zqt {
namespace {

using Row = std::vector<int32_t>;

// The row has kRowEntries entries, and those below first_valued or from kRingDays on stay
// NO_VALUE. The value argument is a plain function pointer, so a lambda passed here can't capture
// anything.
Row make_row(int first_valued, int32_t (*value)(int)) {
    Row row(kRowEntries, NO_VALUE);
    for (int i = first_valued; i < kRingDays; ++i) row[i] = value(i);
    return row;
}

// ---- References: each entry computed alone from the unsmoothed row. ----

Row reference_simple(const Row& in, int n) {
    // Sums read only the input and results go to the copy, so no average is built on one already
    // smoothed. A gap is skipped without counting, which makes the walk reach further back for its
    // n entries.
    Row out = in;
    for (int i = 0; i < kRingDays; ++i) {
        if (in[i] == NO_VALUE) continue;
        int64_t sum = 0;
        int taken = 0;
        for (int j = i; j >= 0 && taken < n; --j)
            if (in[j] != NO_VALUE) sum += in[j], ++taken;
        // A full run stands at any index, while a shorter one stands only from entry 50 on and is
        // divided by the entries it has. With a time of 60 over 0, 10, 20, ... entry 50 has 51
        // entries summing to 12750, which gives 250. The entry itself is valued, so taken is at
        // least 1 here.
        if (taken == n) out[i] = int32_t(sum / n);
        else out[i] = i >= 50 ? int32_t(sum / taken) : NO_VALUE;
    }
    return out;
}

Row reference_weighted(const Row& in, int n) {
    Row out = in;
    for (int i = kRingDays - 1; i >= 0; --i) {
        // The test below entry 50 looks at the index and not at how many valued entries lie behind
        // it. With a time of 2, entry 1 therefore passes even when it is the only one to get a
        // weight.
        if (in[i] == NO_VALUE || (i < n - 1 && i < 50)) {
            out[i] = NO_VALUE;
            continue;
        }
        int64_t s = 0, total = 0;
        // The entry itself weighs n and each valued entry further back weighs one less; a gap uses
        // up no weight. The walk stops before entry 0, so entry 1 with a time of 2 takes only
        // itself: 2 * 1000 / 2 = 1000.
        for (int j = i, w = n; j > 0 && w > 0; --j) {
            if (in[j] == NO_VALUE) continue;
            s += int64_t(w) * in[j];
            total += w;
            --w;
        }
        out[i] = total >= 1 ? int32_t(s / total) : NO_VALUE;
    }
    return out;
}

// Upward in place: each valued entry moves from the entry before it as that
// entry stands by then (or the one before that across a single gap).
Row reference_exponential(Row row, int n) {
    for (int i = 1; i < kRingDays; ++i) {
        if (row[i] == NO_VALUE) continue;
        int64_t p;
        if (row[i - 1] != NO_VALUE) p = row[i - 1];
        else if (i >= 2 && row[i - 2] != NO_VALUE) p = row[i - 2];
        else continue;
        // The difference of two 32-bit values can need 33 bits, hence the 64-bit arithmetic.
        // Multiplying by 2 before dividing keeps the remainder in play, and the quotient truncates
        // toward zero for falling values too.
        row[i] = int32_t(p + (int64_t(row[i]) - p) * 2 / (n + 1));
    }
    // The warm-up entries are cleared only after the whole pass, because later entries move from
    // their smoothed values. Clearing them earlier would look like gaps and restart the average.
    for (int i = 0; i < kRingDays && i < n - 1 && i < 50; ++i) row[i] = NO_VALUE;
    return row;
}

TEST(SimpleMovingAverage, ShorterRunsAfterSixtyEmptyEntries) {
    Row row = make_row(60, [](int i) { return int32_t(100 * (i - 59)); });  // 100, 200, 300, ...
    simple_moving_average(row.data(), 3);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(row[i], NO_VALUE) << i;
    EXPECT_EQ(row[60], 100);  // a run of one
    EXPECT_EQ(row[61], 150);  // a run of two
    EXPECT_EQ(row[62], 200);  // full: 100, 200, 300
    // Entries 517 to 519 hold 100 * 458, 100 * 459 and 100 * 460, so the last average is 45900.
    EXPECT_EQ(row[519], (45800 + 45900 + 46000) / 3);
}

TEST(SimpleMovingAverage, EntriesBelowFiftyLoseShortRuns) {
    auto tens = [](int i) { return int32_t(10 * i); };
    Row long_run = make_row(0, tens);
    simple_moving_average(long_run.data(), 60);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(long_run[i], NO_VALUE) << i;
    EXPECT_EQ(long_run[50], 250);  // average of entries 0..50
    EXPECT_EQ(long_run[58], 290);
    EXPECT_EQ(long_run[59], 295);  // the first full run of 60

    Row short_run = make_row(0, tens);
    simple_moving_average(short_run.data(), 20);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(short_run[i], NO_VALUE) << i;
    EXPECT_EQ(short_run[19], 95);  // full runs stand also below entry 50
    // Entries 30 to 49 hold 300 to 490, with the mean 395.
    EXPECT_EQ(short_run[49], 395);
}

TEST(SimpleMovingAverage, NegativeSumsTruncateTowardZero) {
    Row row(kRowEntries, NO_VALUE);
    row[517] = -1;
    row[518] = -1;
    row[519] = 0;
    simple_moving_average(row.data(), 3);
    // Rounding down would give -1 here, so this entry tells truncation from flooring.
    EXPECT_EQ(row[519], 0);   // -2 / 3
    EXPECT_EQ(row[518], -1);  // short run of two
    EXPECT_EQ(row[517], -1);
}

TEST(WeightedMovingAverage, TimeOf260OverAFullRow) {
    Row row = make_row(0, [](int i) { return int32_t(1000 + i); });
    // On a straight line the full weights 260 to 1 lag by 259 / 3, about 86.33 entries: 1519 -
    // 86.33 truncates to 1432, and 1260 - 86.33 to 1173.
    weighted_moving_average(row.data(), 260);
    // Weights 260 .. 1 over entries 519 .. 260: the weight total is 33930.
    EXPECT_EQ(row[519], 1432);
    EXPECT_EQ(row[260], 1173);  // entries 260 .. 1
    EXPECT_EQ(row[259], 1172);  // 259 entries, weight total 33929
    EXPECT_EQ(row[50], 1026);   // entries 50 .. 1
    for (int i = 0; i < 50; ++i) EXPECT_EQ(row[i], NO_VALUE) << i;
}

TEST(WeightedMovingAverage, EntryZeroNeverTakesPart) {
    Row row(kRowEntries, NO_VALUE);
    row[0] = 1000000;
    for (int i = 50; i < 60; ++i) row[i] = 100;
    // Entry 50 finds no valued entry behind it but entry 0. Were that one taken with weight 1, the
    // result would be (200 + 1000000) / 3 = 333400 instead of 100.
    weighted_moving_average(row.data(), 2);
    EXPECT_EQ(row[0], NO_VALUE);
    EXPECT_EQ(row[50], 100);
    row.assign(kRowEntries, NO_VALUE);
    row[0] = 1000;
    row[1] = 1000;
    weighted_moving_average(row.data(), 2);
    EXPECT_EQ(row[1], 1000);  // entry 1 of a time of 2 is full: 1 >= N - 1
}

TEST(WeightedMovingAverage, LargeVolumesUseWideProducts) {
    Row row(kRowEntries, NO_VALUE);
    for (int i = 300; i < kRingDays; ++i) row[i] = 20000000;
    // A single product, 260 * 20000000 = 5200000000, is already past 32 bits. Entry 300 has only
    // itself to average and must come back unchanged.
    weighted_moving_average(row.data(), 260);
    EXPECT_EQ(row[519], 20000000);
    EXPECT_EQ(row[300], 20000000);
}

TEST(ExponentialMovingAverage, WarmUpEntries) {
    Row row = make_row(0, [](int) { return int32_t(500); });
    exponential_moving_average(row.data(), 20);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(row[i], NO_VALUE) << i;
    EXPECT_EQ(row[19], 500);

    row = make_row(0, [](int) { return int32_t(500); });
    // With a time of 100 the cleared stretch ends at entry 49 and not at 98, as the limit of 50
    // comes first.
    exponential_moving_average(row.data(), 100);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(row[i], NO_VALUE) << i;
    EXPECT_EQ(row[50], 500);
}

TEST(ExponentialMovingAverage, ReadsSmoothedPredecessorAcrossOneGap) {
    Row row(kRowEntries, NO_VALUE);
    row[100] = 1000;
    row[101] = 2100;  // 1000 + 1100 * 2 / 11 = 1200
    row[103] = 2400;  // two back: 1200 + 1200 * 2 / 11 = 1418
    row[106] = 9999;  // nothing one or two back: kept
    row[107] = 0;     // 9999 + (-9999 * 2) / 11 = 9999 - 1818
    exponential_moving_average(row.data(), 10);
    EXPECT_EQ(row[100], 1000);
    EXPECT_EQ(row[101], 1200);
    EXPECT_EQ(row[102], NO_VALUE);
    EXPECT_EQ(row[103], 1418);
    EXPECT_EQ(row[106], 9999);
    EXPECT_EQ(row[107], 8181);
}

TEST(MovingAverages, RunningWalksMatchWalkingBackOnRandomRows) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 400; ++trial) {
        Row row(kRowEntries, NO_VALUE);
        int gap_percent = int(rng() % 70);
        // Small signed values, large volumes, or any 32-bit value (sums and
        // differences past 32 bits).
        const int kind = trial % 4;
        for (int i = 0; i < kRingDays; ++i) {
            if (int(rng() % 100) < gap_percent) continue;
            row[i] = kind == 0   ? int32_t(rng() % 21000000)
                     : kind == 1 ? int32_t(rng())
                                 : int32_t(rng() % 20001) - 10000;
            // A raw 32-bit draw may happen to equal NO_VALUE; turning it into 0 leaves the gaps to
            // the gap percentage and the run below.
            if (row[i] == NO_VALUE) row[i] = 0;
        }
        // A run of gaps: a late start, a hole in the middle or a missing end.
        const int run_start = int(rng() % kRingDays), run_length = trial % 3 == 0 ? int(rng() % 200) : 0;
        for (int i = run_start; i < std::min(kRingDays, run_start + run_length); ++i) row[i] = NO_VALUE;
        int n = trial % 50 == 7 ? 260 : 2 + int(rng() % 298);
        // The averages work in place, so each gets its own copy and row stays unsmoothed for the
        // references. The plain and the default walks are held to the same reference, and so to
        // each other.
        Row simple = row, simple_plain = row, weighted = row, weighted_plain = row, exponential = row;
        simple_moving_average(simple.data(), n);
        simple_moving_average_plain(simple_plain.data(), n);
        ASSERT_EQ(simple_plain, reference_simple(row, n)) << "trial " << trial << " N " << n;
        weighted_moving_average_plain(weighted_plain.data(), n);
        ASSERT_EQ(weighted_plain, reference_weighted(row, n)) << "trial " << trial << " N " << n;
        weighted_moving_average(weighted.data(), n);
        exponential_moving_average(exponential.data(), n);
        ASSERT_EQ(simple, reference_simple(row, n)) << "trial " << trial << " N " << n;
        ASSERT_EQ(weighted, reference_weighted(row, n)) << "trial " << trial << " N " << n;
        ASSERT_EQ(exponential, reference_exponential(row, n)) << "trial " << trial << " N " << n;
    }
}

TEST(MovingAverages, TypeSelectsTheAverage) {
    // Squares rise faster and faster, so the simple and the weighted average differ and a wrong
    // choice of type would show.
    Row base = make_row(0, [](int i) { return int32_t(i * i); });
    Row a = base, b = base, c = base, d = base;
    apply_moving_average(a.data(), 7, 10);
    simple_moving_average(b.data(), 10);
    EXPECT_EQ(a, b);
    apply_moving_average(c.data(), 1, 10);
    weighted_moving_average(d.data(), 10);
    EXPECT_EQ(c, d);
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

TEST(SmallDivisor, MatchesTruncatingDivision) {
    std::mt19937_64 rng(3);
    const int64_t edges[] = {0,
                             1,
                             -1,
                             2,
                             -2,
                             299,
                             -299,
                             300,
                             301,
                             33930,
                             -33930,
                             2147483647,
                             -2147483647,
                             -2147483648LL,
                             2147483648LL,
                             4294967296LL,
                             -4294967296LL,
                             1099511627776LL};
    for (int64_t d = 1; d <= 1200; ++d) {
        SmallDivisor by(d);
        for (int64_t n : edges) ASSERT_EQ(by.divide(n), n / d) << n << " / " << d;
        // Multiples of d and their neighbours, small and near the 31-bit limit.
        for (int64_t m : {int64_t(1), int64_t(7), (int64_t(1) << 31) / d - 1, (int64_t(1) << 31) / d}) {
            // The quotient steps exactly at a multiple: for d = 3 and m = 7, 20 gives 6 while 21
            // and 22 give 7. An error of one in the division shows first at these neighbours.
            for (int64_t n : {m * d - 1, m * d, m * d + 1}) {
                ASSERT_EQ(by.divide(n), n / d) << n << " / " << d;
                ASSERT_EQ(by.divide(-n), -n / d) << -n << " / " << d;
            }
        }
        for (int k = 0; k < 2000; ++k) {
            int64_t n = int64_t(rng() % 4294967296ULL) - 2147483648LL;
            ASSERT_EQ(by.divide(n), n / d) << n << " / " << d;
            // The argument is halved first, so that its double stays within the signed 32-bit
            // range n was drawn from.
            ASSERT_EQ(by.divide_doubled(n / 2), n / 2 * 2 / d) << "2 x " << n / 2 << " / " << d;
        }
        for (int64_t h : {(int64_t(1) << 30) - 1, -(int64_t(1) << 30) + 1, int64_t(0), d, -d})
            ASSERT_EQ(by.divide_doubled(h), 2 * h / d) << "2 x " << h << " / " << d;
    }
    // 33930 is 260 * 261 / 2 and 44850 is 299 * 300 / 2, the full weight totals for times of 260
    // and 299. The dividends here run from -2^32 to 2^32 - 1.
    for (int64_t d : {33930LL, 44850LL, 65535LL, 65536LL, 2147483647LL, 2147483648LL, 4294967295LL}) {
        SmallDivisor by(d);
        for (int k = 0; k < 200000; ++k) {
            int64_t n = int64_t(rng() % 8589934592ULL) - 4294967296LL;
            ASSERT_EQ(by.divide(n), n / d) << n << " / " << d;
        }
    }
}

}  // namespace
}  // namespace zqt
