// Stock series, earnings, PE, target prices, their window step, and the four
// comparisons across a group.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/compute_table.h"
#include "engine/day_access.h"
#include "engine/day_window.h"
#include "engine/stock_series.h"
#include "engine_fixture.h"
#include "store/calendar.h"
#include "store/earnings.h"

namespace zqt {
namespace {

using test::EngineFixture;

// Gives all sixteen earnings words the same value, so the trailing four quarters add up to four
// times the word whatever the day: 12 gives 48 and -5 gives -20.
void set_all_eps(StockRecord& r, int16_t word) {
    for (int i = 0; i < 16; ++i) r.info[i] = word;
}

// Runs the single-stock series on stock 1 of ten. Window bounds are stored with 260 added, so p6 =
// p7 = 260 means the day itself and leaves a series unwindowed until a test sets other bounds.
class StockSeries : public ::testing::Test {
protected:
    EngineFixture fx{10};
    ColumnDef col{};
    void SetUp() override {
        col.p6 = col.p7 = 260;
        fx.select(1);
    }
    // Reads row 0 of the engine, where day 0 is the oldest day of the ring and day 519 the latest.
    int32_t at(int d) { return fx.value(0, d); }
};

TEST_F(StockSeries, PriceAndVolumeWithMissingOldestSlots) {
    // The final argument leaves the 120 oldest days empty, so day 120 is the first with a price,
    // 1234 + 120 = 1354, and a volume, 5000 + 120 = 5120.
    fx.fill(
        1, [](int d) { return int32_t(1234 + d); }, [](int d) { return int32_t(5000 + d); }, 120);
    fx.select(1);
    compute_stock_price(fx.store, fx.engine, col, 0);
    for (int d = 0; d < 120; ++d) ASSERT_EQ(at(d), NO_VALUE) << d;
    EXPECT_EQ(at(120), 1354);
    EXPECT_EQ(at(519), 1753);
    compute_stock_volume(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(119), NO_VALUE);
    EXPECT_EQ(at(120), 5120);
    compute_truncated_stock_volume(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(519), 5519);
}

TEST_F(StockSeries, DaysFollowTheRingFromTheSlotAfterTheLatest) {
    // With the latest day in slot 100, the oldest is in slot 101: day 0 reads slot 101 and day 519
    // reads slot 100.
    fx.store.calendar.latest_slot = 100;
    fx.store.calendar.current_day = 100;
    StockRecord& r = fx.record(1);
    r.price_dollars[101] = 7;  // oldest
    r.price_dollars[100] = 9;  // latest
    // One word carries the volume times 100 plus the cents of the close. Here 30025 gives a volume
    // of 300 and 25 cents, which with 9 dollars makes a close of 925.
    r.volume_cents[100] = 300 * 100 + 25;
    fx.select(1);
    compute_stock_price(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(0), 700);
    EXPECT_EQ(at(519), 925);
    compute_stock_volume(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(519), 300);
}

TEST_F(StockSeries, PriceEarningsRatioIsCappedOnPricedDays) {
    fx.fill(
        1, [](int d) { return int32_t(d < 300 ? 2400 : 10000); }, nullptr, 10);
    set_all_eps(fx.record(1), 12);  // trailing four quarters: 48
    fx.select(1);
    compute_stock_pe(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(9), NO_VALUE);
    // The ratio is price * 100 / earnings: 2400 * 100 / 48 = 5000. From day 300 the price of 10000
    // would give 20833, which is above the limit of 9900.
    EXPECT_EQ(at(10), 5000);
    EXPECT_EQ(at(300), 9900);  // 20833 capped

    // Earnings of zero cannot be divided by, so priced days take the limit of 9900, while days
    // without a price still have no value.
    set_all_eps(fx.record(1), 0);
    fx.select(2);
    fx.select(1);
    compute_stock_pe(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(9), NO_VALUE);  // an unpriced day is not capped
    EXPECT_EQ(at(10), 9900);
}

TEST_F(StockSeries, EarningsWindowMatchesADayByDayLookup) {
    StockRecord& r = fx.record(1);
    // The words run from -40 to 635 and the first four are negative, so the quarters all differ
    // and a lookup that picks a wrong one shows up.
    for (int i = 0; i < 16; ++i) r.info[i] = int16_t(i * i * 3 - 40);
    r.info[kFiscalDate] = 1293;
    fx.select(1);
    compute_stock_earnings(fx.store, fx.engine, col, 0);  // no window: the day's earnings
    for (int d = 0; d < kRingDays; ++d) {
        SlotDay day = slot_year_day(fx.store.calendar, day_slot(fx.store.calendar, d));
        ASSERT_EQ(at(d), eps_for_day(fx.store, day.year, day.day)) << d;
    }
    // Type 0 takes the lowest value of the window, type 1 the highest, and type 2 the average.
    struct Window {
        int16_t type, start, end;
    };
    // The fourth window has its bounds in reverse order, and the last one reaches up to 140 days
    // beyond the day itself.
    for (Window w : {Window{0, 200, 260}, Window{1, 251, 260}, Window{2, 231, 240}, Window{2, 300, 180},
                     Window{1, 260, 400}}) {
        col.p5 = w.type;
        col.p6 = w.start;
        col.p7 = w.end;
        compute_stock_earnings(fx.store, fx.engine, col, 0);
        // Subtracting 260 turns the bounds into day offsets: 200 and 260 become -60 and 0. Taking
        // the smaller one first makes the order of the two bounds irrelevant.
        int lo = std::min(w.start, w.end) - 260, hi = std::max(w.start, w.end) - 260;
        for (int d = 0; d < kRingDays; ++d) {
            SlotDay day = slot_year_day(fx.store.calendar, day_slot(fx.store.calendar, d));
            int64_t sum = 0;
            int32_t lowest = 999999999, highest = -999999999;
            for (int k = lo; k <= hi; ++k) {
                // The day number may fall below 1 or run past the end of the year, and is handed
                // to the lookup as it is. Unlike the price windows, these are not cut off at the
                // ends of the ring: day 0 still looks at days before it.
                int32_t e = eps_for_day(fx.store, day.year, day.day + k);
                sum += e;
                lowest = std::min(lowest, e);
                highest = std::max(highest, e);
            }
            // Every day has earnings, so the average divides by the full width, 61 for the window
            // from 200 to 260. The integer division drops the fraction towards zero, also for
            // negative sums.
            int32_t expected = w.type == 0 ? lowest : w.type == 1 ? highest : int32_t(sum / (hi - lo + 1));
            ASSERT_EQ(at(d), expected) << "day " << d << " window " << w.start << ".." << w.end;
        }
    }
}

// Over any position of the ring in any year, PE and earnings take each day's
// own lookup (runs of days are looked up at once).
TEST_F(StockSeries, PeAndEarningsMatchTheDayByDayLookupAnywhereInTheRing) {
    // The fixed seed repeats the same records on each run, so the trial number in a failure
    // message is enough to find the case again.
    std::mt19937 rng(29);
    const int16_t years[] = {94, 0, 1, 49, 50, 99, 2, 51};
    for (int trial = 0; trial < 60; ++trial) {
        Calendar& cal = fx.store.calendar;
        // The first trial puts the latest day in slot 519, where the days run through the slots
        // without wrapping; the later trials take any slot.
        cal.latest_slot = int16_t(trial == 0 ? 519 : rng() % kRingDays);
        cal.current_year = years[std::size_t(trial) % std::size(years)];
        StockRecord& r = fx.record(1);
        for (int i = 0; i < 16; ++i) r.info[i] = int16_t(int(rng() % 400) - 60);
        // The word is the month times 100 plus a two-digit year, from two years before the current
        // one to one year after. For year 0 the choices are 98, 99, 0 and 1, so the remainder by
        // 100 is needed to cross the century.
        r.info[kFiscalDate] = int16_t(100 * (1 + rng() % 12) + (cal.current_year + 98 + rng() % 4) % 100);
        fx.fill(1, [&](int) { return rng() % 11 == 0 ? 0 : int32_t(100 + rng() % 30000); });
        fx.select(2);
        fx.select(1);
        // The previous trial may have left a window in the column, and the PE values below are
        // expected without one.
        col = ColumnDef{};
        col.p6 = col.p7 = 260;
        compute_stock_pe(fx.store, fx.engine, col, 0);
        const std::vector<int32_t> pe(fx.engine.row(0), fx.engine.row(0) + kRingDays);
        // The earnings over a window of any type and width, now and then
        // wider than the ring.
        if (trial % 3 != 0) {
            col.p5 = int16_t(rng() % 3);
            // Bounds of 0 and 900 give offsets from -260 to 640, that is 901 days against a ring
            // of 520. Otherwise the start lies in 141 to 260 and the end in 240 to 279, so either
            // one may come first.
            col.p6 = int16_t(trial % 7 == 1 ? 0 : 260 - int(rng() % 120));
            col.p7 = int16_t(trial % 7 == 1 ? 900 : 260 + int(rng() % 40) - 20);
        }
        const int lo = std::min(col.p6, col.p7) - 260, hi = std::max(col.p6, col.p7) - 260;
        compute_stock_earnings(fx.store, fx.engine, col, 1);
        for (int d = 0; d < kRingDays; ++d) {
            const int slot = day_slot(cal, d);
            const SlotDay day = slot_year_day(cal, slot);
            const int32_t eps = eps_for_day(fx.store, day.year, day.day);
            const int32_t price = fx.store.cache.current_record->close_cents(slot);
            // The order of the cases matters: a missing price wins over the limit, and earnings
            // below 1 must be caught before the division.
            int32_t want = price == 0 ? NO_VALUE : eps < 1 ? 9900 : std::min(price * 100 / eps, 9900);
            ASSERT_EQ(pe[std::size_t(d)], want) << "trial " << trial << " day " << d;
            int64_t sum = 0;
            int32_t lowest = 999999999, highest = -999999999;
            for (int k = lo; k <= hi; ++k) {
                const int32_t e = eps_for_day(fx.store, day.year, day.day + k);
                sum += e;
                lowest = std::min(lowest, e);
                highest = std::max(highest, e);
            }
            const int32_t earnings = col.p5 == 0 ? lowest : col.p5 == 1 ? highest : int32_t(sum / (hi - lo + 1));
            ASSERT_EQ(fx.value(1, d), earnings) << "trial " << trial << " day " << d;
        }
    }
}

TEST_F(StockSeries, TargetPriceUnsetTakesTheOldestPrice) {
    fx.fill(
        1, [](int d) { return int32_t(1500 + d); }, nullptr, 30);
    StockRecord& r = fx.record(1);
    r.info[kTargetPrice2] = 20;
    r.info[kTargetCents] = 7;  // target 1 cents 0, target 2 cents 7
    fx.select(1);
    compute_target_price_1(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(29), NO_VALUE);
    EXPECT_EQ(at(30), 1530);
    EXPECT_EQ(at(519), 1530);
    EXPECT_EQ(fx.symbol_row(0)[519], 1530);
    EXPECT_EQ(fx.symbol_row(0)[0], NO_VALUE);
    const StockRecord& now = *fx.store.cache.current_record;
    // The first priced day, day 30, closed at 1530, so the unset target becomes 15 dollars and 30
    // cents. Both targets share one cents word, the first times 100 plus the second: 30 * 100 + 7
    // = 3007. Storing target 1 must therefore preserve the 7 of target 2.
    EXPECT_EQ(now.info[kTargetPrice1], 15);
    EXPECT_EQ(now.info[kTargetCents], 3007);
    compute_target_price_2(fx.store, fx.engine, col, 0);  // already set: 20.07
    EXPECT_EQ(at(30), 2007);
    EXPECT_EQ(now.info[kTargetCents], 3007);
}

TEST_F(StockSeries, TargetPriceWindowLeavesSymbolValuesUnwindowed) {
    fx.fill(
        1, [](int d) { return int32_t(1500 + d); }, nullptr, 30);
    fx.select(1);
    col.p5 = 1;
    col.p6 = 251;  // a window over a constant target changes nothing but its bounds
    compute_target_price_1(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(30), 1530);
    EXPECT_EQ(fx.symbol_row(0)[30], 1530);
}

TEST_F(StockSeries, MaximumOfTenDaysEndingOnEachDay) {
    // Prices fall by 10 a day, so the maximum of a window is its oldest priced entry. Day 100
    // covers days 91 to 100 and gives 100000 - 910. Day 309 covers 300 to 309 and, as day 300 is
    // empty, takes day 301.
    fx.fill(1, [](int d) { return int32_t(100000 - 10 * d); });
    fx.set_day(1, 300, 0);
    fx.select(1);
    col.p5 = 1;
    col.p6 = 251;
    col.p7 = 260;
    compute_stock_price(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(0), 100000);
    EXPECT_EQ(at(5), 100000);  // window clamped to entry 0
    EXPECT_EQ(at(100), 100000 - 910);
    EXPECT_EQ(at(300), NO_VALUE);
    EXPECT_EQ(at(305), 100000 - 2960);
    EXPECT_EQ(at(309), 100000 - 3010);  // the gap at 300 is skipped
}

TEST_F(StockSeries, AverageWindowEndingTwentyDaysBefore) {
    fx.fill(1, [](int d) { return int32_t(1000 + d); });
    fx.set_day(1, 215, 0);
    for (int d = 490; d < 500; ++d) fx.set_day(1, d, 0);
    fx.select(1);
    col.p5 = 2;
    // These bounds are offsets -29 to -20, so day 240 averages days 211 to 220. Their prices sum
    // to 12155; without the 1215 of day 215 that leaves 10940 over nine days, or 1215.
    col.p6 = 231;
    col.p7 = 240;
    compute_stock_price(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(5), 1000);                            // only entry 0 lies in the window
    EXPECT_EQ(at(100), 975 + 100);                     // (9755 + 10 d) / 10
    EXPECT_EQ(at(240), (10 * 1240 - 245 - 1215) / 9);  // 215 holds no price
    EXPECT_EQ(at(515), 1487);                          // only 486..489 of 486..495 hold prices
    EXPECT_EQ(at(519), NO_VALUE);                      // 490..499 hold none
    EXPECT_EQ(at(495), NO_VALUE);                      // a day without a price stays so
    // A minimum over an empty window keeps its starting value of 999999999, whereas an average
    // over an empty window gives NO_VALUE.
    col.p5 = 0;
    col.p6 = col.p7 = 250;  // the price ten days before
    compute_stock_price(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(225), 999999999);  // day 215 holds no price: empty window
    EXPECT_EQ(at(226), 1216);
}

// The reduction of one window taken entry by entry.
int32_t literal_window(const std::vector<int32_t>& values, int a, int b, int type) {
    // The starting values are part of the expected result: an empty window returns them, and a
    // window whose values all lie above 999999999 still has that as its minimum.
    int32_t lowest = 999999999, highest = -999999999;
    int64_t sum = 0;
    int count = 0;
    for (int j = a; j <= b; ++j) {
        if (values[std::size_t(j)] == NO_VALUE) continue;
        lowest = std::min(lowest, values[std::size_t(j)]);
        highest = std::max(highest, values[std::size_t(j)]);
        sum += values[std::size_t(j)];
        ++count;
    }
    // Types other than 0 and 1 are averages, which matters because the random tests also draw type
    // 3. The average divides by the number of values found, not by the width of the window.
    return type == 1 ? highest : type == 0 ? lowest : count ? int32_t(sum / count) : NO_VALUE;
}

// Random values with scattered gaps and a run of gaps; one row in three
// spans the whole 32-bit range, past the starting values of the extremes.
std::vector<int32_t> random_window_values(std::mt19937& rng, int length) {
    std::vector<int32_t> values(std::size_t(length), NO_VALUE);
    // This is a percentage from 0 to 89, so rows range from having no scattered gaps to being
    // mostly empty.
    const int gaps = int(rng() % 90);
    const bool whole_range = rng() % 3 == 0;
    for (int32_t& v : values)
        if (int(rng() % 100) >= gaps)
            v = whole_range ? int32_t(rng()) : int32_t(rng() % 2000001) - 1000000;
    // The run may begin anywhere in the row and is cut off at its end. With up to 79 entries it
    // can leave whole windows without a value.
    const int run_start = int(rng() % unsigned(length)), run_length = int(rng() % 80);
    for (int j = run_start; j < std::min(length, run_start + run_length); ++j) values[std::size_t(j)] = NO_VALUE;
    return values;
}

TEST(DayWindow, MatchesTheLiteralWindowStepOnRandomRows) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<int32_t> row = random_window_values(rng, kRingDays);
        // The entries after the last day are compared too, so the window step must leave them as
        // they were.
        row.resize(kRowEntries, NO_VALUE);
        // Editor windows, windows past the latest day, and windows wider than the row.
        int start = 260 - int(rng() % 300) + (trial % 5 == 0 ? 150 : 0);
        int end = 260 - int(rng() % 40);
        // Such windows begin at least 520 days before the day and end on it or up to 599 days
        // after it, so they reach past the oldest entry for every day.
        if (trial % 7 == 3) start = 260 - 520 - int(rng() % 100), end = 260 + int(rng() % 600);
        int type = int(rng() % 4);
        // The expected values go into a copy while the windows are read from the untouched row. If
        // results were written back into the row being read, later windows would reduce values
        // that had already been reduced.
        std::vector<int32_t> expected = row;
        int lo = std::min(start, end) - 260, hi = std::max(start, end) - 260;
        for (int d = 0; d < kRingDays; ++d) {
            if (row[d] == NO_VALUE) continue;
            // Both ends are clamped, so a window lying wholly before the row shrinks to entry 0
            // and does not become empty. One lying wholly after it shrinks to entry 519.
            expected[d] = literal_window(row, std::clamp(d + lo, 0, 519), std::clamp(d + hi, 0, 519), type);
        }
        apply_day_window(row.data(), type, start, end);
        ASSERT_EQ(row, expected) << "trial " << trial << " window " << start << ".." << end << " type "
                                 << type;
    }
}

