// The column computation driver: order of work, NULL and NOTES columns,
// unlisted codes, the column's stock, smoothing rules and statistics; and the
// function code table it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/compute_table.h"
#include "engine/function_table.h"
#include "engine/moving_averages.h"
#include "store/stock_files.h"
#include "common/test_support.h"
#include "engine_fixture.h"

namespace zqt {
namespace {

using test::EngineFixture;

constexpr int16_t kPrice = 20, kVolume = 21, kTruncatedVolume = 26, kNotes = 31, kPriceComparison = 180;

// Each stock has its own range of numbers, so a result tells which stock and day it came from.
// Stock 3, selected at the start, has prices 4000 to 4519 and volumes 300 to 819.
class ComputeTable : public ::testing::Test {
protected:
    EngineFixture fx{20};
    void SetUp() override {
        for (int s = 0; s <= 20; ++s)
            fx.fill(
                s, [s](int d) { return int32_t(1000 * (s + 1) + d); },
                [s](int d) { return int32_t(100 * s + d); });
        fx.select(3);
    }
    // Marks a row with one number, so that entries the driver leaves alone can be told from those
    // it writes.
    void fill_row(int c, int32_t v) { std::fill(fx.row(c), fx.row(c) + kRowEntries, v); }
};

// Column 0 is left without a function. Its row is cleared to the last entry, statistics included,
// and the 8s in row 1 show that the price column after it is not reached.
TEST_F(ComputeTable, NullFirstColumnZeroesRowZeroOnly) {
    fill_row(0, 7);
    fill_row(1, 8);
    fx.set_column(1, kPrice);
    compute_table(fx.store, fx.engine);
    for (int i = 0; i < kRowEntries; ++i) ASSERT_EQ(fx.value(0, i), 0) << i;
    for (int i = 0; i < kRowEntries; ++i) ASSERT_EQ(fx.value(1, i), 8) << i;
}

// Codes 1, 32 and 170 must all act alike: the column before is computed, the NULL column's own row
// is cleared, and the rows behind it keep their marks even though column 2 has a function and an
// average.
TEST_F(ComputeTable, NullInTheMiddleEndsThePass) {
    for (int16_t null_code : {int16_t(1), int16_t(32), int16_t(170)}) {
        fill_row(2, 5);
        fill_row(3, 6);
        fx.set_column(0, kPrice);
        fx.set_column(1, null_code);
        fx.set_column(2, kPrice, 10);
        compute_table(fx.store, fx.engine);
        EXPECT_EQ(fx.value(0, 519), 4519) << null_code;
        for (int i = 0; i < kRowEntries; ++i) ASSERT_EQ(fx.value(1, i), 0) << null_code;
        for (int i = 0; i < kRowEntries; ++i) ASSERT_EQ(fx.value(2, i), 5) << null_code;
        for (int i = 0; i < kRowEntries; ++i) ASSERT_EQ(fx.value(3, i), 6) << null_code;
    }
}

// Unlike NULL, NOTES clears its row without ending the pass. The 44 placed where the average would
// go shows that the statistics step is skipped.
TEST_F(ComputeTable, NotesColumnIsAllZeroAndThePassGoesOn) {
    fill_row(0, 9);
    fx.symbol_row(0)[520] = 44;
    fx.set_column(0, kNotes, 10);
    fx.set_column(1, kPrice);
    compute_table(fx.store, fx.engine);
    for (int i = 0; i < kRowEntries; ++i) ASSERT_EQ(fx.value(0, i), 0) << i;
    EXPECT_EQ(fx.symbol_row(0)[520], 44);  // no statistics for NOTES
    EXPECT_EQ(fx.value(1, 0), 4000);
}

// Ten values from 0 to 90 sum to 450, so the average is 45. Entry 9 must stay 90; a simple average
// of 5 would have made it 70.
TEST_F(ComputeTable, UnlistedCodeKeepsItsRowAndRetakesStatistics) {
    for (int i = 0; i < kRingDays; ++i) fx.row(0)[i] = i < 10 ? i * 10 : NO_VALUE;
    fx.set_column(0, 60, 5);  // unlisted: no function, no smoothing
    fx.set_column(1, kPrice);
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 9), 90);
    EXPECT_EQ(fx.value(0, 520), 45);
    EXPECT_EQ(fx.value(0, 521), 0);
    EXPECT_EQ(fx.value(0, 522), 90);
    EXPECT_EQ(fx.symbol_row(0)[520], 45);
    EXPECT_EQ(fx.value(1, 519), 4519);
}

