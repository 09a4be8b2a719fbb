// Price oscillators: hand-computed cases, and the fast walks against a
// day-by-day walk back on random series with gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/compute_table.h"
#include "engine/price_oscillators.h"
#include "engine_fixture.h"
#include "runnable_isas.h"

namespace zqt {
namespace {

using test::EngineFixture;
using Row = std::vector<int32_t>;

// ---- Reference: the walks as the rules state them, one day at a time. ----

struct Walk {
    int taken = 0;
    // The start values can survive into the result. A walk that meets only closes above 999999
    // keeps a low of 999999, so its range isn't flat even when all its closes are equal.
    int32_t high = 0, low = 999999, first = 0;
    int stop = -1;  // day index where N days were reached, -1 when the walk ran out
};

// Walks back from day index `from` over day indices from, from-1, .., 0.
Walk walk_back(const std::vector<int32_t>& close, int from, int period) {
    // With a period of 0 or less nothing ends the walk early: it takes every priced day down to
    // day 0 and leaves stop at -1. Days without a price are passed over and don't count toward the
    // period.
    Walk w;
    for (int j = from; j >= 0; --j) {
        if (close[j] <= 0) continue;
        if (w.taken == 0) w.first = close[j];
        ++w.taken;
        w.high = std::max(w.high, close[j]);
        w.low = std::min(w.low, close[j]);
        if (period > 0 && w.taken == period) {
            w.stop = j;
            break;
        }
    }
    return w;
}

// Gives the closes by day index with 0 for a missing one, so the references need only test for a
// close of 0 or less.
std::vector<int32_t> closes_of(const Store& store) {
    std::vector<int32_t> c(520);
    for (int d = 0; d < 520; ++d) {
        int32_t v = day_close(store, d);
        c[d] = v == NO_VALUE ? 0 : v;
    }
    return c;
}

Row reference_rsi(const std::vector<int32_t>& close, int n) {
    Row e(520);
    for (int d = 0; d < 520; ++d) e[d] = close[d] < 1 ? NO_VALUE : close[d];
    // Goes downward in place, so the one or two days before d still hold closes when they are
    // subtracted. A day after two or more missing days has nothing to subtract and loses its
    // value.
    for (int d = 519; d >= 1; --d) {
        if (e[d] == NO_VALUE) continue;
        if (e[d - 1] != NO_VALUE) e[d] -= e[d - 1];
        else if (d >= 2 && e[d - 2] != NO_VALUE) e[d] -= e[d - 2];
        else e[d] = NO_VALUE;
    }
    e[0] = NO_VALUE;
    // Also downward: the days a result sums over still hold price changes, since only the days
    // above have been replaced.
    for (int d = 519; d >= 1; --d) {
        if (d < n || e[d] == NO_VALUE) {
            e[d] = NO_VALUE;
            continue;
        }
        int64_t gains = 0, total = 0;
        int found = 0;
        for (int j = d; j >= 1 && found < n; --j) {
            if (e[j] == NO_VALUE) continue;
            ++found;
            if (e[j] > 0) gains += e[j];
            total += std::abs(int64_t(e[j]));
        }
        // Fewer than n changes, or changes that are all 0, leave the day undefined. For n of 0 or
        // less the loop takes nothing, total stays 0 and the division is never reached. Changes of
        // +100, -50 and +100 give 200 * 10000 / 250 = 8000.
        e[d] = (total != 0 && found == n) ? int32_t(gains * 10000 / total) : NO_VALUE;
    }
    return e;
}

// Average (or mean absolute value) of the valued entries from d downward
// until m are taken, entry 0 excluded; false when none is taken.
bool run_average(const Row& e, int d, int m, bool absolute, int64_t& out) {
    int64_t sum = 0;
    int taken = 0;
    for (int j = d; j >= 1 && taken < m; --j) {
        if (e[j] == NO_VALUE) continue;
        sum += absolute ? std::abs(int64_t(e[j])) : e[j];
        ++taken;
    }
    // Nothing is taken when d is 0, since the walk stops before entry 0. A run shorter than m
    // still gives an average, divided by the entries it has.
    if (taken == 0) return false;
    out = sum / taken;
    return true;
}

Row reference_cci(const std::vector<int32_t>& close, int n, int m) {
    Row e(520, NO_VALUE);
    for (int d = 519; d >= 0; --d) {
        if (close[d] <= 0) continue;
        Walk w = walk_back(close, d, n);
        // The typical value is kept at ten times the price scale: a close of 1300 with a high of
        // 1300 and a low of 1000 gives 3600 * 10 / 3 = 12000.
        if (w.taken >= 1) e[d] = int32_t((int64_t(w.first) + w.high + w.low) * 10 / 3);
    }
    if (m < 2) return e;
    // Replaces each typical value by its distance from the average of its run. Going downward
    // keeps the run behind d in typical values; upward, it would mix them with distances.
    for (int d = 519; d >= 0; --d) {
        if (e[d] == NO_VALUE) continue;
        int64_t a;
        e[d] = run_average(e, d, m, false, a) ? int32_t(e[d] - a) : NO_VALUE;
    }
    for (int d = 519; d >= 0; --d) {
        // The first day shown is m + n or 50, whichever comes first: 20 and 40 open at day 50,
        // while 3 and 5 open at day 8.
        if (e[d] == NO_VALUE || !(d >= m + n || d >= 50)) {
            e[d] = NO_VALUE;
            continue;
        }
        int64_t md;
        if (!run_average(e, d, m, true, md)) {
            e[d] = NO_VALUE;
            continue;
        }
        int64_t dd = md * 15 / 10;
        // The divisor is one and a half times the mean absolute distance, cut to a whole number.
        // It is 0 only when that mean is 0, as on an unchanged price, and the day then has no
        // value.
        e[d] = dd > 0 ? int32_t(int64_t(e[d]) * 10000 / dd) : NO_VALUE;
    }
    return e;
}

// Simple moving average by its definition: each valued entry averages itself
// and the time - 1 valued entries before it, or the shorter run from day 50 on.
void reference_smooth(Row& e, int time) {
    // Unlike run_average, the walk here includes entry 0, and a shorter run gives a value only
    // from day 50 on. The separate output row keeps smoothed entries out of later sums.
    Row out(520, NO_VALUE);
    for (int i = 0; i < 520; ++i) {
        if (e[i] == NO_VALUE) continue;
        int64_t sum = 0;
        int taken = 0;
        for (int j = i; j >= 0 && taken < time; --j)
            if (e[j] != NO_VALUE) {
                sum += e[j];
                ++taken;
            }
        if (taken == time) out[i] = int32_t(sum / time);
        else if (i >= 50) out[i] = int32_t(sum / taken);
    }
    e = out;
}

// The three rows needn't be valued on the same days: where both indices are 0, pdi and mdi hold 0
// while dx has no value.
struct Directional {
    Row dx, pdi, mdi;
};

Directional reference_directional(const std::vector<int32_t>& close, int n, int m) {
    Row tr(520, NO_VALUE), p(520, NO_VALUE), q(520, NO_VALUE);
    for (int d = 519; d >= 0; --d) {
        if (close[d] <= 0) continue;
        Walk w1 = walk_back(close, d, n);
        // A stop of -1 means the first window never filled, or that n is 0 or less; a stop of 0
        // leaves no day for the second window. The second window may be shorter than n, as long as
        // it has one priced day.
        if (w1.taken == 0 || w1.stop < 1) continue;
        Walk w2 = walk_back(close, w1.stop - 1, n);
        if (w2.taken == 0) continue;
        int32_t plus = std::max(w1.high - w2.high, 0), minus = std::max(w2.low - w1.low, 0);
        // Only the larger movement counts. On a tie the plus side is cleared and the minus side
        // keeps its amount, so two movements of 50 leave 0 and 50.
        if (plus <= minus) plus = 0;
        else minus = 0;
        int32_t range = std::max(
            {std::abs(w1.high - w1.low), std::abs(w1.high - w2.first), std::abs(w1.low - w2.first)});
        // The factor of 100 carries two more digits through the whole-number averages below. It
        // cancels out in the index, where both sides have it.
        tr[d] = range * 100;
        p[d] = plus * 100;
        q[d] = minus * 100;
    }
    if (m >= 2) {
        reference_smooth(tr, m);
        reference_smooth(p, m);
        reference_smooth(q, m);
    }
    Directional r{Row(520, NO_VALUE), Row(520, NO_VALUE), Row(520, NO_VALUE)};
    for (int d = 0; d < 520; ++d) {
        if (tr[d] == NO_VALUE || p[d] == NO_VALUE || q[d] == NO_VALUE || tr[d] == 0) continue;
        // The product needs 64 bits: a movement of 3000 is 300000 here, and 300000 * 10000 is past
        // the 32-bit range.
        int64_t pdi = int64_t(p[d]) * 10000 / tr[d], mdi = int64_t(q[d]) * 10000 / tr[d];
        r.pdi[d] = int32_t(pdi);
        r.mdi[d] = int32_t(mdi);
        if (pdi + mdi != 0) r.dx[d] = int32_t(std::abs(pdi - mdi) * 10000 / (pdi + mdi));
    }
    return r;
}

Row reference_stochastic(const std::vector<int32_t>& close, int n) {
    Row e(520, NO_VALUE);
    for (int d = 519; d >= 0; --d) {
        if (close[d] <= 0) continue;
        Walk w = walk_back(close, d, n);
        // A window with fewer than n priced days gives no value, and a period of 0 or less can
        // never match, since the day itself is always taken.
        if (w.taken != n || n <= 0) continue;
        if (w.low < w.high) e[d] = int32_t((int64_t(w.first) - w.low) * 10000 / (int64_t(w.high) - w.low));
    }
    return e;
}

// ---- Fixture ----

class OscillatorTest : public ::testing::Test {
protected:
    EngineFixture fx{3};