// Windows that move in step (as the earnings windows do) and windows that
// widen and narrow as they move.
TEST(DayWindow, SlidingReductionMatchesEachWindowAlone) {
    std::mt19937 rng(8);
    for (int trial = 0; trial < 400; ++trial) {
        const int count = 1 + int(rng() % 400);
        const bool in_step = trial % 2 == 0;
        std::vector<int> firsts(static_cast<std::size_t>(count)), lasts(static_cast<std::size_t>(count));
        // In step, each window covers span + 1 entries and moves by one, with a width of up to
        // 700.
        const int span = int(rng() % 700);
        int a = 0, b = int(rng() % 50);
        for (int d = 0; d < count; ++d) {
            if (in_step) {
                firsts[std::size_t(d)] = d;
                lasts[std::size_t(d)] = d + span;
                continue;
            }
            b += int(rng() % 3);
            // Each end moves forward by 0 to 2 and the start is held at or below the end, so no
            // window is empty and neither end ever moves back.
            a = std::min(b, a + int(rng() % 3));
            firsts[std::size_t(d)] = a;
            lasts[std::size_t(d)] = b;
        }
        // The ends never move back, so the last one is the highest index used, and one more than
        // that is the length needed.
        const std::vector<int32_t> values = random_window_values(rng, lasts.back() + 1);
        const int type = int(rng() % 4);
        std::vector<int32_t> out(static_cast<std::size_t>(count));
        reduce_sliding(values.data(), count, firsts.data(), lasts.data(), type, out.data());
        for (int d = 0; d < count; ++d)
            ASSERT_EQ(out[std::size_t(d)], literal_window(values, firsts[std::size_t(d)], lasts[std::size_t(d)], type))
                << "trial " << trial << " position " << d << " type " << type;
    }
}