// The average parameter holds the kind in its hundreds and the time in the rest. Times 0 and 1
// leave the row as computed, so columns 1 and 2 give the plain price, while column 0 has no value
// until three days are available.
TEST_F(ComputeTable, LaterColumnsSeeSmoothedEarlierOnes) {
    fx.set_column(0, kPrice, 3);        // simple, time 3
    fx.set_column(1, kPrice, 300 + 1);  // weighted time 1: no smoothing
    fx.set_column(2, kPrice, 600 + 0);  // exponential time 0: no smoothing
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 519), 4518);  // (4517 + 4518 + 4519) / 3
    EXPECT_EQ(fx.value(0, 0), NO_VALUE);
    EXPECT_EQ(fx.value(1, 519), 4519);
    EXPECT_EQ(fx.value(2, 0), 4000);
    // Statistics are taken over the smoothed row.
    EXPECT_EQ(fx.value(0, 521), 4001);  // entry 2: 4000, 4001, 4002
    EXPECT_EQ(fx.value(0, 522), 4518);
}

// A p3 of 6 binds the column to stock 5, one less than the parameter, whose last price is 1000 * 6
// + 519. The volume column has no binding, so it reads stock 12 only if the driver selects that
// stock again between the columns.
TEST_F(ComputeTable, ColumnBoundToAnotherStockSelectsTheCurrentOneAgain) {
    fx.select(12);
    fx.engine.table_uses_stock = 0;
    fx.set_column(0, kPrice).p3 = 6;  // stock 5
    fx.set_column(1, kVolume);
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 519), 6519);
    EXPECT_EQ(fx.value(1, 519), 1200 + 519);  // stock 12 again
    EXPECT_EQ(fx.store.cache.work_stock, 12);
    EXPECT_EQ(fx.store.cache.loaded_stock, 12);
    EXPECT_EQ(fx.engine.table_uses_stock, 1);
}

// A p3 of 1 means stock 0, whose last price is 1519. Two such columns leave the flag at 0; adding
// a column on the selected stock sets it. Both runs start from the same flag, which the test
// clears once.
TEST_F(ComputeTable, IndexStockColumnDoesNotSetTableUsesStock) {
    fx.engine.table_uses_stock = 0;
    fx.set_column(0, kPrice).p3 = 1;  // the index stock
    fx.set_column(1, kVolume).p3 = 1;
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 519), 1519);
    EXPECT_EQ(fx.engine.table_uses_stock, 0);
    EXPECT_EQ(fx.store.cache.work_stock, 3);
    fx.set_column(2, kPrice);
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.engine.table_uses_stock, 1);
}

// A price of 0 counts as no value, so smoothing has nothing to average. The average and the
// minimum then show 999999999 and the maximum -999999999.
TEST_F(ComputeTable, RowWithoutValuesGetsSentinelStatistics) {
    fx.fill(3, [](int) { return int32_t(0); });
    fx.select(3);
    fx.set_column(0, kPrice, 10);
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 520), 999999999);
    EXPECT_EQ(fx.value(0, 521), 999999999);
    EXPECT_EQ(fx.value(0, 522), -999999999);
}

// The limit is 4 * 1000, so the 20 high days become 4000. The average stays 1000 because it is
// taken before the limit; over the limited row it would be 380000 / 520 = 730.
TEST_F(ComputeTable, TruncatedVolumeLimitsToFourTimesTheAverage) {
    fx.fill(
        3, [](int) { return int32_t(1000); }, [](int d) { return int32_t(d % 26 == 0 ? 11000 : 600); });
    fx.select(3);
    fx.set_column(0, kTruncatedVolume);
    fx.set_column(1, kVolume);
    compute_table(fx.store, fx.engine);
    // 20 days of 11000 and 500 of 600 average 1000.
    EXPECT_EQ(fx.value(0, 0), 4000);
    EXPECT_EQ(fx.value(0, 1), 600);
    EXPECT_EQ(fx.value(0, 520), 1000);
    EXPECT_EQ(fx.value(0, 521), 600);
    EXPECT_EQ(fx.value(0, 522), 4000);
    EXPECT_EQ(fx.value(1, 0), 11000);  // plain volume is not truncated
    EXPECT_EQ(fx.value(1, 522), 11000);
}

