// Market breadth and relative strength over a 520-stock market of native
// stock files, with a cache of 52 records (ten windows to load) and of 520
// (one window), next to the cost of reading the market's files once.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/market_breadth.h"
#include "engine/market_on_disk.h"
#include "store/file_service.h"
#include "store/quotes_version.h"
#include "store/stock_cache.h"

namespace {

using zqt::test::MarketOnDisk;

constexpr int kMarket = 520;
constexpr int16_t kShownStock = 100;

// One market per cache size, built once (writing 520 files is not measured).
MarketOnDisk& market(int cache_size) {
    static std::unique_ptr<MarketOnDisk> held;
    static int held_size = 0;
    if (!held || held_size != cache_size) {
        held.reset();
        held = std::make_unique<MarketOnDisk>(kMarket, cache_size, 1994);
        held_size = cache_size;
    }
    return *held;
}

void BM_ReadMarketFilesOnce(benchmark::State& state) {
    MarketOnDisk& m = market(int(state.range(0)));
    zqt::Store& store = m.store;
    for (auto _ : state) {
        for (int first = 1; first <= kMarket; first += store.cache.cache_size) {
            store.cache.cache_first_stock = int16_t(first);
            zqt::file_service(store, zqt::FileService::kLoadWindow);
        }
        benchmark::DoNotOptimize(store.cache.slot_record(0).volume_cents[0]);
    }
    zqt::select_stock(store, kShownStock);
}

// The counts kept from the column before: the market is not read.
void BM_AdvancesColumn(benchmark::State& state) {
    MarketOnDisk& m = market(int(state.range(0)));
    zqt::select_stock(m.store, kShownStock);
    for (auto _ : state) {
        zqt::compute_advances(m.store, m.engine, zqt::ColumnDef{}, 0);
        benchmark::DoNotOptimize(m.engine.row(0)[519]);
    }
}

// The market counted again for every column, as after every change of its data.
void BM_AdvancesColumnRecounted(benchmark::State& state) {
    MarketOnDisk& m = market(int(state.range(0)));
    zqt::select_stock(m.store, kShownStock);
    for (auto _ : state) {
        zqt::note_quotes_changed(m.store.cache);
        zqt::compute_advances(m.store, m.engine, zqt::ColumnDef{}, 0);
        benchmark::DoNotOptimize(m.engine.row(0)[519]);
    }
}

// ADVANCES, DECLINES, ADVANCING VOLUME, DECLINING VOLUME, ARMS INDEX and a
// RELATIVE STRENGTH column whose weekly close cache is built afresh, over a
// market whose data changed since the last chart.
void BM_FiveBreadthColumnsAndRelativeStrength(benchmark::State& state) {
    MarketOnDisk& m = market(int(state.range(0)));
    zqt::select_stock(m.store, kShownStock);
    zqt::ColumnDef strength{};
    strength.p3 = 20;
    for (auto _ : state) {
        zqt::note_quotes_changed(m.store.cache);
        zqt::compute_advances(m.store, m.engine, zqt::ColumnDef{}, 0);
        zqt::compute_declines(m.store, m.engine, zqt::ColumnDef{}, 1);
        zqt::compute_advancing_volume(m.store, m.engine, zqt::ColumnDef{}, 2);
        zqt::compute_declining_volume(m.store, m.engine, zqt::ColumnDef{}, 3);
        zqt::compute_arms_index(m.store, m.engine, zqt::ColumnDef{}, 4);
        m.engine.weekly_cache_built = 0;
        zqt::compute_relative_strength(m.store, m.engine, strength, 5);
        benchmark::DoNotOptimize(m.engine.row(5)[519]);
    }
}

// RELATIVE STRENGTH once its weekly close cache exists: no stock is selected.
void BM_RelativeStrengthCached(benchmark::State& state) {
    MarketOnDisk& m = market(int(state.range(0)));
    zqt::select_stock(m.store, kShownStock);
    zqt::ColumnDef strength{};
    strength.p3 = 20;
    zqt::compute_relative_strength(m.store, m.engine, strength, 5);
    for (auto _ : state) {
        zqt::compute_relative_strength(m.store, m.engine, strength, 5);
        benchmark::DoNotOptimize(m.engine.row(5)[519]);
    }
}

// For scale: one breadth column done by selecting every stock for every day.
void BM_AdvancesDayByDay(benchmark::State& state) {
    MarketOnDisk& m = market(int(state.range(0)));
    zqt::Store& store = m.store;
    zqt::select_stock(store, kShownStock);
    for (auto _ : state) {
        int32_t total = 0;
        for (int d = 1; d < 520; ++d) {
            for (int s = 1; s <= kMarket; ++s) {
                zqt::select_stock(store, int16_t(s));
                const zqt::StockRecord& r = *store.cache.current_record;
                int today = zqt::day_slot(store.calendar, d), before = zqt::day_slot(store.calendar, d - 1);
                total += r.close_cents(before) < r.close_cents(today);
            }
        }
        zqt::select_stock(store, kShownStock);
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

BENCHMARK(BM_ReadMarketFilesOnce)->Arg(52)->Arg(520)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvancesColumn)->Arg(52)->Arg(520)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvancesColumnRecounted)->Arg(52)->Arg(520)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiveBreadthColumnsAndRelativeStrength)->Arg(52)->Arg(520)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelativeStrengthCached)->Arg(52)->Arg(520)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdvancesDayByDay)->Arg(52)->Arg(520)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