    // The record pointer and the stock number are set together; a test that changes stock needs
    // both to name the same one.
    void use_stock(int s) {
        fx.store.cache.current_record = &fx.record(s);
        fx.store.cache.work_stock = int16_t(s);
    }
    // The two periods swap places between functions: the RSI and the stochastic take N in p3,
    // while the channel index and the directional columns take M in p3 and N in p6.
    ColumnDef col(int16_t code, int16_t p3, int16_t p6 = 260) {
        ColumnDef c{};
        c.p0 = code;
        c.p3 = p3;
        c.p6 = p6;
        return c;
    }
    // The build the functions run in; the widest the processor has unless a test chooses.
    VectorIsa isa = widest_vector_isa();
    // Returns a copy of the 520 days, so a later run into the same column leaves earlier results
    // as they were. The build is read from isa at each call, which lets a test switch it between
    // runs.
    Row run(ColumnFunction f, const ColumnDef& c, int column = 0) {
        compute_price_oscillator_for(isa, f, fx.store, fx.engine, c, column);
        return Row(fx.row(column), fx.row(column) + 520);
    }
    enum class Closes { kWalk, kExtremes, kFewLevels };
    // Random closes with gaps (and runs of gaps), some below one dollar; or
    // jumps between the lowest and highest closes a record holds; or a few
    // levels, so that ranges are often flat and quotients often whole.
    void random_stock(std::mt19937& rng, int s, int gap_percent, Closes closes = Closes::kWalk) {
        std::uniform_int_distribution<int> pct(0, 99);
        int32_t price = 1000 + int32_t(rng() % 200000);
        for (int d = 0; d < 520; ++d) {
            // The price moves by -1000 to 1000 a day and also on days that become gaps, so the
            // close after a gap can lie well away from the one before it.
            price = std::max<int32_t>(50, price + int32_t(rng() % 2001) - 1000);
            if (closes == Closes::kExtremes)
                price = rng() % 2 ? 1 + int32_t(rng() % 3) : 3276799 - int32_t(rng() % 3);
            if (closes == Closes::kFewLevels) price = 100 * (1 + int32_t(rng() % 3));
            bool gap = pct(rng) < gap_percent;
            fx.set_day(s, d, gap ? 0 : price, 1000);
        }
    }
};

// ASSERT_EQ leaves only this helper when it fails. The calling test goes on, so each failing row
// reports its first wrong day.
void expect_rows_equal(const Row& want, const Row& got, const char* what) {
    for (int d = 0; d < 520; ++d) ASSERT_EQ(want[d], got[d]) << what << " day " << d;
}

// ---- Wilder RSI ----

TEST_F(OscillatorTest, RsiOfRisingStockIsFullFromDay14AndUndefinedBefore) {
    fx.fill(1, [](int d) { return 1000 + 10 * d; });
    use_stock(1);
    Row r = run(compute_wilder_rsi, col(140, 14));
    for (int d = 0; d < 14; ++d) EXPECT_EQ(r[d], NO_VALUE) << d;
    for (int d = 14; d < 520; ++d) EXPECT_EQ(r[d], 10000) << d;
}

TEST_F(OscillatorTest, RsiOfUnchangedPriceIsUndefined) {
    fx.fill(1, [](int) { return 2500; });
    use_stock(1);
    Row r = run(compute_wilder_rsi, col(140, 14));
    for (int d = 0; d < 520; ++d) EXPECT_EQ(r[d], NO_VALUE) << d;
}

TEST_F(OscillatorTest, RsiSharesGainsInTotalMovementAcrossAGap) {
    // Days 0..4: 10.00, 11.00, (none), 10.50, 11.50 -> changes +100, gap, -50, +100.
    const int32_t closes[5] = {1000, 1100, 0, 1050, 1150};
    // Day 3 is compared with day 1 across the gap: 1050 - 1100 = -50. From day 5 on the changes
    // are 0 and still count toward the three that are needed.
    fx.fill(1, [&](int d) { return d < 5 ? closes[d] : 1150; });
    use_stock(1);
    Row r = run(compute_wilder_rsi, col(140, 3));
    EXPECT_EQ(r[2], NO_VALUE);
    EXPECT_EQ(r[3], NO_VALUE);           // only two changes behind it
    EXPECT_EQ(r[4], 200 * 10000 / 250);  // +100, -50, +100
    EXPECT_EQ(r[5], 100 * 10000 / 150);  // -50, +100, 0
}

// ---- Commodity channel index ----

TEST_F(OscillatorTest, CciWithoutAveragingShowsTypicalValues) {
    const int32_t closes[4] = {1000, 1300, 1100, 1200};
    fx.fill(1, [&](int d) { return d < 4 ? closes[d] : 1200; });
    use_stock(1);
    // An M of 1 turns the averaging off, so the row shows the typical values themselves. Day 3
    // walks over days 3, 2 and 1 and no longer sees the 1000 of day 0.
    Row r = run(compute_commodity_channel_index, col(150, 1, 3));
    EXPECT_EQ(r[0], (1000 + 1000 + 1000) * 10 / 3);
    EXPECT_EQ(r[1], (1300 + 1300 + 1000) * 10 / 3);
    EXPECT_EQ(r[2], (1100 + 1300 + 1000) * 10 / 3);
    EXPECT_EQ(r[3], (1200 + 1300 + 1100) * 10 / 3);
}

TEST_F(OscillatorTest, CciIsUndefinedOnAFlatRangeAndBeforeItsWarmUp) {
    fx.fill(1, [](int d) { return d % 2 ? 1000 : 1100; });
    use_stock(1);
    Row r = run(compute_commodity_channel_index, col(150, 20, 40));
    for (int d = 0; d < 50; ++d) EXPECT_EQ(r[d], NO_VALUE) << d;  // M + N = 60, so day 50 opens
    EXPECT_NE(r[50], NO_VALUE);
    fx.fill(1, [](int) { return 1000; });
    r = run(compute_commodity_channel_index, col(150, 20, 40));
    for (int d = 0; d < 520; ++d) EXPECT_EQ(r[d], NO_VALUE) << d;  // mean deviation 0
}

// ---- Directional movement ----

TEST_F(OscillatorTest, DxCombinesThePlusAndMinusIndices) {
    std::mt19937 rng(7);
    random_stock(rng, 1, 5);
    use_stock(1);
    Row dx = run(compute_directional_movement, col(151, 14, 14), 0);
    Row pdi = run(compute_positive_directional, col(152, 14, 14), 1);
    Row mdi = run(compute_negative_directional, col(153, 14, 14), 2);
    int checked = 0;
    for (int d = 0; d < 520; ++d) {
        if (pdi[d] == NO_VALUE) {
            EXPECT_EQ(dx[d], NO_VALUE);
            continue;
        }
        if (pdi[d] + mdi[d] == 0) {
            EXPECT_EQ(dx[d], NO_VALUE);
            continue;
        }
        EXPECT_EQ(dx[d], std::abs(pdi[d] - mdi[d]) * 10000 / (pdi[d] + mdi[d])) << d;
        ++checked;
    }
    // Guards against a test that passes because nearly every day was undefined and skipped.
    EXPECT_GT(checked, 300);
}

TEST_F(OscillatorTest, DirectionalMovementOfAStraightRise) {
    // Rising 1.00 a day, N = 2, no smoothing: from day index 2 on the plus
    // movement high1 - high2 = 2.00 equals the true range high1 - first2.
    fx.fill(1, [](int d) { return 1000 + 100 * d; });
    use_stock(1);
    Row pdi = run(compute_positive_directional, col(152, 0, 2), 0);
    Row mdi = run(compute_negative_directional, col(153, 0, 2), 1);
    Row dx = run(compute_directional_movement, col(151, 0, 2), 2);
    EXPECT_EQ(pdi[1], NO_VALUE);  // window 2 empty
    // Day 2 is the first with two windows: days 2 and 1 at 1200 and 1100, then day 0 alone at
    // 1000. The plus movement is 1200 - 1000 = 200 and the range is also 200, giving 10000.
    for (int d = 2; d < 520; ++d) {
        EXPECT_EQ(pdi[d], 10000) << d;
        EXPECT_EQ(mdi[d], 0) << d;
        EXPECT_EQ(dx[d], 10000) << d;
    }
}

// The reuse is seen by changing the stock's prices between columns: a column
// that reuses the working series still shows the old prices.
TEST_F(OscillatorTest, LaterColumnsReuseTheSeriesUntilTheScratchRowsAreWritten) {
    fx.fill(1, [](int d) { return 1000 + 100 * d; });
    use_stock(1);
    fx.engine.dm_reuse_key = 0;  // a new pass
    Row first = run(compute_positive_directional, col(152, 0, 2), 0);
    fx.fill(1, [](int d) { return 60000 - 100 * d; });  // now falling
    Row reused = run(compute_positive_directional, col(152, 0, 2), 1);
    expect_rows_equal(first, reused, "reused");

    // A column between that writes the second and third scratch rows (as
    // OSCILLATOR does) breaks the reuse.
    for (int r = 1; r <= 2; ++r)
        std::fill(fx.row(fx.engine.scratch(r)), fx.row(fx.engine.scratch(r)) + 520, 7);
    Row fresh = run(compute_positive_directional, col(152, 0, 2), 2);
    // On a falling price the plus index is 0, while the old rising series would show 10000.
    for (int d = 2; d < 520; ++d) ASSERT_EQ(fresh[d], 0) << d;
}

TEST_F(OscillatorTest, ReuseNeedsTheSameParametersStockAndPass) {
    fx.fill(1, [](int d) { return 1000 + 100 * d; });
    fx.fill(2, [](int d) { return 1000 + 100 * d; });
    use_stock(1);
    fx.engine.dm_reuse_key = 0;
    run(compute_positive_directional, col(152, 0, 2));
    fx.fill(1, [](int d) { return 60000 - 100 * d; });
    // Stock 2 stays falling from here on, so in the case of the other stock a series wrongly kept
    // from stock 1 would show 10000 instead of 0.
    fx.fill(2, [](int d) { return 60000 - 100 * d; });
    struct Case {
        const char* what;
        int stock;
        int16_t m;
        int16_t n;
        bool new_pass;
    };
    const Case cases[] = {
        {"other N", 1, 0, 3, false},
        {"other M", 1, 2, 2, false},
        {"other stock", 2, 0, 2, false},
        {"new pass", 1, 0, 2, true},
    };
    // Each case changes one thing against the key left behind by the rising run. Checking from day
    // 60 on keeps clear of the days where windows or averages aren't yet filled.
    for (const Case& c : cases) {
        // Leave the rising series behind under the first key before each case.
        fx.fill(1, [](int d) { return 1000 + 100 * d; });
        use_stock(1);
        fx.engine.dm_reuse_key = 0;
        run(compute_positive_directional, col(152, 0, 2));
        fx.fill(1, [](int d) { return 60000 - 100 * d; });
        if (c.new_pass) fx.engine.dm_reuse_key = 0;
        use_stock(c.stock);
        Row r = run(compute_positive_directional, col(152, c.m, c.n));
        for (int d = 60; d < 520; ++d) ASSERT_EQ(r[d], 0) << c.what << " day " << d;
    }
}

// Through the driver: DIRECTIONAL MOVEMENT, POSITIVE and NEGATIVE
// DIRECTIONAL side by side, once with an OSCILLATOR column (which writes two
// scratch rows) before the third.
TEST_F(OscillatorTest, DirectionalColumnsInATable) {
    std::mt19937 rng(151);
    random_stock(rng, 2, 10);
    fx.select(2);
    Directional want = reference_directional(closes_of(fx.store), 14, 14);
    for (bool oscillator_between : {false, true}) {
        fx.clear_table();
        int c = 0;
        fx.set_column(c++, 151).p6 = 14;
        fx.set_column(c++, 152).p6 = 14;
        if (oscillator_between) {
            ColumnDef& osc = fx.set_column(c++, 53);
            osc.p6 = 1;
            osc.p3 = 3;
            osc.p7 = 5;
        }
        fx.set_column(c++, 153).p6 = 14;
        for (int k = 0; k < c; ++k)
            if (fx.column(k).p0 != 53) fx.column(k).p3 = 14;
        compute_table(fx.store, fx.engine);
        // The minus index sits in column 2, or in column 3 when the oscillator stands between. Its
        // values must be the same either way, whether the working series was reused or built
        // again.
        const int minus_column = c - 1;
        for (int d = 0; d < 520; ++d) {
            ASSERT_EQ(fx.value(0, d), want.dx[d]) << d;
            ASSERT_EQ(fx.value(1, d), want.pdi[d]) << d;
            ASSERT_EQ(fx.value(minus_column, d), want.mdi[d]) << oscillator_between << " day " << d;
        }
        EXPECT_EQ(fx.engine.table_uses_stock, 1);
    }
}

// ---- Lane stochastic ----

TEST_F(OscillatorTest, StochasticAtTheHighTheLowAndOnAFlatPeriod) {
    struct Case {
        const char* what;
        int32_t last;
        int32_t want;
    };
    const Case cases[] = {
        {"at the ten-day high", 1500, 10000},
        {"at the ten-day low", 500, 0},
        {"in the middle", 1250, (1250 - 1000) * 10000 / (1400 - 1000)},
    };
    for (const Case& c : cases) {
        // Days 100..108 move between 10.00 and 14.00, day 109 closes at `last`.
        fx.fill(1, [&](int d) { return d == 109 ? c.last : 1000 + (d % 5) * 100; });
        use_stock(1);
        Row r = run(compute_lane_stochastic, col(161, 10));
        EXPECT_EQ(r[109], c.want) << c.what;
    }
    fx.fill(1, [](int) { return 1000; });
    Row flat = run(compute_lane_stochastic, col(161, 10));
    for (int d = 0; d < 520; ++d) EXPECT_EQ(flat[d], NO_VALUE) << d;
}

TEST_F(OscillatorTest, StochasticNeedsNPricedDaysBehindTheDay) {
    fx.fill(
        1, [](int d) { return 1000 + 37 * (d % 7); }, nullptr, 200);  // first quote on day 200
    use_stock(1);
    Row r = run(compute_lane_stochastic, col(161, 10));
    // The first quote is on day 200, so day 209 is the tenth priced day and the first with a full
    // period.
    for (int d = 0; d < 209; ++d) EXPECT_EQ(r[d], NO_VALUE) << d;
    EXPECT_NE(r[209], NO_VALUE);
}

TEST_F(OscillatorTest, PeriodsOfZeroOrLessGiveNoValues) {
    std::mt19937 rng(3);
    random_stock(rng, 1, 10);
    use_stock(1);
    for (int16_t n : {0, -5}) {
        // All three runs write column 0, which is fine because each Row in the list is a copy.
        for (Row r : {run(compute_wilder_rsi, col(140, n)), run(compute_lane_stochastic, col(161, n)),
                      run(compute_directional_movement, col(151, 3, n))})
            for (int d = 0; d < 520; ++d) ASSERT_EQ(r[d], NO_VALUE) << n << " day " << d;
    }
}

// ---- Fast walks against the reference ----

TEST_F(OscillatorTest, MatchTheDayByDayWalkOnRandomSeriesWithGaps) {
    std::mt19937 rng(20261224);
    const int periods[] = {-1, 0, 1, 2, 3, 5, 14, 30, 60, 259, 300, 600};
    for (int trial = 0; trial < 12; ++trial) {
        fx.store.calendar.latest_slot = int16_t(rng() % 520);
        // Trials 0, 4 and 8 have no gaps and fall on the three kinds of closes in turn, so each
        // kind is also tested on a complete series. The other trials miss 5 to 44 percent of the
        // days.
        random_stock(rng, 1, trial % 4 == 0 ? 0 : int(5 + rng() % 40), Closes(trial % 3));
        if (trial == 5)
            for (int d = 0; d < 80; ++d) fx.set_day(1, d, 0, 0);  // late listing
        use_stock(1);
        std::vector<int32_t> close = closes_of(fx.store);
        for (int n : periods) {
            // M comes from the same list as N, so averaging that is off, short, or longer than the
            // whole row meets every N over the trials only by chance of the draw.
            const int m = periods[rng() % 12];
            for (VectorIsa build : test::runnable_isas()) {
                isa = build;
                SCOPED_TRACE(testing::Message()
                             << "trial " << trial << " N " << n << " M " << m << " build " << int(build));
                expect_rows_equal(reference_rsi(close, n), run(compute_wilder_rsi, col(140, int16_t(n))),
                                  "rsi");
                expect_rows_equal(reference_stochastic(close, n),
                                  run(compute_lane_stochastic, col(161, int16_t(n))), "stochastic");
                expect_rows_equal(reference_cci(close, n, m),
                                  run(compute_commodity_channel_index, col(150, int16_t(m), int16_t(n))),
                                  "cci");
                Directional want = reference_directional(close, n, m);
                // Without the reset, this build would find the series left by the build before it
                // under the same stock, N and M, and its own walk would go untested. The two index
                // columns that follow may reuse what this one leaves.
                fx.engine.dm_reuse_key = 0;
                expect_rows_equal(want.dx,
                                  run(compute_directional_movement, col(151, int16_t(m), int16_t(n))),
                                  "dx");
                expect_rows_equal(want.pdi,
                                  run(compute_positive_directional, col(152, int16_t(m), int16_t(n))),
                                  "pdi");
                expect_rows_equal(want.mdi,
                                  run(compute_negative_directional, col(153, int16_t(m), int16_t(n))),
                                  "mdi");
            }
        }
    }
}

}  // namespace
}  // namespace zqt
