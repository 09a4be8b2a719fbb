// The market index of start-up on hand-made records (reference price, left-out
// stocks, the two relative price formulas), and the listing's value texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/native_writer.h"
#include "common/sample_installation.h"
#include "common/test_support.h"
#include "engine/fixed_width.h"
#include "engine/startup_loading.h"
#include "engine/table_listing.h"
#include "engine_fixture.h"

namespace zqt {
namespace {

using test::EngineFixture;

void set_slot(StockRecord& r, int slot, int32_t close_cents, int32_t volume) {
    r.price_dollars[slot] = int16_t(close_cents / 100);
    r.volume_cents[slot] = volume * 100 + close_cents % 100;
}

TEST(MarketIndex, ReferencePriceLeftOutStocksAndBothFormulas) {
    test::ScratchDir dir;
    EngineFixture fx{5};
    fx.store.calendar.latest_slot = 1;
    fx.store.calendar.current_day = 1;

    // 1: no price in the latest two slots, so the reference wraps to slot 519 (20.00).
    StockRecord& a = fx.record(1);
    for (int s = 500; s <= 518; ++s) set_slot(a, s, 1000, 100);
    set_slot(a, 519, 2000, 300);
    // 2: only nine priced days.
    StockRecord& b = fx.record(2);
    for (int s = 511; s <= 519; ++s) set_slot(b, s, 5000, 100);
    set_slot(b, 1, 5000, 100);
    b.price_dollars[511] = 0;
    b.volume_cents[511] = 0;
    // 3: older prices, but none in the latest three slots.
    StockRecord& c = fx.record(3);
    for (int s = 400; s <= 518; ++s) set_slot(c, s, 7000, 100);
    // 4: reference 5.00, days above 1000.00: P / 1000 is 0, p x 10000 / P is used.
    StockRecord& d = fx.record(4);
    set_slot(d, 1, 500, 1000);
    for (int s = 2; s <= 20; ++s) set_slot(d, s, 100100, 1000);
    // 5: reference 1500.99, days of 1200.00: (p x 10) / (P / 1000) = 8000, not 7994.
    StockRecord& e = fx.record(5);
    set_slot(e, 1, 150099, 1000);
    for (int s = 30; s <= 48; ++s) set_slot(e, s, 120000, 1000);

    compute_market_index(fx.store, StartupHooks{});
    const StockRecord& index = fx.store.cache.index_record;
    struct Expect {
        int slot;
        int32_t close;
        int32_t volume;
    } expected[] = {
        {510, 5000, 90},                        // stock 1 alone: 10.00 of 20.00; 100 of an average 110
        {519, 10000, 272},                      // stock 1 alone: stock 2 and 3 are left out
        {515, 5000, 90},   {10, 2002000, 100},  // stock 4: 100100 x 10000 / 500
        {40, 8000, 100},                        // stock 5
        {1, 10003, 100},                        // stock 4: 10000; stock 5 by the second formula: 10006
        {300, 0, 0},
    };
    for (const Expect& x : expected) {
        int32_t dollars = int16_t(x.close / 100);
        EXPECT_EQ(index.price_dollars[x.slot], dollars) << x.slot;
        EXPECT_EQ(index.volume_cents[x.slot], x.volume * 100 + x.close % 100) << x.slot;
    }
    EXPECT_EQ(fx.store.cache.current_stock, 0);
    EXPECT_EQ(fx.store.cache.current_record, &fx.store.cache.index_record);
}

TEST(MarketIndex, OnlyTheFirstStocksUpToTheLimitEnter) {
    test::ScratchDir dir;
    EngineFixture fx{2};
    fx.store.settings.index_stock_limit = 1;
    for (int s = 0; s < kRingDays; ++s) {
        set_slot(fx.record(1), s, 1000, 10);
        set_slot(fx.record(2), s, s == fx.store.calendar.latest_slot ? 1000 : 3000, 10);
    }
    compute_market_index(fx.store, StartupHooks{});
    EXPECT_EQ(fx.store.cache.index_record.close_cents(5), 10000);
}

// The stock list that fails to open names itself as "Stock List File" when the
// index is current or the list holds no stocks, as "Stock File" before the index.
TEST(StartupStockList, MessageDependsOnTheStep) {
    {
        test::ScratchDir dir;
        test::lay_out_installation(dir);
        dir.write("INDEX.DAT", test::encode_native(test::index_stamped_on_newest_day()));
        std::filesystem::remove(dir / "BASENAME");
        Store store;
        EngineState engine;
        StartupState state;
        StartupReport r = run_startup_loading(store, engine, state, StartupHooks{});
        EXPECT_EQ(r.result, StartupResult::kOpenFailed);
        EXPECT_EQ(r.file_index, kStockList);
        EXPECT_EQ(r.message, "Open Failed For Stock List File : BASENAME");
    }
    {
        // No stocks: the list is read again, nothing is averaged, start-up completes.
        test::ScratchDir dir;
        test::lay_out_installation(dir);
        dir.write("BASENAME", " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n");
        Store store;
        EngineState engine;
        StartupState state;
        int counted = 0;
        StartupHooks hooks;
        hooks.progress = [&](const std::string& t) { counted += t.rfind("CALCULATING", 0) == 0; };
        StartupReport r = run_startup_loading(store, engine, state, hooks);
        EXPECT_EQ(r.result, StartupResult::kDone) << r.message;
        EXPECT_EQ(store.cache.stock_count, 0);
        EXPECT_EQ(counted, 0);
        EXPECT_EQ(store.cache.current_record, &store.cache.working_record);
        EXPECT_FALSE(dir.exists("INDEX.DAT"));
    }
}

TEST(ListingValueText, SignFirstThenNoValueThenTheFormat) {
    struct Case {
        int32_t v;
        int16_t code;
        const char* text;
    } cases[] = {
        {-1234, 20, "-   12.34"},      {5, 40, "     0.05"},
        {9999899, 20, " 99998.99"},    {9999900, 20, " *****.**"},
        {-9999900, 20, "-*****.**"},   {NO_VALUE, 20, "  No Data"},
        {-NO_VALUE, 20, "  No Data"},  // the maximum of a row without values
        {-NO_VALUE, 21, "  No Data"},  {1250, 21, "     1250"},
        {-1250, 26, "     1250"},                                       // volumes show no sign
        {123456789, 26, "123456789"},  {1999999999, 21, "1999999999"},  // ten digits widen the column
        {INT32_MIN, 21, "2147483648"}, {INT32_MIN, 20, "-*****.**"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listing_value_text(c.v, c.code), c.text) << c.v << " code " << c.code;
}

// The listing's numbers are written without printf, digit for digit as printf writes them.
TEST(FixedWidthNumbers, WriteWhatPrintfWrites) {
    std::mt19937 rng(4);
    std::vector<int64_t> values = {0,         1,          -1,         9,          10,
                                   99,        100,        999,        1000,       9999,
                                   10000,     99999,      100000,     INT32_MAX,  INT32_MIN,
                                   999999999, -999999999, 4000000000, -4000000000};
    for (int i = 0; i < 2000; ++i) values.push_back(int64_t(int32_t(rng())) >> (rng() % 31));
    struct Format {
        int width, precision;
    };
    for (const Format f :
         {Format{9, 1}, Format{5, 1}, Format{2, 2}, Format{3, 3}, Format{4, 4}, Format{1, 1}}) {
        for (int64_t v : values) {
            char want[64], got[64];
            const int n = std::snprintf(want, sizeof want, "%*.*lld", f.width, f.precision, (long long)v);
            ASSERT_EQ(std::string(got, put_int(got, v, f.width, f.precision)), std::string(want, size_t(n)))
                << v << " as %" << f.width << "." << f.precision << "d";
        }
    }
}

TEST(ListingHeadingWord, WordsOfAColumnName) {
    const char name[28] = "RELATIVE STRENGTH 10 DAY   ";
    EXPECT_EQ(column_heading_word(name, 0), "RELATIVE ");
    EXPECT_EQ(column_heading_word(name, 1), "STRENGTH ");
    EXPECT_EQ(column_heading_word(name, 2), "10       ");
    const char blank[28] = "                           ";
    EXPECT_EQ(column_heading_word(blank, 2), "         ");
}

// The kept row dates follow every change of the calendar: the ring position,
// the year and its start days.
TEST(ListingDayRows, KeptDatesFollowTheCalendar) {
    EngineFixture fx(2);
    auto expect_fresh = [&](const char* when) {
        const DayRow* kept = day_rows(fx.store, fx.engine);
        for (int r = 0; r < kRingDays; ++r) {
            const DayRow fresh = day_row(fx.store, r);
            ASSERT_EQ(kept[r].slot, fresh.slot) << when << " row " << r;
            ASSERT_EQ(kept[r].date.month * 10000 + kept[r].date.day * 100 + kept[r].date.year,
                      fresh.date.month * 10000 + fresh.date.day * 100 + fresh.date.year)
                << when << " row " << r;
        }
    };
    expect_fresh("at first");
    fx.store.calendar.latest_slot = 137;
    expect_fresh("ring moved");
    fx.store.calendar.current_year = 95;
    expect_fresh("next year");
    fx.store.calendar.year_start_day[2] = 5;
    expect_fresh("start day changed");
}

}  // namespace
}  // namespace zqt