// ---- Comparisons ----

class Comparisons : public ::testing::Test {
protected:
    EngineFixture fx{60};
    ColumnDef col{};
    void SetUp() override {
        fx.store.settings.group_size = 52;
        fx.engine.group_start = 0;
        // Window 1: average of the ten days ending 20 days ago; window 2: the last ten days.
        col.p5 = 2;
        col.p6 = 231;
        col.p7 = 240;
        col.p2 = 2;
        col.p3 = 251;
        col.p4 = 260;
        for (int s = 0; s <= 60; ++s)
            fx.fill(
                s, [](int) { return int32_t(1000); }, [](int) { return int32_t(500); });
        // Stock 7 is selected so that a test can check that going through the group leaves the
        // selection as it was.
        fx.select(7);
    }
    // Copies window 1 onto window 2. With equal type and bounds, a comparison gives the value of
    // the window itself and not the change between the two.
    void identical_windows() {
        col.p2 = col.p5;
        col.p3 = col.p6;
        col.p4 = col.p7;
    }
    int32_t at(int i) { return fx.value(0, i); }
};

TEST_F(Comparisons, PriceRiseOfTenPercent) {
    fx.fill(3, [](int d) { return int32_t(d >= 510 ? 1100 : 1000); });
    compute_price_comparison(fx.store, fx.engine, col, 0);
    // Changes are in hundredths of a percent: 1100 * 10000 / 1000 - 10000 = 1000, which is 10.00
    // percent.
    EXPECT_EQ(at(2), 1000);  // stock 3
    EXPECT_EQ(fx.symbol_row(0)[2], 1000);
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(51), 0);
    EXPECT_EQ(fx.store.cache.work_stock, 7);
    EXPECT_EQ(fx.store.cache.loaded_stock, 7);

    identical_windows();
    // The types are already equal, so setting both pairs of bounds keeps the windows identical
    // while moving them to the last ten days.
    col.p6 = col.p3 = 251;
    col.p7 = col.p4 = 260;
    compute_price_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(2), 1100);  // the window average itself
    EXPECT_EQ(at(3), 1000);
}