// In a comparison row each entry is a stock, not a day: entry 0 is stock 1, and entry 3 is stock 4
// at 1000 * 5 + 519 = 5519. With a group of 8, the statistics land in entries 8 to 10 as well as
// 520 to 522. Once such a column has run, the later price column also takes its statistics over 8
// entries and loses days 8 to 10 to them, while day 11 stays.
TEST_F(ComputeTable, ComparisonIsNeverSmoothedAndLaterColumnsTakeGroupStatistics) {
    fx.store.settings.group_size = 8;
    fx.engine.group_start = 0;
    ColumnDef& cmp = fx.set_column(0, kPriceComparison, 5);  // moving average has no effect
    cmp.p5 = 2;
    cmp.p2 = 2;
    cmp.p3 = 260;
    cmp.p4 = 260;  // both windows the latest day: the price itself
    fx.set_column(1, kPrice);
    fill_row(1, 0);
    compute_table(fx.store, fx.engine);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fx.value(0, i), 1000 * (i + 2) + 519) << i;
    EXPECT_EQ(fx.symbol_row(0)[3], 5519);
    EXPECT_EQ(fx.value(0, 8), 6019);  // average of stocks 1..8
    EXPECT_EQ(fx.value(0, 9), 2519);
    EXPECT_EQ(fx.value(0, 10), 9519);
    EXPECT_EQ(fx.value(0, 520), 6019);
    EXPECT_EQ(fx.symbol_row(0)[8], 6019);
    // The price column of stock 3: statistics over its first 8 days only.
    EXPECT_EQ(fx.value(1, 8), 4003);  // average of 4000..4007, over entry 8
    EXPECT_EQ(fx.value(1, 9), 4000);
    EXPECT_EQ(fx.value(1, 10), 4007);
    EXPECT_EQ(fx.value(1, 11), 4011);
    EXPECT_EQ(fx.value(1, 520), 4003);
    EXPECT_EQ(fx.value(1, 519), 4519);
    EXPECT_EQ(fx.store.cache.work_stock, 3);
}

// With a group starting past the market the entry count is 0, so the three statistics go to
// entries 0 to 2 and the mark in entry 3 survives.
TEST_F(ComputeTable, GroupPastTheLastStockTakesNoEntries) {
    fx.engine.group_start = 40;  // beyond the 20 stocks
    ColumnDef& cmp = fx.set_column(0, kPriceComparison);
    cmp.p3 = cmp.p4 = 260;
    fill_row(0, 3);
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 0), NO_VALUE);  // statistics of no entry
    EXPECT_EQ(fx.value(0, 1), 999999999);
    EXPECT_EQ(fx.value(0, 2), -999999999);
    EXPECT_EQ(fx.value(0, 3), 3);
}

// The driver divides the average time of code 54 by 5 before smoothing, dropping the remainder.
// Nine therefore gives 1, which leaves the row alone, and 14 gives 2.
TEST_F(ComputeTable, RelativeStrengthDividesTheAverageTimeByFive) {
    // Unsmoothed relative strength as the reference, then the driver's smoothing.
    fx.set_column(0, 54).p3 = 20;
    compute_table(fx.store, fx.engine);
    std::vector<int32_t> plain(fx.row(0), fx.row(0) + kRingDays);
    // Without a single value, the comparisons below would match on empty rows and prove nothing.
    ASSERT_NE(std::count(plain.begin(), plain.end(), NO_VALUE), kRingDays);

    fx.set_column(0, 54, 9).p3 = 20;  // 9 / 5 = 1: no smoothing
    compute_table(fx.store, fx.engine);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), fx.row(0)));

    fx.set_column(0, 54, 300 + 14).p3 = 20;  // weighted, 14 / 5 = 2
    compute_table(fx.store, fx.engine);
    std::vector<int32_t> smoothed = plain;
    // The copy holds only the ring days, so it is widened to a whole row before the average runs
    // over it in place. The comparison then stops at the ring end, since the driver's row holds
    // statistics after it.
    smoothed.resize(kRowEntries, 0);
    weighted_moving_average(smoothed.data(), 2);
    EXPECT_TRUE(std::equal(smoothed.begin(), smoothed.begin() + kRingDays, fx.row(0)));
}

