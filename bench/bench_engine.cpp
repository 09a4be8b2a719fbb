// Cost of whole table passes: one stock (a mixed table, and one of the plain
// stock series only), every stock of a 520-stock list (each newly selected,
// and each also seen by the engine for the first time), and breadth with
// relative strength over the market with a small and a full cache window;
// and plain streaming passes over the same data as baselines.
// "per_entry" is the time per computed entry (column x day, or column x day x
// stock).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/test_support.h"
#include "engine/column_statistics.h"
#include "engine/compute_table.h"
#include "engine/function_table.h"
#include "engine/moving_averages.h"
#include "engine/engine_fixture.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "market_table.h"

namespace {

using zqt::ColumnDef;
using zqt::kRingDays;
using zqt::bench::by_day_table;
using zqt::bench::fill_market;
using zqt::bench::put;
using zqt::test::EngineFixture;

using zqt::bench::kColumns;
using zqt::bench::kStocks;
using zqt::bench::market;

void set_entries(benchmark::State& state, double entries_per_iteration) {
    state.counters["per_entry"] =
        benchmark::Counter(entries_per_iteration,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TableOneStock(benchmark::State& state) {
    EngineFixture& fx = market();
    fx.select(17);
    for (auto _ : state) {
        zqt::compute_table(fx.store, fx.engine);
        benchmark::DoNotOptimize(fx.row(kColumns - 1)[519]);
    }
    set_entries(state, double(kColumns) * kRingDays);
}

// Each column of table (a) alone, with its smoothing and statistics, over the
// rows the full pass leaves behind: where the time of the pass goes.
// Column c of table (a) as the driver computes it: the function, its
// smoothing and its statistics, without the reuse of directional series.
void compute_column(EngineFixture& fx, int c) {
    const ColumnDef& col = fx.store.tables.columns[std::size_t(c)];
    const zqt::FunctionInfo& f = zqt::function_info(col.p0);
    fx.engine.dm_reuse_key = 0;
    f.compute(fx.store, fx.engine, col, c);
    const int time = col.average_time() / f.smoothing_divisor;
    if (f.smoothed && time >= 2) zqt::apply_moving_average(fx.engine.row(c), col.average_type(), time);
    zqt::take_statistics(fx.engine, c, kRingDays, false, col.p0 == 26);
}

void BM_TableOneStockColumn(benchmark::State& state) {
    EngineFixture& fx = market();
    fx.select(17);
    zqt::compute_table(fx.store, fx.engine);
    const int c = int(state.range(0));
    for (auto _ : state) {
        compute_column(fx, c);
        benchmark::DoNotOptimize(fx.row(c)[519]);
    }
    state.SetLabel("code " + std::to_string(fx.store.tables.columns[std::size_t(c)].p0));
    set_entries(state, kRingDays);
}

// The driver alone with the plain stock series: prices, volumes and targets
// with windows and all three moving averages.
void BM_TableOneStockSeriesOnly(benchmark::State& state) {
    static std::unique_ptr<EngineFixture> fx = [] {
        auto f = std::make_unique<EngineFixture>(kStocks, kColumns, 2);
        fill_market(*f, kStocks);
        const int codes[] = {20, 21, 26, 24};
        const int averages[] = {0, 50, 300 + 260, 600 + 20, 10, 300 + 10, 600 + 100};
        for (int c = 0; c < kColumns; ++c) {
            bool windowed = c % 3 == 2;
            put(*f, c, codes[c % 4], averages[c % 7], 0, c % 3, windowed ? 251 : 260, 260);
        }
        f->select(17);
        return f;
    }();
    for (auto _ : state) {
        zqt::compute_table(fx->store, fx->engine);
        benchmark::DoNotOptimize(fx->row(kColumns - 1)[519]);
    }
    set_entries(state, double(kColumns) * kRingDays);
}

// The engine keeps what it derives from each stock while the stock's record
// stays the same. Nudging one volume and one earnings word of a stock before
// it is selected makes the engine see it for the first time again, as a
// single pass over a market (a report) sees every stock: unpacked, walked
// and its earnings reduced afresh.
void renew_stock(EngineFixture& fx, int stock, bool up) {
    zqt::StockRecord& r = fx.record(stock);
    r.volume_cents[0] += up ? 100 : -100;
    r.info[0] = int16_t(r.info[0] + (up ? 1 : -1));
}

// Every stock newly selected and computed; at first sight also renewed.
template <class Compute>
void every_stock(benchmark::State& state, EngineFixture& fx, bool first_sight, Compute compute) {
    bool up = true;
    for (auto _ : state) {
        for (int s = 1; s <= kStocks; ++s) {
            if (first_sight) renew_stock(fx, s, up);
            fx.select(s);
            compute();
        }
        up = !up;
    }
    if (first_sight && !up)
        for (int s = 1; s <= kStocks; ++s) renew_stock(fx, s, false);
}

void table_every_stock(benchmark::State& state, bool first_sight) {
    EngineFixture& fx = market();
    every_stock(state, fx, first_sight, [&] {
        zqt::compute_table(fx.store, fx.engine);
        benchmark::DoNotOptimize(fx.row(kColumns - 1)[519]);
    });
    set_entries(state, double(kColumns) * kRingDays * kStocks);
}

// Each column of table (a) alone over every stock, each newly selected (the
// rows the full pass left behind as the other columns): the cold cost of
// each column family.
void column_every_stock(benchmark::State& state, bool first_sight) {
    EngineFixture& fx = market();
    const int c = int(state.range(0));
    fx.select(1);
    zqt::compute_table(fx.store, fx.engine);
    every_stock(state, fx, first_sight, [&] {
        compute_column(fx, c);
        benchmark::DoNotOptimize(fx.row(c)[519]);
    });
    state.SetLabel("code " + std::to_string(fx.store.tables.columns[std::size_t(c)].p0));
    set_entries(state, double(kRingDays) * kStocks);
}

void BM_TableEveryStock(benchmark::State& state) { table_every_stock(state, false); }
void BM_TableEveryStockColumn(benchmark::State& state) { column_every_stock(state, false); }
void BM_TableEveryStockFirstSight(benchmark::State& state) { table_every_stock(state, true); }
void BM_TableEveryStockColumnFirstSight(benchmark::State& state) { column_every_stock(state, true); }

// One streaming pass per column over the stock's closes: the floor that any
// by-day column pays to visit its 520 entries.
void BM_BaselineStream(benchmark::State& state) {
    EngineFixture& fx = market();
    fx.select(17);
    const zqt::StockRecord& r = *fx.store.cache.current_record;
    for (auto _ : state) {
        for (int c = 0; c < kColumns; ++c) {
            int32_t* row = fx.row(c);
            for (int d = 0; d < kRingDays; ++d) {
                int32_t v = r.close_cents(zqt::day_slot(fx.store.calendar, d));
                row[d] = v == 0 ? zqt::NO_VALUE : v;
            }
            benchmark::ClobberMemory();
        }
    }
    set_entries(state, double(kColumns) * kRingDays);
}

// ---- Breadth and relative strength over the market ----

struct BreadthMarket {
    std::unique_ptr<zqt::test::ScratchDir> dir;
    std::unique_ptr<EngineFixture> fx;
};

// With a window of 52 records the other windows come from the stock files.
BreadthMarket make_breadth_market(int cache_size) {
    BreadthMarket m;
    m.fx = std::make_unique<EngineFixture>(kStocks, 10, 2);
    EngineFixture& fx = *m.fx;
    fill_market(fx, kStocks);
    if (cache_size != 520) {
        m.dir = std::make_unique<zqt::test::ScratchDir>();
        fx.move_to_files(m.dir->path(), cache_size);
    }
    put(fx, 0, 80, 0);
    put(fx, 1, 81, 0);
    put(fx, 2, 82, 10);
    put(fx, 3, 83, 10);
    put(fx, 4, 85, 0);
    put(fx, 5, 54, 50, 10);  // relative strength, moving average time 50 / 5
    fx.select(1);
    return m;
}

void BM_BreadthAndRelativeStrength(benchmark::State& state) {
    BreadthMarket m = make_breadth_market(int(state.range(0)));
    EngineFixture& fx = *m.fx;
    for (auto _ : state) {
        zqt::compute_table(fx.store, fx.engine);
        benchmark::DoNotOptimize(fx.row(5)[519]);
    }
    // Per computed entry of a row; each reads every stock of the market.
    set_entries(state, 6.0 * kRingDays);
    state.counters["cache_first_stock"] = fx.store.cache.cache_first_stock;
}

// Streaming pass over every stock's two slots per day, as breadth reads them.
void BM_BaselineMarketStream(benchmark::State& state) {
    EngineFixture& fx = market();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int s = 1; s <= kStocks; ++s) {
            const zqt::StockRecord& r = fx.record(s);
            for (int slot = 0; slot < kRingDays; ++slot) sum += r.close_cents(slot);
        }
        benchmark::DoNotOptimize(sum);
    }
    set_entries(state, double(kRingDays) * kStocks);
}

BENCHMARK(BM_TableOneStock);
BENCHMARK(BM_TableOneStockColumn)->DenseRange(0, kColumns - 1);
BENCHMARK(BM_TableOneStockSeriesOnly);
BENCHMARK(BM_BaselineStream);
BENCHMARK(BM_TableEveryStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableEveryStockColumn)->DenseRange(0, kColumns - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableEveryStockFirstSight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableEveryStockColumnFirstSight)->DenseRange(0, kColumns - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BreadthAndRelativeStrength)->Arg(520)->Arg(52)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineMarketStream)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