TEST_F(Comparisons, UnpricedAndSubDollarDaysDoNotCount) {
    fx.fill(4, [](int d) { return int32_t(d >= 510 ? 1100 : 0); });   // window 1 empty
    fx.fill(5, [](int d) { return int32_t(d >= 515 ? 2000 : 50); });  // 0.50 does not count
    compute_price_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(3), NO_VALUE);
    identical_windows();
    col.p6 = col.p3 = 251;
    col.p7 = col.p4 = 260;
    compute_price_comparison(fx.store, fx.engine, col, 0);
    // The last ten days hold five closes of 50 and five of 2000. Counting the cheap ones would
    // give 1025, so 2000 shows that they were left out.
    EXPECT_EQ(at(4), 2000);
}

TEST_F(Comparisons, VolumeAboveTheLimitAndLargeWindowValues) {
    fx.fill(
        2, [](int) { return int32_t(1000); }, [](int) { return int32_t(2000000); });
    fx.fill(
        3, [](int) { return int32_t(1000); }, [](int d) { return int32_t(d >= 510 ? 200000 : 150000); });
    compute_volume_comparison(fx.store, fx.engine, col, 0);
    // Stock 2 has the same volume in both windows, so its change is 0 despite the large volume.
    // The limit shows only when the window value itself is the result.
    EXPECT_EQ(at(1), 0);
    // The division comes before the second factor of 100, so the fraction is lost early: 133 * 100
    // - 10000 = 3300, not 3333.
    EXPECT_EQ(at(2), 3300);  // (200000 * 100 / 150000) * 100 - 10000
    identical_windows();
    compute_volume_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(1), NO_VALUE);  // 2000000 is above 999999
    EXPECT_EQ(at(2), 150000);
}