// The first price comes on day 100 and is 2100, and the target stays at that number to the end of
// the row. Its average, minimum and maximum are therefore all 2100, in both rows. The current
// record must hold the target as well, in hundreds: 2100 / 100 = 21.
TEST_F(ComputeTable, TargetPriceStatisticsAlsoInSymbolValues) {
    fx.fill(3, [](int d) { return int32_t(d < 100 ? 0 : 2000 + d); });
    fx.select(3);
    fx.set_column(0, 24, 5);  // smoothing a constant target changes nothing
    compute_table(fx.store, fx.engine);
    EXPECT_EQ(fx.value(0, 99), NO_VALUE);
    EXPECT_EQ(fx.value(0, 519), 2100);
    EXPECT_EQ(fx.symbol_row(0)[519], 2100);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(fx.value(0, 520 + k), 2100);
        EXPECT_EQ(fx.symbol_row(0)[520 + k], 2100);
    }
    EXPECT_EQ(fx.store.cache.current_record->info[kTargetPrice1], 21);
}

// The same market and table are computed once from memory and once from files through a window of
// 13 stocks. The comparison covers a group of 52, so one pass needs stocks the window can't hold
// together, and the columns after it need stock 7 again.
TEST(ComputeTableOverFiles, SmallCacheWindowGivesTheSameRows) {
    // Used for both fixtures, so that they differ only in where the records are kept.
    auto build = [](EngineFixture& fx) {
        for (int s = 0; s <= 60; ++s)
            fx.fill(
                s, [s](int d) { return int32_t(1000 + 37 * s + (d * (s % 7 + 1)) % 300); },
                [s](int d) { return int32_t(1000 * s + d); }, s % 5);
        fx.store.settings.group_size = 52;
        fx.store.settings.market_stocks = 60;
        fx.engine.group_start = 0;
        fx.set_column(0, kPrice).p3 = 51;  // stock 50, outside the first window
        fx.set_column(1, kVolume, 600 + 10);
        fx.set_column(2, 80);
        ColumnDef& cmp = fx.set_column(3, kPriceComparison);
        cmp.p5 = 2;
        cmp.p6 = 231;
        cmp.p7 = 240;
        cmp.p2 = 1;
        cmp.p3 = 251;
        cmp.p4 = 260;
        fx.set_column(4, 54, 10).p3 = 20;
        fx.set_column(5, kPrice, 20);
    };
    EngineFixture memory(60);
    build(memory);
    memory.select(7);
    compute_table(memory.store, memory.engine);

    test::ScratchDir dir;
    EngineFixture files(60);
    build(files);
    files.move_to_files(dir.path(), 13);
    ASSERT_EQ(files.select(7), 7);
    compute_table(files.store, files.engine);

    for (int c = 0; c < 6; ++c) {
        for (int i = 0; i < kRowEntries; ++i) {
            ASSERT_EQ(files.value(c, i), memory.value(c, i)) << "column " << c << " entry " << i;
            ASSERT_EQ(files.symbol_row(c)[i], memory.symbol_row(c)[i]) << "column " << c << " entry " << i;
        }
    }
    // The pass must end as it began: stock 7 is the working and the loaded stock, and the window
    // starts at stock 1 again, although the columns reached stocks far beyond it.
    EXPECT_EQ(files.store.cache.work_stock, 7);
    EXPECT_EQ(files.store.cache.loaded_stock, 7);
    EXPECT_EQ(files.store.cache.cache_first_stock, 1);
}

