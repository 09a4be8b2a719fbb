/*
 * Checks running volume totals and walks back over priced days, first on short records worked out
 * by hand and then on random ones against plain recomputations. A test puts quotes into a ring,
 * sets the periods in a column definition, runs a compute function that fills one engine row, and
 * compares that row. walk_back supplies the expected values of the three walking functions, and
 * naive_accumulator those of the four totals; both read the same record slot by slot. The walks
 * are repeated for each instruction set that can run here and must agree exactly. The last test
 * checks that extreme periods leave all other rows unchanged.
 */
#include "engine/volume_accumulators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/column_refs.h"
#include "function_fixture.h"
#include "runnable_isas.h"

namespace zqt {
namespace {

using test::column_def;
using test::FunctionFixture;

constexpr int32_t NV = NO_VALUE;

// Copies the first entries of a row, so a short expected list can be compared without spelling out
// the remaining days.
std::vector<int32_t> head(FunctionFixture& f, int column, int count) {
    return {f.row(column), f.row(column) + count};
}

// ---- Running totals of day-to-day moves ----------------------------------------

TEST(OnBalanceVolume, AddsAndSubtractsTheDaysVolume) {
    FunctionFixture f;
    f.set_days({1000, 1050, 1050, 1025}, {1000, 2000, 3000, 4000});
    compute_on_balance_volume(f.store, f.engine, column_def(100), 0);
    // The rise on day 1 adds 2000, the unchanged close on day 2 adds nothing, and the fall on day
    // 3 takes away 4000, leaving -2000. Day 4 has no price and shows no value.
    EXPECT_EQ(head(f, 0, 5), (std::vector<int32_t>{NV, 2000, 2000, -2000, NV}));
}

TEST(OnBalanceVolume, GapsUseTheDayBeforeOnce) {
    FunctionFixture f(137);  // the ring wraps inside the days used
    // Day 1 adds 20 and day 3 adds 40, making 60. Day 6 contributes nothing and shows no value,
    // but the total survives it: day 7 takes away 80 and arrives at -20.
    f.set_days({1000, 1100, 0, 1200, 0, 0, 1300, 1250}, {10, 20, 30, 40, 50, 60, 70, 80});
    compute_on_balance_volume(f.store, f.engine, column_def(100), 0);
    // Day 3 compares with day 1; day 6 has no yesterday; day 7 compares with day 6.
    EXPECT_EQ(head(f, 0, 8), (std::vector<int32_t>{NV, 20, NV, 60, NV, NV, NV, -20}));
}

TEST(OnBalanceVolume, NoYesterdayBeforeTheOldestDay) {
    FunctionFixture f(300);
    f.set_days({0, 1000, 1100}, {5, 6, 7});
    // Looking two days back from day 1 gives day -1, which in the ring is the slot of the newest
    // day. Its close of 900 is there to expose that mistake, since day 1 would then count as a
    // rise and add 6.
    f.set_day(519, 900, 1000);  // the newest day is never day 1's yesterday
    compute_on_balance_volume(f.store, f.engine, column_def(100), 0);
    EXPECT_EQ(head(f, 0, 3), (std::vector<int32_t>{NV, NV, 7}));
}

TEST(PriceVolumeTrend, ExactForHeavyVolume) {
    FunctionFixture f;
    f.set_days({1000, 1050, 2100}, {1, 1000, 20000000});
    compute_price_volume_trend(f.store, f.engine, column_def(101), 0);
    // 50 * 1000 * 100 / 1000, then + 1050 * 20000000 * 100 / 1050 (over 32 bits on the way)
    EXPECT_EQ(head(f, 0, 3), (std::vector<int32_t>{NV, 5000, 2000005000}));
}

// Moves are summed in hundredths of a percent, each rounded towards zero. Falling volume counts
// day 3, 132 * 10000 / 1100 = 1200, and day 5, -125 * 10000 / 1355 = -922, giving 278. Rising
// volume counts day 1 with 500 and day 4 with 998, giving 1498. Equal volume on day 2 moves
// neither.
TEST(VolumeIndicators, MoveOnlyOnFallingOrRisingVolume) {
    struct Case {
        const char* what;
        void (*fn)(Store&, EngineState&, const ColumnDef&, int);
        std::vector<int32_t> expected;
    } cases[] = {
        {"negative", compute_negative_volume_indicator, {NV, 0, 0, 1200, 1200, 278}},
        {"positive", compute_positive_volume_indicator, {NV, 500, 500, 500, 1498, 1498}},
    };
    for (const Case& c : cases) {
        FunctionFixture f;
        // volume rises, stays, falls, rises, falls
        f.set_days({1000, 1050, 1100, 1232, 1355, 1230}, {100, 200, 200, 150, 300, 100});
        c.fn(f.store, f.engine, column_def(102), 0);
        EXPECT_EQ(head(f, 0, 6), c.expected) << c.what;
    }
}

// ---- Walks back over the last N priced days ------------------------------------------

// The walk as the slots are read: from the day's slot backwards, wrapping below
// slot 0, at most d + 1 slots, skipping unpriced ones.
struct Walk {
    int taken = 0;
    int looked = 0;      // slots read
    int last_slot = -1;  // the last slot read
    // The low starts at 999999, so a close above that never replaces it: a single close of 3276799
    // leaves high and low apart. The sum in words takes the raw volume words, including the cents
    // they carry.
    int64_t first = 0, high = 0, low = 999999, volume = 0, words = 0;
};

// start_after skips slots that an earlier walk has already read, so a second walk can continue
// exactly where the first one ended. A period of 0 or less sets no limit, and the walk then goes
// back to the oldest day.
Walk walk_back(const Store& store, int d, int period, int start_after = 0) {
    const StockRecord& r = *store.cache.current_record;
    Walk w;
    w.looked = start_after;
    while (w.looked < d + 1) {
        int slot = day_slot(store.calendar, d) - w.looked;
        // At most 519 slots are stepped back, so adding 520 once is always enough.
        if (slot < 0) slot += 520;
        ++w.looked;
        w.last_slot = slot;
        const int64_t price = r.close_cents(slot);
        // Missing and negative prices are passed over, but the slot has already been counted in
        // looked and recorded in last_slot. A walk that runs out may therefore end on an unpriced
        // slot.
        if (price <= 0) continue;
        if (w.taken == 0) w.first = price;
        w.high = std::max(w.high, price);
        w.low = std::min(w.low, price);
        w.volume += r.volume(slot);
        w.words += r.volume_cents[slot];
        ++w.taken;
        if (period > 0 && w.taken == period) break;
    }
    return w;
}

bool priced(const Store& store, int d) {
    return store.cache.current_record->close_cents(day_slot(store.calendar, d)) > 0;
}

std::vector<int32_t> naive_volume_accumulator(const Store& store, int n) {
    std::vector<int32_t> out(kRingDays, NV);
    for (int d = kRingDays - 1; d >= 0; --d) {
        if (!priced(store, d)) continue;
        const Walk w = walk_back(store, d, n);
        // The newest close is measured against the middle of the range, and the difference is
        // weighted by the volume of the whole walk.
        out[d] = fit_value((w.first - (w.high + w.low) / 2) * w.volume / 100);
    }
    int64_t total = 0;
    for (int d = 0; d < kRingDays; ++d) {
        if (out[d] == NV) continue;
        total += out[d];
        // The total itself stays in 64 bits, and only the stored entry is fitted, so an entry
        // beyond the range does not disturb the days after it.
        out[d] = fit_value(total);
    }
    return out;
}

std::vector<int32_t> naive_ease_of_movement(const Store& store, int n) {
    std::vector<int32_t> out(kRingDays, NV);
    for (int d = kRingDays - 1; d >= 0; --d) {
        if (!priced(store, d)) continue;
        const Walk w1 = walk_back(store, d, n);
        // The second window begins after the slots the first one read, including the unpriced ones
        // among them. It may find fewer than n prices, and one is enough.
        const Walk w2 = walk_back(store, d, n, w1.looked);
        // Besides an empty second window, this excludes volume words that sum to zero or less,
        // which could not serve as the divisor.
        if (w2.taken == 0 || w1.words <= 0) continue;
        const int64_t mid1 = (w1.high + w1.low) / 2, mid2 = (w2.high + w2.low) / 2;
        out[d] = fit_value((mid1 - mid2) * (w1.high - w1.low) * 10000 / w1.words);
    }
    return out;
}

std::vector<int32_t> naive_wvad(const Store& store, int n, int m) {
    const StockRecord& r = *store.cache.current_record;
    std::vector<int32_t> out(kRingDays, NV);
    for (int d = kRingDays - 1; d >= 0; --d) {
        if (!priced(store, d)) continue;
        const Walk w = walk_back(store, d, n);
        if (w.high == w.low) continue;
        // This takes the close of the last slot read, priced or not. When the walk runs out of
        // days it is the oldest slot, whatever that holds.
        const int64_t old = r.close_cents(w.last_slot);
        out[d] = fit_value((w.first - old) * w.volume / (w.high - w.low));
    }
    if (m < 2) return out;
    // Finds the earliest day with a raw value, from which the warm-up is counted; 519 stands in
    // when there is none.
    int e = 519;
    for (int d = 0; d < kRingDays; ++d)
        if (out[d] != NV) {
            e = d;
            break;
        }
    // Goes from the newest day to the oldest because the sums replace the raw values in place. A
    // sum reads only its own day and earlier ones, which still hold raw values at that point.
    for (int j = kRingDays - 1; j >= 0; --j) {
        // The warm-up ends after m + n days or after 50 days, whichever comes first, so long
        // periods wait no longer than 50 days.
        if (out[j] == NV || !(j >= e + m + n || j >= e + 50)) {
            out[j] = NV;
            continue;
        }
        int64_t sum = 0;
        int added = 0;
        // Days without a value are skipped and do not count towards m. Day 0 is never added, so a
        // sum that reaches it may hold fewer than m values.
        for (int k = j; k > 0 && added < m; --k)
            if (out[k] != NV) sum += out[k], ++added;
        out[j] = added == 0 ? NV : fit_value(sum);
    }
    return out;
}

// A record with runs of missing quotes, a few garbage words, and volumes up to
// twenty million shares; with `extreme`, priced days also carry any volume
// word at all (negative volumes, negative cents, the widest words).
void random_record(std::mt19937& rng, FunctionFixture& f, bool extreme = false) {
    std::uniform_int_distribution<int> chance(0, 99);
    std::uniform_int_distribution<int32_t> close(1, 600000), volume(0, 20000000);
    // About three records in ten begin with an unpriced stretch of up to 297 days, so many walks
    // run out before they find enough prices.
    const int empty_oldest = chance(rng) < 30 ? chance(rng) * 3 : 0;
    for (int d = 0; d < kRingDays; ++d) {
        // A single roll chooses the kind of day, so the limits below are running percentages: 12
        // percent without a price, then 2 percent each for three kinds of odd price.
        const int roll = chance(rng);
        if (d < empty_oldest || roll < 12) f.set_day(d, 0, volume(rng));
        else if (roll < 14) f.set_day(d, -close(rng), volume(rng));
        else if (roll < 16) f.set_day(d, chance(rng) + 1, volume(rng) % 1000);  // below one dollar
        else if (roll < 18) f.set_day(d, 3276799 - chance(rng), volume(rng));   // above the low's start
        else if (extreme && roll < 50) {
            // The words are written straight into the record, because volume words of any size and
            // sign are wanted here. Dollars stay between 1 and 32767, which fits the 16-bit field.
            StockRecord& r = f.store.cache.working_record;
            const int s = day_slot(f.store.calendar, d);
            r.price_dollars[s] = int16_t(1 + rng() % 32767);
            r.volume_cents[s] =
                roll < 25 ? (roll % 2 ? INT32_MAX - chance(rng) : INT32_MIN + chance(rng)) : int32_t(rng());
        } else f.set_day(d, close(rng), chance(rng) < 5 ? 0 : volume(rng));
    }
}

TEST(VolumeWalks, MatchTheSlotBySlotWalkOnRandomRecords) {
    std::mt19937 rng(17);
    // Covers unlimited walks (0 and below), ordinary periods, and periods at and beyond the length
    // of the ring.
    const int periods[] = {-4, 0, 1, 2, 3, 10, 50, 260, 519, 520, 900};
    for (int trial = 0; trial < 12; ++trial) {
        FunctionFixture f(std::uniform_int_distribution<int>(0, 519)(rng));
        random_record(rng, f, trial % 3 == 2);
        for (int n : periods) {
            for (VectorIsa isa : test::runnable_isas()) {
                // Runs the function with the given instruction set, so every build that can run
                // here is held to the same expected row.
                auto run = [&](ColumnFunction fn, const ColumnDef& c, int column) {
                    compute_volume_accumulator_for(isa, fn, f.store, f.engine, c, column);
                };
                ColumnDef c = column_def(110);
                c.p3 = int16_t(n);
                run(compute_volume_accumulator_oscillator, c, 0);
                ASSERT_EQ(f.days(0), naive_volume_accumulator(f.store, n)) << "oscillator " << n;
                run(compute_ease_of_movement, c, 1);
                ASSERT_EQ(f.days(1), naive_ease_of_movement(f.store, n)) << "ease of movement " << n;
                for (int m : {-1, 0, 1, 2, 3, 20, 300}) {
                    ColumnDef w = column_def(121);
                    // In this column p6 is the period of the walk and p3 the number of values
                    // summed, while the two functions above take their period from p3.
                    w.p6 = int16_t(n);
                    w.p3 = int16_t(m);
                    run(compute_wvad, w, 2);
                    ASSERT_EQ(f.days(2), naive_wvad(f.store, n, m))
                        << "wvad " << n << " " << m << " build " << int(isa);
                }
            }
        }
    }
}

// Closes that swing between a cent and the highest close over heavy volume:
// the products of close moves and volume totals pass 2^51 while the
// quotients still fit in 32 bits.
TEST(VolumeWalks, ExactWhereTheProductsPassFiftyOneBits) {
    FunctionFixture f(300);
    for (int d = 0; d < kRingDays; ++d) {
        // High and low closes alternate daily at first and then in blocks of seven days, so short
        // periods meet both mixed windows and flat ones.
        const bool high = d < 200 ? d % 2 == 0 : (d / 7) % 2 == 0;
        f.set_day(d, high ? 3276799 : 1 + d % 3, 20000000 - d);
    }
    // Sixty days of nearly 20000000 times a move of about 3276798 come to some 3.9e15, past 2^51.
    // A period of 107 keeps the volume total at or below 2140000000, just under the 32-bit maximum
    // of 2147483647, which also bounds the quotient of the second function.
    for (int n : {2, 7, 60, 100, 107}) {
        for (VectorIsa isa : test::runnable_isas()) {
            ColumnDef c = column_def(120);
            c.p3 = int16_t(n);
            compute_volume_accumulator_for(isa, compute_ease_of_movement, f.store, f.engine, c, 1);
            ASSERT_EQ(f.days(1), naive_ease_of_movement(f.store, n)) << "ease of movement " << n;
            ColumnDef w = column_def(121);
            w.p6 = int16_t(n);
            w.p3 = 0;
            compute_volume_accumulator_for(isa, compute_wvad, f.store, f.engine, w, 2);
            ASSERT_EQ(f.days(2), naive_wvad(f.store, n, 0)) << "wvad " << n;
        }
    }
}

// The running totals day by day as the rules state them, reading the slots.
std::vector<int32_t> naive_accumulator(const Store& store, int kind) {
    const StockRecord& r = *store.cache.current_record;
    auto price = [&](int d) { return int64_t(r.close_cents(day_slot(store.calendar, d))); };
    auto volume = [&](int d) { return int64_t(r.volume(day_slot(store.calendar, d))); };
    std::vector<int32_t> out(kRingDays, NV);
    int64_t total = 0;
    for (int d = 1; d < kRingDays; ++d) {
        int y = d - 1;
        // An unpriced yesterday is replaced by the day before it, and no further. On day 1 that
        // gives -1, which the next line rejects before the slot is read.
        if (price(y) <= 0) y = d - 2;
        if (y < 0 || price(y) <= 0 || price(d) <= 0) continue;
        const int64_t p = price(y), c = price(d), v = volume(d), w = volume(y);
        if (kind == 100) total += c > p ? v : c < p ? -v : 0;
        if (kind == 101) total += (c - p) * v * 100 / p;
        // Each day's quotient is cut to a whole number before it is added, so dividing a combined
        // sum once at the end would give a different total.
        if (kind == 102 && v < w) total += (c - p) * 10000 / p;
        if (kind == 103 && v > w) total += (c - p) * 10000 / p;
        // The total is stored for every day that could be compared, even when the day did not move
        // it.
        out[std::size_t(d)] = fit_value(total);
    }
    return out;
}

TEST(VolumeAccumulators, MatchTheDayByDayTotalsOnRandomRecords) {
    using Fn = void (*)(Store&, EngineState&, const ColumnDef&, int);
    const struct {
        int code;
        Fn fn;
    } kinds[] = {{100, compute_on_balance_volume},
                 {101, compute_price_volume_trend},
                 {102, compute_negative_volume_indicator},
                 {103, compute_positive_volume_indicator}};
    std::mt19937 rng(31);
    for (int trial = 0; trial < 16; ++trial) {
        FunctionFixture f(std::uniform_int_distribution<int>(0, 519)(rng));
        random_record(rng, f, trial % 3 == 2);
        for (const auto& k : kinds) {
            k.fn(f.store, f.engine, column_def(int16_t(k.code)), 0);
            ASSERT_EQ(f.days(0), naive_accumulator(f.store, k.code))
                << "code " << k.code << " trial " << trial;
        }
    }
}

TEST(VolumeAccumulatorOscillator, OneDayPeriodIsFlat) {
    FunctionFixture f;
    f.set_days({1000, 0, 1200, 900, 1500}, {10, 20, 30, 40, 50});
    ColumnDef c = column_def(110);
    // With one day in the walk, high and low both equal the close, so each raw value is 0 and the
    // total never leaves 0.
    c.p3 = 1;
    compute_volume_accumulator_oscillator(f.store, f.engine, c, 0);
    EXPECT_EQ(head(f, 0, 6), (std::vector<int32_t>{0, NV, 0, 0, 0, NV}));
}

TEST(VolumeAccumulatorOscillator, CloseAgainstMidRangeAccumulates) {
    FunctionFixture f;
    // Volumes are summed over the walk as well, so day 1 weighs with 100 + 200 and day 2 with 200
    // + 300. The raw values 0, 300 and -250 then run up to 0, 300 and 50.
    f.set_days({1000, 1200, 1100}, {100, 200, 300});
    ColumnDef c = column_def(110);
    c.p3 = 2;
    compute_volume_accumulator_oscillator(f.store, f.engine, c, 0);
    // raw: day 0: 0; day 1: (1200 - 1100) * 300 / 100 = 300; day 2: (1100 - 1150) * 500 / 100 = -250
    EXPECT_EQ(head(f, 0, 3), (std::vector<int32_t>{0, 300, 50}));
}

TEST(EaseOfMovement, MidpointMoveTimesRangePerVolumeWord) {
    FunctionFixture f;
    // closes with 25 cents: every volume word is 10 * 100 + 25
    f.set_days({1025, 1125, 1225, 1325}, {10, 10, 10, 10});
    ColumnDef c = column_def(120);
    // Two words of 1025 make the divisor 2050. Day 2 has only day 0 left for its second window,
    // and that single close is accepted as the midpoint 1025.
    c.p3 = 2;
    compute_ease_of_movement(f.store, f.engine, c, 0);
    // day 3: (1275 - 1075) * 100 * 10000 / 2050; day 2: (1175 - 1025) * 100 * 10000 / 2050;
    // day 1 and day 0: window 2 finds nothing.
    EXPECT_EQ(head(f, 0, 5), (std::vector<int32_t>{NV, NV, 73170, 97560, NV}));
}

TEST(Wvad, RawValuesAndOldestSlot) {
    FunctionFixture f;
    f.set_days({1000, 1200, 1100, 1300, 1300, 1300, 1300}, {100, 100, 100, 100, 100, 100, 100});
    ColumnDef c = column_def(121);
    c.p6 = 3;
    c.p3 = 1;
    compute_wvad(f.store, f.engine, c, 0);
    // day 3: (1300 - 1200) * 300 / 200; day 2: (1100 - 1000) * 300 / 200;
    // day 4: (1300 - 1100) * 300 / 200; day 1 runs out at day 0:
    // (1200 - 1000) * 200 / 200; days 0, 5 and 6 have a flat range.
    EXPECT_EQ(head(f, 0, 7), (std::vector<int32_t>{NV, 200, 150, 150, 300, NV, NV}));
}

TEST(Wvad, WalkRunningOutReadsTheUnpricedOldestSlot) {
    FunctionFixture f(40);
    f.set_days({-100, 1000, 1200}, {0, 100, 100});  // a garbage word in the oldest slot
    ColumnDef c = column_def(121);
    c.p6 = 5;
    compute_wvad(f.store, f.engine, c, 0);
    // The word of -100 counts neither in the range, 1000 to 1200, nor in the volume of 200, yet it
    // is the old price the move starts from, so the result is 1300.
    EXPECT_EQ(f.row(0)[2], (1200 - -100) * 200 / 200);
}

TEST(Wvad, RunningSumsWaitForTheWarmUp) {
    FunctionFixture f;
    for (int d = 0; d < kRingDays; ++d) f.set_day(d, d % 2 ? 1100 : 1000, 100);
    ColumnDef c = column_def(121);
    c.p6 = 2;
    c.p3 = 0;
    compute_wvad(f.store, f.engine, c, 0);
    // The raw row is copied because the next call writes its sums over the same row.
    const std::vector<int32_t> raw = f.days(0);
    c.p3 = 3;
    compute_wvad(f.store, f.engine, c, 0);
    // earliest raw value at day 1; the sums start at day 1 + 3 + 2 = 6
    for (int j = 0; j < 6; ++j) EXPECT_EQ(f.row(0)[j], NV) << j;
    // Raw values alternate between 200 on odd days and -200 on even ones, so the first sum is -200
    // + 200 - 200 = -200.
    EXPECT_EQ(f.row(0)[6], raw[6] + raw[5] + raw[4]);
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

TEST(VolumeAccumulators, AnyPeriodsTouchOnlyTheirRow) {
    using Fn = void (*)(Store&, EngineState&, const ColumnDef&, int);
    const Fn functions[] = {compute_on_balance_volume,
                            compute_price_volume_trend,
                            compute_negative_volume_indicator,
                            compute_positive_volume_indicator,
                            compute_volume_accumulator_oscillator,
                            compute_ease_of_movement,
                            compute_wvad};
    // Takes in both ends of the 16-bit range and the values around 0, half the ring and the full
    // ring, where a walk could leave the record or the row.
    const int16_t extremes[] = {-32768, -1, 0, 1, 2, 50, 259, 260, 519, 520, 32767};
    std::mt19937 rng(29);
    FunctionFixture f(77);
    random_record(rng, f);
    std::uniform_int_distribution<int> pick(0, std::size(extremes) - 1);
    for (int trial = 0; trial < 200; ++trial) {
        ColumnDef col = column_def(0);
        col.p3 = extremes[pick(rng)];
        col.p6 = extremes[pick(rng)];
        // The whole table is copied on each trial, since row 4 still holds the result of the trial
        // before.
        const std::vector<int32_t> before(f.engine.column_values);
        functions[trial % std::size(functions)](f.store, f.engine, col, 4);
        for (int r = 0; r < f.engine.rows; ++r) {
            if (r == 4) continue;
            // Rows lie one after another in a single vector, so row r of the copy begins at r *
            // kRowEntries. The comparison includes the entries after the last day.
            ASSERT_TRUE(std::equal(f.row(r), f.row(r) + kRowEntries, before.begin() + r * kRowEntries))
                << r;
        }
    }
}

}  // namespace
}  // namespace zqt