TEST_F(Comparisons, ZeroWindowOneValueGivesNoValue) {
    fx.fill(
        2, [](int) { return int32_t(1000); }, [](int d) { return int32_t(d >= 510 ? 10 : 0); });
    // Window 1 averages 0 for stock 2, and a change relative to 0 cannot be formed.
    compute_volume_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(1), NO_VALUE);
}

TEST_F(Comparisons, EarningsAndPe) {
    set_all_eps(fx.record(2), 12);  // 48
    set_all_eps(fx.record(3), -5);  // -20
    fx.fill(4, [](int) { return int32_t(48000); });
    set_all_eps(fx.record(4), 12);  // PE 100000: above 9999, no counting slot
    identical_windows();
    compute_pe_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(1), 2083);  // 1000 * 100 / 48
    EXPECT_EQ(at(2), NO_VALUE);
    EXPECT_EQ(at(3), NO_VALUE);
    compute_earnings_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(1), 48);
    EXPECT_EQ(at(2), -20);
    EXPECT_EQ(at(0), 0);
    // The bounds are still equal, but with different types the windows no longer count as
    // identical, so changes are computed again. Earnings of -20 never rise above the starting 0,
    // which gives window 2 the value 0 for stock 3.
    col.p2 = 1;  // window 2 the maximum, which starts at 0
    compute_earnings_comparison(fx.store, fx.engine, col, 0);
    EXPECT_EQ(at(1), 0);         // 48 * 10000 / 48 - 10000
    EXPECT_EQ(at(2), -10000);    // 0 * 10000 / -20 - 10000
    EXPECT_EQ(at(0), NO_VALUE);  // window 1 value 0
}