// The engine keeps the quotes and walks of the stock it last computed; moving
// on to another stock, or to a column bound to one, must give the rows that a
// fresh engine gives.
TEST(ComputeTableNextSymbol, RowsEqualThoseOfAFreshEngine) {
    // Column 3 is bound to stock 4 in the middle of the table, so the engine has to leave the
    // selected stock and return to it within a pass. The columns after it would show anything left
    // over from stock 4.
    auto build = [](EngineFixture& fx) {
        for (int s = 0; s <= 8; ++s)
            fx.fill(
                s,
                [s](int d) {
                    return int32_t(900 + 53 * s + (d * (s % 5 + 3)) % 211 + (d % 7 == s ? 150 : 0));
                },
                [s](int d) { return int32_t(1000 * s + 37 * d % 900); }, s % 3 == 0 ? 40 : 0);
        const int16_t codes[] = {110, 120, 121, kPrice, 150, 151, 161, 100, 140, 24};
        for (int c = 0; c < 10; ++c) {
            ColumnDef& col = fx.set_column(c, codes[c], c % 3 == 0 ? 10 : 0);
            col.p3 = int16_t(c == 3 ? 5 : 14);  // column 3: stock 4
            col.p6 = int16_t(c % 2 == 0 ? 20 : 14);
            col.p7 = 260;
        }
    };
    EngineFixture walked(8);
    build(walked);
    // Stock 2 comes back after stock 3, so the return to an earlier stock is tested as well as the
    // move to a new one.
    for (int s : {2, 3, 2, 6}) {
        walked.select(s);
        compute_table(walked.store, walked.engine);
        EngineFixture fresh(8);
        build(fresh);
        fresh.select(s);
        compute_table(fresh.store, fresh.engine);
        for (int c = 0; c < 10; ++c)
            for (int i = 0; i < kRowEntries; ++i)
                ASSERT_EQ(walked.value(c, i), fresh.value(c, i))
                    << "stock " << s << " column " << c << " entry " << i;
    }
}

