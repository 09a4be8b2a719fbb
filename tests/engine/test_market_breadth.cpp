// Market breadth and relative strength: hand-computed days, and the
// stock-by-stock market pass against selecting every stock for every day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/market_breadth.h"
#include "engine_fixture.h"
#include "market_on_disk.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"

namespace zqt {
namespace {

using test::EngineFixture;
using Row = std::vector<int32_t>;

// Five rows of 520 day values in the order advances, declines, advancing volume, declining volume,
// arms. The members share one type and are filled by position in braces, so changing their order
// here would swap columns without a compile error.
struct BreadthRows {
    Row advances, declines, advancing_volume, declining_volume, arms;
};

// Reference: every market stock selected again for every day, in that order.
BreadthRows reference_breadth(Store& store) {
    BreadthRows out{Row(520), Row(520), Row(520), Row(520), Row(520)};
    // The market is the first stocks of the list, cut off by whichever is smaller, the number of
    // stocks or the setting.
    const int market = std::min<int>(store.cache.stock_count, store.settings.market_stocks);
    const int16_t in_use = store.cache.work_stock;
    for (int d = 0; d < 520; ++d) {
        int64_t a = 0, dn = 0, av = 0, dv = 0;
        for (int s = 1; s <= market; ++s) {
            select_stock(store, int16_t(s));
            if (d == 0) continue;  // no yesterday
            const StockRecord& r = *store.cache.current_record;
            int today = day_slot(store.calendar, d), earlier = day_slot(store.calendar, d - 1);
            // A missing close yesterday falls back one more day, and no further. Day 1 has no day
            // before yesterday, so it is skipped. If the older close is zero too, the price test
            // below rejects the stock.
            if (r.close_cents(earlier) == 0) {
                if (d < 2) continue;
                earlier = day_slot(store.calendar, d - 2);
            }
            int32_t c = r.close_cents(today), p = r.close_cents(earlier);
            // The two sides are tested differently: today needs a close above zero cents, the
            // earlier day at least one whole dollar. A fall from 1.50 to 0.80 counts, a rise from
            // 0.90 to 11.00 does not.
            if (c > 0 && r.price_dollars[earlier] > 0) {
                if (p < c) {
                    ++a;
                    av += r.volume(today);
                }
                // A decline adds the volume of the earlier day, not of today. After a gap this is
                // the volume of two days ago, since earlier has moved back by then.
                if (c < p) {
                    ++dn;
                    dv += r.volume(earlier);
                }
            }
        }
        // Counts are stored times 100, so 30 rising stocks give 3000. The volumes are narrowed
        // without a clamp, so this reference needs totals that fit 32 bits; the at most 79 stocks
        // of random_market with volumes below 100000 stay far under that.
        out.advances[d] = int32_t(a * 100);
        out.declines[d] = int32_t(dn * 100);
        out.advancing_volume[d] = int32_t(av);
        out.declining_volume[d] = int32_t(dv);
        // The count ratio is truncated before the volumes enter. With 20 up on 100000 and 30 down
        // on 300000, 2000 / 30 gives 66, and 66 x 300000 / 100000 gives 198. A zero in one of the
        // four totals gives NO_VALUE, which also keeps zero out of both divisors.
        out.arms[d] =
            (a == 0 || dn == 0 || av == 0 || dv == 0) ? NO_VALUE : int32_t((a * 100 / dn) * dv / av);
    }
    select_stock(store, in_use);
    return out;
}

// Reference relative strength, step by step with the divisor search restarting.
Row reference_relative_strength(Store& store, EngineState& engine, int p3) {
    // Only the first 259 stocks are ranked against, even if the list and the setting allow more.
    const int market = std::min({int(store.cache.stock_count), int(store.settings.market_stocks), 259});
    // Reads the close of the selected stock, so the caller must select first. A slot without whole
    // dollars is replaced by the next ring slot, even if that one is empty too. Slot 519 has no
    // slot after it and is taken as it is.
    auto weekly = [&](int d) {
        const StockRecord& r = *store.cache.current_record;
        int slot = day_slot(store.calendar, d);
        if (r.price_dollars[slot] == 0 && slot < 519) slot += 1;
        return r.close_cents(slot);
    };
    Row e(520, 0);
    // The weekly closes are built once per engine and then reused for every later stock and
    // period, until the flag is set back to 0.
    if (!engine.weekly_cache_built) {
        engine.weekly_cache_built = 1;
        int16_t in_use = store.cache.work_stock;
        for (int s = 1; s <= market; ++s) {
            select_stock(store, int16_t(s));
            Row close(520);
            // The 104 weekly closes lie on day indexes 4, 9, up to 519. They are collected first
            // because the divisor search below may go over them several times.
            for (int d = 4; d < 520; d += 5) close[d] = weekly(d);
            int divisor = 1;
            for (int d = 4; d < 520; d += 5) {
                int32_t q = close[d] / divisor;
                // One divisor serves all weeks of a stock, so ratios between its weeks survive the
                // scaling. A quotient above 30000 makes the divisor ten times larger and restarts:
                // d = -1 plus the loop step of 5 is day 4 again. A close of 45000 ends up as 4500,
                // which fits the int16_t cache.
                if (q > 30000) {
                    divisor *= 10;
                    d = -1;
                    continue;
                }
                engine.weekly_close_cache[s * 104 + (d - 4) / 5] = int16_t(q);
            }
        }
        // The weekly closes of the stock in use are read from the current record further down, so
        // it has to be selected again before that.
        select_stock(store, in_use);
    }
    // The period is cut to whole weeks with a minimum of one: 12 becomes 10, 7 becomes 5, and -3
    // and 0 become 5.
    int period = std::max(p3 / 5 * 5, 5);
    Row own(520, NO_VALUE), other(520, NO_VALUE);
    // The stock's own closes come straight from its record, in full cents, and not from the scaled
    // cache.
    for (int d = 4; d < 520; d += 5) own[d] = weekly(d) == 0 ? NO_VALUE : weekly(d);
    // Gives the price as ten-thousandths of the base price, so 10000 means unchanged. Returns
    // false, leaving out unset, when either week has no close.
    auto change = [](const Row& r, int d, int b, int64_t& out) {
        if (r[d] == NO_VALUE || r[b] == NO_VALUE || r[b] == 0) return false;
        // From 100.00 up the division comes before the last factor of 100, which drops two digits:
        // 12000 against 11000 gives 109 x 100 = 10900, where the other formula would give 10909.
        // The reference must round this way to agree on close rankings.
        out = r[d] >= 10000 ? (int64_t(r[d]) * 100 / r[b]) * 100 : int64_t(r[d]) * 10000 / r[b];
        return true;
    };
    for (int s = 1; s <= market; ++s) {
        for (int d = 4; d < 520; d += 5) {
            int16_t v = engine.weekly_close_cache[s * 104 + (d - 4) / 5];
            other[d] = v == 0 ? NO_VALUE : v;
        }
        for (int d = 4; d < 520; d += 5) {
            // The base week is never earlier than day 4. Day 4 is therefore compared with itself,
            // and the first weeks use a shorter span than the period.
            int b = std::max(d - period, 4);
            int64_t mc, sc;
            // Two counts share one number: 10000 for each stock compared, plus 1 for each one
            // beaten. With at most 259 stocks the beaten count cannot run into the other, and the
            // sum stays below 2600000. An equal change is not a win.
            if (change(other, d, b, mc) && change(own, d, b, sc)) e[d] += 10000 + (mc < sc ? 1 : 0);
        }
    }
    // Unpacks the two counts into a share of 10000: 100009 means 9 beaten of 10 compared, which
    // gives 9000. Days between the weekly ones hold 0 and, like weeks with nothing to compare,
    // become NO_VALUE.
    for (int d = 0; d < 520; ++d)
        e[d] = e[d] / 10000 > 0 ? (e[d] % 10000) * 10000 / (e[d] / 10000) : NO_VALUE;
    return e;
}

// Helpers that run column functions on an EngineFixture and build markets, either by a fixed
// pattern or from a random generator.
class BreadthTest : public ::testing::Test {
protected:
    // Returns a copy of the 520 values, so a later run may write the same column without changing
    // an earlier result.
    Row run(EngineFixture& fx, ColumnFunction f, int16_t p3 = 0, int column = 0) {
        ColumnDef c{};
        c.p3 = p3;
        f(fx.store, fx.engine, c, column);
        return Row(fx.row(column), fx.row(column) + 520);
    }
    BreadthRows run_all(EngineFixture& fx) {
        // All five functions write column 0 in turn. Braces evaluate from left to right, and the
        // order has to match the members of BreadthRows.
        return {run(fx, compute_advances), run(fx, compute_declines), run(fx, compute_advancing_volume),
                run(fx, compute_declining_volume), run(fx, compute_arms_index)};
    }
    // Every stock at 10.00 on 5000 shares, except day 10: stocks 1..30 rise
    // to 11.00 on 10000 shares, 31..50 fall to 9.00.
    void thirty_up_twenty_down(EngineFixture& fx) {
        for (int s = 1; s <= 50; ++s) {
            fx.fill(
                s, [](int) { return 1000; }, [](int) { return 5000; });
            if (s <= 30) fx.set_day(s, 10, 1100, 10000);
            else fx.set_day(s, 10, 900, 10000);
        }
    }
    // Builds a price walk per stock, with steps of up to 2.00 and a floor of 0.10. Each stock
    // misses between 0 and 29 percent of its days; the walk goes on through a gap, and a missing
    // day still has a volume. The result depends only on the generator's state, so two equal
    // generators build equal markets.
    static void random_market(EngineFixture& fx, std::mt19937& rng, int stocks) {
        for (int s = 1; s <= stocks; ++s) {
            int gap = int(rng() % 30);
            int32_t price = 50 + int32_t(rng() % 60000);
            for (int d = 0; d < 520; ++d) {
                price = std::max<int32_t>(10, price + int32_t(rng() % 401) - 200);
                bool none = int(rng() % 100) < gap;
                fx.set_day(s, d, none ? 0 : price, int32_t(rng() % 100000));
            }
        }
    }
};

// The assertion leaves this helper at the first day that differs, but the calling test goes on, so
// one run can report several columns.
void expect_rows_equal(const Row& want, const Row& got, const char* what) {
    for (int d = 0; d < 520; ++d) ASSERT_EQ(want[d], got[d]) << what << " day " << d;
}

TEST_F(BreadthTest, ThirtyRiseTwentyFall) {
    EngineFixture fx(50);
    thirty_up_twenty_down(fx);
    fx.select(7);
    BreadthRows r = run_all(fx);
    EXPECT_EQ(r.advances[10], 3000);
    EXPECT_EQ(r.declines[10], 2000);
    // 30 risers with 10000 shares each on day 10 itself; the 20 fallers count with their 5000
    // shares of day 9.
    EXPECT_EQ(r.advancing_volume[10], 300000);
    EXPECT_EQ(r.declining_volume[10], 100000);  // the volume of the day before
    EXPECT_EQ(r.arms[10], 50);                  // (3000 / 20) x 100000 / 300000
    // Day 11 returns to 10.00: 30 declines on 300000, 20 advances on 100000.
    EXPECT_EQ(r.advances[11], 2000);
    EXPECT_EQ(r.declines[11], 3000);
    EXPECT_EQ(r.arms[11], (2000 / 30) * 300000 / 100000);
    // Unchanged days count nothing; a day without declines has no ARMS index.
    EXPECT_EQ(r.advances[9], 0);
    EXPECT_EQ(r.declines[9], 0);
    EXPECT_EQ(r.arms[9], NO_VALUE);
    // The stock in use is selected again.
    EXPECT_EQ(fx.store.cache.work_stock, 7);
    EXPECT_EQ(fx.store.cache.loaded_stock, 7);
}

TEST_F(BreadthTest, DayIndexZeroCountsNothing) {
    EngineFixture fx(3);
    fx.store.calendar.latest_slot = 300;  // the newest slot lies just before day index 0
    // Day 0 closes at 5.00 and the newest day at 15.19. If day 0 were compared with its neighbour
    // in the ring, all three stocks would show up as declines.
    for (int s = 1; s <= 3; ++s)
        fx.fill(
            s, [](int d) { return d == 0 ? 500 : 1000 + d; }, [](int) { return 100; });
    fx.select(1);
    BreadthRows r = run_all(fx);
    EXPECT_EQ(r.advances[0], 0);
    EXPECT_EQ(r.declines[0], 0);
    EXPECT_EQ(r.advancing_volume[0], 0);
    EXPECT_EQ(r.declining_volume[0], 0);
    EXPECT_EQ(r.arms[0], NO_VALUE);
    EXPECT_EQ(r.advances[1], 300);
    EXPECT_EQ(r.advances[519], 300);
}

TEST_F(BreadthTest, GapsAndPricesBelowOneDollar) {
    // d0 to d3 are the closes of the first four days in cents, with 0 for a missing day; later
    // days close at 10.00. The one stock of the market makes an expected count either 0 or 100.
    struct Case {
        const char* what;
        int32_t d0, d1, d2, d3;
        int day;
        int32_t advances, declines;
    };
    const Case cases[] = {
        {"yesterday missing: the day before it", 1000, 1200, 0, 1100, 3, 0, 100},
        {"two days missing: nothing", 1000, 0, 0, 1100, 3, 0, 0},
        {"day 1 after a missing day 0: nothing", 0, 1000, 1000, 1000, 1, 0, 0},
        {"yesterday below one dollar: nothing", 1000, 1000, 90, 1100, 3, 0, 0},
        {"today below one dollar still counts", 1000, 1000, 150, 80, 3, 0, 100},
        {"today missing: nothing", 1000, 1000, 1200, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        EngineFixture fx(1);
        const int32_t closes[4] = {c.d0, c.d1, c.d2, c.d3};
        fx.fill(
            1, [&](int d) { return d < 4 ? closes[d] : 1000; }, [](int d) { return 100 + d; });
        fx.select(1);
        BreadthRows r = run_all(fx);
        EXPECT_EQ(r.advances[c.day], c.advances) << c.what;
        EXPECT_EQ(r.declines[c.day], c.declines) << c.what;
    }
}

TEST_F(BreadthTest, MarketIsLimitedToMarketStocks) {
    EngineFixture fx(50);
    thirty_up_twenty_down(fx);
    // Stocks 41 to 50 drop out, so ten of the twenty fallers remain. Stock 45 lies outside the
    // market and must still be the selected one afterwards.
    fx.store.settings.market_stocks = 40;
    fx.select(45);
    BreadthRows r = run_all(fx);
    EXPECT_EQ(r.advances[10], 3000);
    EXPECT_EQ(r.declines[10], 1000);
    EXPECT_EQ(fx.store.cache.work_stock, 45);
}

TEST_F(BreadthTest, VolumeTotalsBeyond32BitsSaturate) {
    EngineFixture fx(150);
    for (int s = 1; s <= 150; ++s) {
        fx.fill(
            s, [](int) { return 1000; }, [](int) { return 20000000; });
        fx.set_day(s, 10, s <= 120 ? 1100 : 900, 20000000);
    }
    fx.select(1);
    BreadthRows r = run_all(fx);
    // The clamped total may only reach the row. If it also entered the ratio, 400 x 600000000 /
    // 2147483647 would give 111 instead of 100.
    EXPECT_EQ(r.advancing_volume[10], 2147483647);  // 120 x 20000000 does not fit
    EXPECT_EQ(r.declining_volume[10], 30 * 20000000);
    // The ratio uses the exact totals: (12000 / 30) x 6e8 / 2.4e9.
    EXPECT_EQ(r.arms[10], 100);
}

TEST_F(BreadthTest, StockByStockEqualsEveryStockForEveryDay) {
    std::mt19937 rng(520);
    for (int trial = 0; trial < 3; ++trial) {
        int stocks = 20 + int(rng() % 60);
        EngineFixture fx(stocks);
        fx.store.calendar.latest_slot = int16_t(rng() % 520);
        // Trial 1 halves the market through the setting. In the other trials 520 exceeds the
        // number of stocks, so the whole list takes part.
        fx.store.settings.market_stocks = int16_t(trial == 1 ? stocks / 2 : 520);
        random_market(fx, rng, stocks);
        fx.select(int(rng() % stocks) + 1);
        const int16_t in_use = fx.store.cache.work_stock;
        BreadthRows want = reference_breadth(fx.store);
        BreadthRows got = run_all(fx);
        expect_rows_equal(want.advances, got.advances, "advances");
        expect_rows_equal(want.declines, got.declines, "declines");
        expect_rows_equal(want.advancing_volume, got.advancing_volume, "advancing volume");
        expect_rows_equal(want.declining_volume, got.declining_volume, "declining volume");
        expect_rows_equal(want.arms, got.arms, "arms");
        EXPECT_EQ(fx.store.cache.work_stock, in_use);
        EXPECT_EQ(fx.store.cache.loaded_stock, in_use);
    }
}

// With a cache smaller than the market, selecting every stock for every day
// reloads the windows of stock files again and again; one pass stock by stock
// gives the same rows and leaves the same stock and window loaded.
TEST_F(BreadthTest, StockByStockEqualsDayByDayThroughCacheWindowsOfFiles) {
    test::MarketOnDisk market(40, 13, 4242);
    Store& store = market.store;
    ASSERT_EQ(store.cache.stock_count, 40);
    struct Case {
        int16_t window_of, in_use, market_stocks;
    };
    const Case cases[] = {{20, 20, 40}, {40, 40, 40}, {5, 0, 40}, {1, 35, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in use " << c.in_use << ", market " << c.market_stocks);
        store.settings.market_stocks = c.market_stocks;
        // Puts the cache into the same state before each run: the first selection places the
        // window, the second the stock in use. Without it, the window comparison below would
        // depend on what the previous run left loaded.
        auto start = [&] {
            select_stock(store, c.window_of);
            select_stock(store, c.in_use);
        };
        start();
        BreadthRows want = reference_breadth(store);
        // Copied by value, because the next run loads other stocks and the record behind the
        // pointer changes.
        const StockRecord want_record = *store.cache.current_record;
        const int16_t want_first = store.cache.cache_first_stock;

        start();
        auto run_on_disk = [&](ColumnFunction f) {
            f(store, market.engine, ColumnDef{}, 0);
            return Row(market.engine.row(0), market.engine.row(0) + 520);
        };
        expect_rows_equal(want.advances, run_on_disk(compute_advances), "advances");
        expect_rows_equal(want.declines, run_on_disk(compute_declines), "declines");
        expect_rows_equal(want.advancing_volume, run_on_disk(compute_advancing_volume), "advancing volume");
        expect_rows_equal(want.declining_volume, run_on_disk(compute_declining_volume), "declining volume");
        expect_rows_equal(want.arms, run_on_disk(compute_arms_index), "arms");
        EXPECT_EQ(store.cache.cache_first_stock, want_first);
        EXPECT_EQ(store.cache.work_stock, c.in_use);
        EXPECT_EQ(store.cache.loaded_stock, c.in_use);
        EXPECT_EQ(std::memcmp(store.cache.current_record, &want_record, sizeof want_record), 0);
        // Guards against an empty comparison: rows of zeros would be equal as well, so more than
        // 500 of the 519 days must have advances.
        int counted = 0;
        for (int d = 1; d < 520; ++d) counted += want.advances[d] > 0;
        EXPECT_GT(counted, 500);

        // Relative strength builds its weekly closes in the same single pass.
        market.engine.weekly_cache_built = 0;
        start();
        Row want_strength = reference_relative_strength(store, market.engine, 20);
        const StockRecord want_strength_record = *store.cache.current_record;
        const int16_t want_strength_first = store.cache.cache_first_stock;
        // Cleared a second time, as the reference has just filled this engine's weekly closes.
        // Otherwise the function under test would reuse them and never make its own pass.
        market.engine.weekly_cache_built = 0;
        start();
        ColumnDef strength{};
        strength.p3 = 20;
        compute_relative_strength(store, market.engine, strength, 1);
        expect_rows_equal(want_strength, Row(market.engine.row(1), market.engine.row(1) + 520), "strength");
        EXPECT_EQ(store.cache.cache_first_stock, want_strength_first);
        EXPECT_EQ(std::memcmp(store.cache.current_record, &want_strength_record,
                              sizeof want_strength_record),
                  0);
    }
}

// The counts are kept from one chart to the next while the market stays the
// same. Random steps on a market of files change it in every way the program
// can (a stored and written day, a day stored but not written and then lost
// to a window load, a file replaced and then loaded, the ring position, the
// market size) or only move the window; after each, the next breadth columns
// equal those of an engine that counts afresh (which equal the day-by-day
// order, above) and leave the same stock, window and record.
TEST_F(BreadthTest, KeptCountsFollowEveryMarketChangeThroughWindowsOfFiles) {
    std::mt19937 rng(8385);
    // With 13 places the 40 to 59 stocks need changing windows; with 64 they all fit at once.
    for (int cache_size : {13, 64}) {
        SCOPED_TRACE(testing::Message() << "cache " << cache_size);
        const int stocks = 40 + int(rng() % 20);
        test::MarketOnDisk market(stocks, cache_size, uint32_t(rng()));
        Store& store = market.store;
        auto random_stock = [&] { return int16_t(1 + rng() % uint32_t(stocks)); };
        // Returns a changed copy of a stock's record and leaves storing it to the caller. One of
        // the three newest days gets new quotes. Dollars may be 0, so missing prices and prices
        // below one dollar come up too.
        auto changed_latest_day = [&](int16_t s) {
            select_stock(store, s);
            StockRecord r = *store.cache.current_record;
            const int slot = day_slot(store.calendar, 519 - int(rng() % 3));
            r.price_dollars[slot] = int16_t(rng() % 400);
            r.volume_cents[slot] = int32_t(rng() % 90000) * 100 + int32_t(rng() % 100);
            return r;
        };
        for (int step = 0; step < 40; ++step) {
            // Action 0 changes nothing in the market, so the kept counts should simply go on being
            // valid.
            const int action = int(rng() % 6);
            SCOPED_TRACE(testing::Message() << "step " << step << " action " << action);
            if (action == 1 || action == 2) {
                const int16_t s = random_stock();
                store.cache.working_record = changed_latest_day(s);
                cache_store(store, s);
                if (action == 1) file_service(store, FileService::kWriteStock);
            } else if (action == 3) {
                // Here the new quotes go to the file only, so the cache still holds the old ones
                // until the stock is loaded again.
                const int16_t s = random_stock();
                const StockRecord r = changed_latest_day(s);
                market.dir.write("DATA/" + symbol_file_stem(r.symbol) + ".DAT",
                                 native_file_bytes(store, r));
                select_stock(store, int16_t(s == stocks ? 1 : stocks));  // away, and back to load the file
                select_stock(store, s);
            } else if (action == 4) {
                store.calendar.latest_slot = int16_t(rng() % 520);
            } else if (action == 5) {
                store.settings.market_stocks = int16_t(stocks - int(rng() % 10));
            }
            const int16_t window_of = random_stock();
            const int16_t in_use = rng() % 5 == 0 ? int16_t(0) : random_stock();
            auto start = [&] {
                select_stock(store, window_of);
                select_stock(store, in_use);
            };
            start();
            auto run_kept = [&](ColumnFunction f) {
                f(store, market.engine, ColumnDef{}, 0);
                return Row(market.engine.row(0), market.engine.row(0) + 520);
            };
            // This engine lives through all steps and carries its counts along. It runs before the
            // fresh one, so it meets the change before another full pass has gone over the stocks.
            const BreadthRows got{run_kept(compute_advances), run_kept(compute_declines),
                                  run_kept(compute_advancing_volume), run_kept(compute_declining_volume),
                                  run_kept(compute_arms_index)};
            const StockRecord got_record = *store.cache.current_record;
            const int16_t got_first = store.cache.cache_first_stock;

            start();
            // A new engine has no counts from earlier steps and must work out everything from the
            // present market.
            EngineState fresh;
            fresh.allocate(10);
            auto run_fresh = [&](ColumnFunction f) {
                f(store, fresh, ColumnDef{}, 0);
                return Row(fresh.row(0), fresh.row(0) + 520);
            };
            const BreadthRows want{run_fresh(compute_advances), run_fresh(compute_declines),
                                   run_fresh(compute_advancing_volume), run_fresh(compute_declining_volume),
                                   run_fresh(compute_arms_index)};
            expect_rows_equal(want.advances, got.advances, "advances");
            expect_rows_equal(want.declines, got.declines, "declines");
            expect_rows_equal(want.advancing_volume, got.advancing_volume, "advancing volume");
            expect_rows_equal(want.declining_volume, got.declining_volume, "declining volume");
            expect_rows_equal(want.arms, got.arms, "arms");
            EXPECT_EQ(store.cache.cache_first_stock, got_first);
            EXPECT_EQ(store.cache.work_stock, in_use);
            EXPECT_EQ(std::memcmp(store.cache.current_record, &got_record, sizeof got_record), 0);
        }
    }
}

// Unchanged files read again keep the counts; a window whose quotes differ
// from what its slots held does not.
TEST_F(BreadthTest, ReadingUnchangedFilesAgainKeepsTheQuotesVersion) {
    test::MarketOnDisk market(30, 10, 77);
    Store& store = market.store;
    select_stock(store, 5);
    compute_advances(store, market.engine, ColumnDef{}, 0);
    const uint64_t counted = store.cache.quotes_version;
    // The jumps are wider than the ten places of the cache, so windows are read again from files
    // whose quotes have not changed.
    for (int16_t s : {25, 12, 1, 30, 5}) select_stock(store, s);
    EXPECT_EQ(store.cache.quotes_version, counted);

    StockRecord r = store.cache.slot_record(2);  // stock 3
    r.price_dollars[day_slot(store.calendar, 519)] += 1;
    market.dir.write("DATA/S3.DAT", native_file_bytes(store, r));
    // Stocks 25 and 3 cannot share a window of ten, so this moves stock 3 out, and selecting it
    // next has to read the new file.
    select_stock(store, 25);
    EXPECT_EQ(store.cache.quotes_version, counted);  // not read yet
    select_stock(store, 3);
    EXPECT_NE(store.cache.quotes_version, counted);
}

// ---- Relative strength ----

TEST_F(BreadthTest, BestStockBeatsEveryOtherAndNeverItself) {
    EngineFixture fx(10);
    // Stock s gains s x 0.05 a week from 10.00; stock 10 gains most.
    for (int s = 1; s <= 10; ++s) fx.fill(s, [&](int d) { return 1000 + d / 5 * s * 5; });
    fx.select(10);
    Row r = run(fx, compute_relative_strength, 10);
    for (int d = 0; d < 520; ++d) {
        // Only the last day of each group of five carries a value; the other days are NO_VALUE.
        if (d % 5 != 4) {
            ASSERT_EQ(r[d], NO_VALUE) << d;
            continue;
        }
        if (d == 4) {
            EXPECT_EQ(r[d], 0);
            continue;
        }                                      // compared with itself: no change anywhere
        EXPECT_EQ(r[d], 9 * 10000 / 10) << d;  // beat 9 of 10, itself not beaten
    }
    // Stock 1 gains the least, 0.05 a week, so it beats nobody, not even in the last weeks.
    fx.select(1);
    r = run(fx, compute_relative_strength, 10);
    EXPECT_EQ(r[100 * 5 + 4], 0);
}

TEST_F(BreadthTest, HighPricedStockIsCachedDividedByTenAndRanksByRatio) {
    EngineFixture fx(3);
    fx.fill(1, [](int d) { return 45000 + (d / 5) * 450; });  // +1% of 450.00 a week
    fx.fill(2, [](int d) { return 2000 + (d / 5) * 60; });    // +3% of 20.00 a week
    fx.fill(3, [](int d) { return 3000 + (d / 5) * 60; });    // +2% of 30.00 a week
    fx.select(3);
    // With a period of one week, day 54 is compared with day 49. Stock 1 gives 4950 x 10000 / 4905
    // = 10091 from its scaled closes, stock 2 gives 10236 and stock 3 gives 10169, so stock 3
    // beats one of three.
    Row r = run(fx, compute_relative_strength, 5);
    EXPECT_EQ(fx.engine.weekly_close_cache[1 * 104 + 0], 4500);
    EXPECT_EQ(fx.engine.weekly_close_cache[2 * 104 + 0], 2000);
    // Stock 3 beats stock 1 (the 450.00 one) only.
    EXPECT_EQ(r[54], 10000 / 3);
}

TEST_F(BreadthTest, PeriodReachesBackToDayFourAtMost) {
    EngineFixture fx(2);
    // Stock 1 doubles on day index 9 and stays; stock 2 is flat at 10.00.
    fx.fill(1, [](int d) { return d < 9 ? 1000 : 2000; });
    fx.fill(2, [](int) { return 1000; });
    fx.select(2);
    Row r = run(fx, compute_relative_strength, 10);  // P = 10: day 14 against day 4
    EXPECT_EQ(r[14], 0);                             // 2 compared, stock 1 doubled: nothing beaten
    EXPECT_EQ(r[24], 0);                             // day 24 against 14: both flat, nothing beaten
    fx.select(1);
    r = run(fx, compute_relative_strength, 12);  // P = 10 too
    // The base is held at day 4, so stock 1 shows 20000 against 10000 for stock 2. It beats one of
    // the two compared, itself included: 1 x 10000 / 2.
    EXPECT_EQ(r[9], 5000);                       // day 9 against day 4 (9 - 10 < 4): beats stock 2
    EXPECT_EQ(r[14], 5000);
    // Day 19 is compared with day 9, when stock 1 already stood at 20.00, so both are flat.
    EXPECT_EQ(r[19], 0);
}

TEST_F(BreadthTest, RanksAgainstTheFirst259StocksAndBuildsTheCacheOnce) {
    EngineFixture fx(500);
    // The setting allows 400 stocks, but the ranking stops at 259. Stock 300 is therefore ranked
    // without being among those it is compared with.
    fx.store.settings.market_stocks = 400;
    // Stock s gains 0.0k a day with k = s mod 7; stock 300 has k = 6.
    for (int s = 1; s <= 500; ++s) fx.fill(s, [&](int d) { return 1000 + d * (s % 7); });
    fx.select(300);
    Row first = run(fx, compute_relative_strength, 20);
    EXPECT_EQ(fx.engine.weekly_cache_built, 1);
    EXPECT_EQ(fx.store.cache.work_stock, 300);
    // It beats the 259 - 37 stocks of 1..259 with k below 6.
    for (int d = 24; d < 520; d += 5) ASSERT_EQ(first[d], 222 * 10000 / 259) << d;

    // Market data changed afterwards is not seen; the stock's own closes are.
    for (int s = 1; s <= 259; ++s) fx.fill(s, [](int d) { return 5000 - d; });
    fx.select(300);
    expect_rows_equal(first, run(fx, compute_relative_strength, 20), "cache kept");
    // Its own change is now 10000 every week, equal to that of the cached stocks with k = 0, and a
    // tie does not count as beaten.
    fx.fill(300, [](int) { return 1000; });
    fx.select(300);
    Row flat = run(fx, compute_relative_strength, 20);
    for (int d = 24; d < 520; d += 5) ASSERT_EQ(flat[d], 0) << d;  // even the flat ones are not beaten
}

TEST_F(BreadthTest, RelativeStrengthMatchesTheStepByStepRules) {
    std::mt19937 rng(54);
    for (int trial = 0; trial < 4; ++trial) {
        int stocks = 30 + int(rng() % 40);
        EngineFixture fx(stocks), ref(stocks);
        for (EngineFixture* f : {&fx, &ref}) f->store.calendar.latest_slot = int16_t(trial * 97);
        // Copied before the first market is built, so that both fixtures get the same prices and
        // volumes.
        std::mt19937 copy = rng;
        random_market(fx, rng, stocks);
        random_market(ref, copy, stocks);
        int stock = int(rng() % stocks) + 1;
        fx.select(stock);
        ref.select(stock);
        // -3, 0 and 7 all mean one week, 52 is cut to 50, and 600 reaches past the first day, so
        // each week is compared with day 4. Both engines build their weekly closes on the first
        // value and reuse them for the rest.
        for (int16_t p3 : {-3, 0, 7, 10, 52, 600}) {
            Row want = reference_relative_strength(ref.store, ref.engine, p3);
            expect_rows_equal(want, run(fx, compute_relative_strength, p3), "relative strength");
        }
    }
}

}  // namespace
}  // namespace zqt