TEST(ComparisonGroups, FiftyTwoStocksAfterStock104) {
    // With 160 stocks the group from 105 to 156 is full. With 140 it ends after 36 stocks, and the
    // index, record 0, follows as entry 36.
    for (int stocks : {160, 140}) {
        EngineFixture fx(stocks);
        fx.store.settings.group_size = 52;
        fx.engine.group_start = 104;
        for (int s = 0; s <= stocks; ++s) fx.fill(s, [s](int) { return int32_t(100 * s + 1001); });
        fx.select(1);
        ColumnDef col{};
        col.p0 = 180;
        // Both windows are the latest day alone with the same type, so each entry is simply that
        // stock's price.
        col.p5 = col.p2 = 2;
        col.p6 = col.p7 = col.p3 = col.p4 = 260;
        fx.column(0) = col;
        // The 5 marks entries that have not been written. The average, minimum and maximum follow
        // directly after the group, so with 52 stocks they end at entry 54 and entry 55 must still
        // hold the mark.
        std::fill(fx.row(0), fx.row(0) + kRowEntries, 5);
        compute_table(fx.store, fx.engine);
        if (stocks == 160) {
            for (int i = 0; i < 52; ++i) ASSERT_EQ(fx.value(0, i), 100 * (105 + i) + 1001) << i;
            EXPECT_EQ(fx.value(0, 52), 100 * (105 + 156) / 2 + 1001);  // average of the group
            EXPECT_EQ(fx.value(0, 55), 5);
        } else {
            for (int i = 0; i < 36; ++i) ASSERT_EQ(fx.value(0, i), 100 * (105 + i) + 1001) << i;
            EXPECT_EQ(fx.value(0, 36), 1001);  // stock 141 is the index stock
            EXPECT_EQ(fx.value(0, 38), 1001);  // minimum of the 37 entries
            // The highest entry belongs to stock 140: 100 * 140 + 1001 = 15001.
            EXPECT_EQ(fx.value(0, 39), 15001);
        }
        EXPECT_EQ(fx.store.cache.work_stock, 1);
    }
}

}  // namespace
}  // namespace zqt