// The engine keeps what it derives from each stock (quotes by day, priced
// walks, series with day windows, earnings) and uses it again while the
// stock is unchanged. A random market behind a small window of files is
// computed stock by stock in shuffled orders, with one stock's record, the
// files or the calendar changed between passes in each way the program
// changes them; every stock's rows must equal those of a fresh engine.
TEST(ComputeTableKeptPerStock, RowsEqualThoseOfAFreshEngineAfterEveryChange) {
    constexpr int kStocks = 30, kTableColumns = 24;
    std::mt19937 rng(1104);
    // The generator is shared and runs on, so the second cache size gets a different market from
    // the first.
    auto build = [&](EngineFixture& fx) {
        for (int s = 0; s <= kStocks; ++s) {
            int32_t price = 500 + int32_t(rng() % 20000);
            // About a quarter of the stocks begin with up to 299 days without a price, so day
            // windows and walks meet late starts as well as single gaps.
            const int leading = rng() % 4 == 0 ? int(rng() % 300) : 0;
            for (int d = 0; d < kRingDays; ++d) {
                // A step of -100 to 100 with a floor of 1. The walk goes on beneath a gap, so a 0
                // in the record comes only from the gap rule.
                price = std::max<int32_t>(1, price + int32_t(rng() % 201) - 100);
                const bool gap = d < leading || rng() % 40 == 0;
                fx.set_day(s, d, gap ? 0 : price, int32_t(rng() % 3000000));
            }
            StockRecord& r = fx.record(s);
            for (int q = 0; q < 16; ++q) r.info[q] = int16_t(int(rng() % 200) - 20);
            // Gives 1 to 12 in the hundreds with 92 or 93 below them, such as 692 or 1293.
            r.info[kFiscalDate] = int16_t(100 * (1 + rng() % 12) + 92 + rng() % 2);
        }
        struct Column {
            int16_t code, average, p3, p5, p6, p7;
        };
        // The same code stands here several times with other parameters, price alone five times,
        // so a series kept for one column must not be handed to another with a different window.
        // The price columns with p3 of 9 and 25 are bound to stocks 8 and 24 and make the engine
        // change stocks within the table.
        const Column columns[kTableColumns] = {
            {kPrice, 0, 0, 0, 260, 260},         {kPrice, 50, 0, 1, 251, 260},
            {kPrice, 0, 9, 2, 240, 260},         {kVolume, 0, 0, 0, 260, 260},
            {kVolume, 0, 0, 1, 250, 262},        {kTruncatedVolume, 0, 0, 0, 260, 260},
            {22, 0, 0, 2, 200, 260},             {22, 0, 0, 1, 255, 265},
            {23, 10, 0, 0, 260, 260},            {23, 0, 0, 2, 230, 260},
            {24, 0, 0, 0, 260, 260},             {100, 0, 0, 0, 260, 260},
            {101, 600 + 10, 0, 0, 260, 260},     {102, 0, 0, 0, 260, 260},
            {103, 0, 0, 0, 260, 260},            {110, 0, 20, 0, 260, 260},
            {120, 0, 14, 0, 260, 260},           {121, 0, 10, 0, 20, 260},
            {140, 0, 14, 0, 260, 260},           {150, 0, 20, 0, 20, 260},
            {151, 300 + 14, 14, 0, 14, 260},     {161, 0, 14, 0, 260, 260},
            {150, 0, 7, 0, 3, 260},              {kPrice, 0, 25, 0, 260, 260},
        };
        for (int c = 0; c < kTableColumns; ++c) {
            ColumnDef& col = fx.set_column(c, columns[c].code, columns[c].average);
            col.p3 = columns[c].p3;
            col.p5 = columns[c].p5;
            col.p6 = columns[c].p6;
            col.p7 = columns[c].p7;
        }
    };

    // Changes to a stock's record, made in its working record; the same each
    // time one is made.
    using Change = std::function<void(StockRecord&)>;
    // The numbers are drawn when the change is made, and the returned function holds copies of
    // them. Running it again on the same record thus gives the same record, which the two
    // computations of an unstored edit rely on.
    auto latest_day = [&]() -> Change {
        const int16_t dollars = int16_t(rng() % 400);
        const int32_t word = int32_t(rng() % 90000) * 100 + int32_t(rng() % 100);
        return [=](StockRecord& r) {
            r.price_dollars[519] = dollars;
            r.volume_cents[519] = word;
        };
    };
    // The volume field carries the volume times 100 plus the cents of the price, so both numbers
    // are read before either field is written. A close of 2575 with volume 300 becomes 1287 and
    // 600: 12 dollars and a field of 60087. The doubled volume is held at the largest that can be
    // stored.
    auto split = [](StockRecord& r) {  // two for one
        for (int slot = 0; slot < kRingDays; ++slot) {
            const int32_t close = r.close_cents(slot) / 2;
            const int32_t volume = std::min(r.volume(slot) * 2, kMostStoredVolume);
            r.price_dollars[slot] = int16_t(close / 100);
            r.volume_cents[slot] = volume * 100 + close % 100;
        }
    };
    auto distribution = [](StockRecord& r) {  // a dollar off the prices from the middle on
        // Only prices above one dollar are lowered, so no day drops to 0 dollars through this
        // change, and days without a price stay that way.
        for (int slot = 260; slot < kRingDays; ++slot)
            if (r.price_dollars[slot] > 1) --r.price_dollars[slot];
    };
    // Adds whole multiples of 100 so that the cents in the same field are untouched: slot 3 gains
    // 400, a volume of 4.
    auto volume_corrected = [](StockRecord& r) {
        for (int slot = 0; slot < kRingDays; slot += 3) r.volume_cents[slot] += 100 * (slot % 7 + 1);
    };
    auto quarter_earnings = [&]() -> Change {
        const int quarter = int(rng() % 16);
        const int16_t cents = int16_t(rng() % 300);
        return [=](StockRecord& r) {
            // If the drawn number is already there, one more is stored, so the record really
            // differs and stale earnings would show.
            r.info[quarter] = int16_t(r.info[quarter] == cents ? cents + 1 : cents);
        };
    };
    auto fiscal_year = [](StockRecord& r) {
        // Switches between two dates, so that applying it to a record holds a real change
        // whichever date is there.
        r.info[kFiscalDate] = int16_t(r.info[kFiscalDate] == 693 ? 1292 : 693);
    };

    // A window of 7 has to move among the 30 stocks, while 40 has room for them all; kept data
    // must be right in both cases.
    for (int cache_size : {7, 40}) {
        SCOPED_TRACE(testing::Message() << "cache " << cache_size);
        test::ScratchDir dir;
        EngineFixture kept(kStocks, kTableColumns, 1);
        build(kept);
        kept.move_to_files(dir.path(), cache_size);
        Store& store = kept.store;
        auto file_of = [&](const StockRecord& r) { return "DATA/" + symbol_file_stem(r.symbol) + ".DAT"; };

        // The stock a step changes, and the change made to its working record
        // before each computation of it (an edit not yet stored).
        int16_t changed = 1;
        // Set by the steps that model an edit in progress, and empty otherwise. The steps and the
        // loop share this variable and the stock number by reference, so the loop must set both
        // before it runs a step.
        Change in_place;
        using Step = std::function<void()>;
        // Builds a step that changes the stock's working record and stores it in the cache, and
        // writes the file only if asked. The change is made when the step runs, so a step used
        // again draws new numbers.
        auto stored = [&](std::function<Change()> make, bool written) {
            // The two parameters are captured by copy because they are gone by the time the step
            // runs; the rest is captured by reference and outlives the steps.
            return [&, make, written] {
                select_stock(store, changed);
                make()(store.cache.working_record);
                cache_store(store, changed);
                if (written) file_service(store, FileService::kWriteStock);
            };
        };
        const std::pair<const char*, Step> steps[] = {
            {"nothing", [] {}},
            {"daily entry", stored(latest_day, true)},
            {"day stored, seen, lost to a window load",
             [&] {
                 // The computation lets the engine keep data from the changed record before the
                 // selection moves elsewhere. If the window is reloaded, the unwritten change is
                 // gone and the file's older record returns, so data kept from the change no
                 // longer fits.
                 stored(latest_day, false)();
                 compute_table(store, kept.engine);
                 // Goes to the far end of the market, at least 15 stocks away, which a window of 7
                 // can't span together with the changed stock.
                 select_stock(store, int16_t(changed > kStocks / 2 ? 1 : kStocks));
             }},
            {"split", stored([&] { return Change(split); }, true)},
            {"distribution", stored([&] { return Change(distribution); }, true)},
            {"volumes corrected", stored([&] { return Change(volume_corrected); }, true)},
            {"quarterly earnings", stored(quarter_earnings, true)},
            {"fiscal year", stored([&] { return Change(fiscal_year); }, true)},
            {"split being entered", [&] { in_place = split; }},
            {"latest day being entered", [&] { in_place = latest_day(); }},
            {"file replaced",
             [&] {
                 select_stock(store, changed);
                 StockRecord r = *store.cache.current_record;
                 split(r);
                 // The split copy goes straight to disk, past the store, so nothing in the cache
                 // is told of the change.
                 dir.write(file_of(r), native_file_bytes(store, r));
                 select_stock(store, int16_t(changed > kStocks / 2 ? 1 : kStocks));  // load it again
             }},
            {"ring moves", [&] { store.calendar.latest_slot = int16_t(rng() % kRingDays); }},
            {"year changes",
             [&] { store.calendar.current_year = store.calendar.current_year == 94 ? 95 : 94; }},
        };

        std::vector<int16_t> order(kStocks);
        for (int s = 1; s <= kStocks; ++s) order[std::size_t(s - 1)] = int16_t(s);
        for (int pass = 0; pass < 24; ++pass) {
            const int first_passes = int(std::size(steps));
            // The 13 steps run once each in order, then the remaining 11 passes choose among them
            // at random, so steps also meet in other sequences.
            const auto& [what, step] = steps[pass < first_passes ? pass : int(rng() % std::size(steps))];
            SCOPED_TRACE(testing::Message() << "pass " << pass << ": " << what);
            // Clears the edit of the pass before, which would otherwise be applied to this pass's
            // stock.
            in_place = nullptr;
            changed = int16_t(1 + rng() % kStocks);
            step();
            std::shuffle(order.begin(), order.end(), rng);
            for (int16_t s : order) {
                // Run before each of the two computations. Columns bound to other stocks move the
                // selection during a pass, so the stock is selected again and an unstored edit is
                // made again; otherwise the fresh engine would start from a different record.
                auto prepare = [&] {
                    select_stock(store, s);
                    if (in_place && s == changed) in_place(store.cache.working_record);
                };
                prepare();
                compute_table(store, kept.engine);
                // Copies the rows of all columns in one piece. They lie one after another, so
                // entry i of column c is at c * kRowEntries + i.
                std::vector<int32_t> got(kept.engine.column_values.begin(),
                                         kept.engine.column_values.begin() + kTableColumns * kRowEntries);
                prepare();
                // Works on the same store but starts with no kept data, so a difference can only
                // come from what the other engine kept.
                EngineState fresh;
                fresh.allocate(kTableColumns);
                compute_table(store, fresh);
                for (int c = 0; c < kTableColumns; ++c)
                    for (int i = 0; i < kRowEntries; ++i)
                        ASSERT_EQ(got[std::size_t(c * kRowEntries + i)], fresh.row(c)[i])
                            << "stock " << s << " column " << c << " entry " << i;
            }
        }
    }
}

// ---- The function code table ----

TEST(FunctionTable, NamesAreTwentyFourByteFields) {
    for (int i = 0; i < kFunctionNames; ++i) {
        const char* field = function_name_field(i);
        ASSERT_EQ(std::strlen(field), 23u) << i;
        EXPECT_NE(field[0], ' ') << i;
    }
    EXPECT_EQ(function_name(0), "NULL");
    EXPECT_EQ(function_name(26), "TRUNCATED STOCK VOLUME");
    EXPECT_EQ(function_name(42), "COLUMN CHANGE (PERCENT)");
    EXPECT_EQ(function_name(110), "VOLUME ACCUMULATOR OSC.");
    EXPECT_EQ(function_name(31), "NOTES");
    EXPECT_EQ(function_name(199), "NULL");
    EXPECT_EQ(function_name(-5), "NULL");
}

// Button numbers are name indexes plus 9: price has index 2 and button 11. Indexes 1 to 42 thus
// take buttons 10 to 51, and the numbers on either side, 9 and 52, have an empty text. Button
// texts are compared letter for letter, apart from the names in the table.
TEST(FunctionTable, CodesNameIndexesAndButtons) {
    struct Case {
        int code, name_index;
        const char* button;
    };
    const Case cases[] = {
        {1, 1, "Null"},
        {20, 2, "Price"},
        {22, 40, "Stock EPS"},
        {23, 41, "Stock PE"},
        {24, 4, "Target 1"},
        {26, 7, "Truncated Stock Volume"},
        {42, 22, "Colume Change (Percent)"},
        {43, 23, "Colume Change (vs Avg)"},
        {44, 25, "Colume Change (Logic)"},
        {85, 18, "ARMS Index"},
        {102, 10, "Negative Volume Indic."},
        {110, 34, "Volume Accumulator Osc"},
        {120, 30, "ARMS Ease of Movement"},
        {182, 38, "EPS Comparison"},
        {183, 39, "PE Comparison"},
        {31, 42, "Notes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(function_name_index(c.code), c.name_index) << c.code;
        EXPECT_EQ(function_button_id(c.code), c.name_index + 9) << c.code;
        EXPECT_STREQ(function_button_text(c.name_index + 9), c.button) << c.code;
        EXPECT_EQ(code_of_button(c.name_index + 9), c.code) << c.code;
    }
    // Code 0 has an index of its own, while unlisted codes share index 1 with code 1.
    EXPECT_EQ(function_name_index(0), 0);
    EXPECT_EQ(function_name_index(2), 1);  // unlisted
    EXPECT_EQ(function_name_index(170), 1);
    EXPECT_EQ(code_of_button(10), 1);  // the lowest code named "NULL" at index 1
    EXPECT_STREQ(function_button_text(9), "");
    EXPECT_STREQ(function_button_text(52), "");
    // Every name index 1..42 has exactly one button and a code.
    for (int b = 10; b <= 51; ++b) EXPECT_GE(code_of_button(b), 0) << b;
}

// The table decides how the driver treats a code, so these entries stand behind the driver tests
// above: code 54 has the divisor 5, the comparison codes are not smoothed, and volume counts as
// using the stock unless its parameter names the index.
TEST(FunctionTable, DriverRoles) {
    EXPECT_EQ(function_info(0).role, DriverRole::kEndsTable);
    EXPECT_EQ(function_info(32).role, DriverRole::kEndsTable);
    EXPECT_EQ(function_info(170).role, DriverRole::kEndsTable);
    EXPECT_EQ(function_info(31).role, DriverRole::kNotes);
    EXPECT_EQ(function_info(33).role, DriverRole::kUnlisted);
    EXPECT_EQ(function_info(54).smoothing_divisor, 5);
    for (int code : {41, 42, 43, 44, 180, 181, 182, 183})
        EXPECT_FALSE(function_info(code).smoothed) << code;
    for (int code : {20, 30, 40, 50, 54, 80, 100, 121, 140, 161})
        EXPECT_TRUE(function_info(code).smoothed) << code;
    EXPECT_EQ(function_info(21).uses_stock, UsesStock::kUnlessIndexParameter);
    EXPECT_EQ(function_info(151).uses_stock, UsesStock::kAlways);
    EXPECT_EQ(function_info(80).uses_stock, UsesStock::kNever);
    // The total is fixed on purpose: a function added to or dropped from the table changes it, and
    // each computed code must have a function to call.
    int computed = 0;
    for (int code = 0; code < kFunctionCodes; ++code)
        if (function_info(code).role == DriverRole::kComputed) {
            ++computed;
            EXPECT_NE(function_info(code).compute, nullptr) << code;
        }
    EXPECT_EQ(computed, 40);
}

}  // namespace
}  // namespace zqt
