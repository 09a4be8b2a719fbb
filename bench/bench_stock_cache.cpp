// The stock cache's record copies and symbol search, the date placement of
// foreign entries, and the earnings file over a full window.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "store/calendar.h"
#include "store/calendar_anchors.h"
#include "store/earnings.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

// Times record copies, symbol search, date placement and earnings import on data held in memory.
// The benchmarks that need stocks build a 520-stock window with fill_window before their timed
// loop, and the date benchmark needs only a calendar with its anchors computed. Symbols are padded
// to seven characters here, so the table, the search key and the earnings text agree on them.
std::string symbol_for(int s) {
    std::string sym = "S" + std::to_string(s);
    sym.resize(7, ' ');
    return sym;
}

// A full window of 520 stocks, each slot a blank record of its symbol.
void fill_window(Store& store) {
    StockCache& c = store.cache;
    store.log_enabled = 0;
    // The allocations take no size argument, so the sizes must be in the cache first.
    c.cache_size = 520;
    c.stock_count = 520;
    allocate_cache(store);
    allocate_symbol_table(store);
    for (int s = 1; s <= 520; ++s) {
        // Stock s has its symbol at index s - 1, filled in before cache_init_slot, which is told
        // only the stock number.
        std::memcpy(c.symbol_table[s - 1].data(), symbol_for(s).data(), 7);
        cache_init_slot(store, int16_t(s));
    }
}

void BM_FetchAndStore(benchmark::State& state) {
    Store store;
    fill_window(store);
    int s = 1;
    for (auto _ : state) {
        cache_fetch(store, int16_t(s));
        cache_store(store, int16_t(s));
        // Walks stocks 1 to 520 and wraps: 519 gives 520, 520 gives 1.
        s = s % 520 + 1;
    }
}
BENCHMARK(BM_FetchAndStore);

void BM_FindSymbolInTheLastSlot(benchmark::State& state) {
    Store store;
    fill_window(store);
    for (auto _ : state) {
        // Eight bytes are the seven padded characters and the terminating zero.
        std::memcpy(store.cache.symbol_key, "S520   ", 8);
        benchmark::DoNotOptimize(cache_find_symbol(store));
    }
}
BENCHMARK(BM_FindSymbolInTheLastSlot);

void BM_DateToSlotOverThreeYears(benchmark::State& state) {
    Calendar cal;
    cal.current_year = 95;
    cal.current_day = 200;
    cal.latest_slot = 460;
    compute_calendar_anchors(cal);
    for (auto _ : state) {
        int placed = 0;
        for (int yy = 93; yy <= 95; ++yy)
            for (int mm = 1; mm <= 12; ++mm)
                for (int dd = 1; dd <= 31; ++dd) placed += date_to_slot(cal, yy, mm, dd).has_value();
        benchmark::DoNotOptimize(placed);
    }
    // 1116 dates per iteration, counting impossible ones such as 31 February, which are tried too.
    state.SetItemsProcessed(state.iterations() * 3 * 12 * 31);
}
BENCHMARK(BM_DateToSlotOverThreeYears);

void BM_EarningsForAFullWindow(benchmark::State& state) {
    Store store;
    fill_window(store);
    const std::string sep = std::string(60, '-') + "\n";
    const std::string years =
        "12/95   0.25   0.30   0.35   0.40   1.30\n"
        "12/94   0.20   0.21   0.22   0.23\n"
        "12/93   0.00   0.00   0.00   0.00   4.00\n"
        "12/92   0.01   0.02   0.03   0.04\n";
    std::string text;
    // Companies run from 520 down to 1, against the order of the slots.
    for (int s = 520; s >= 1; --s)
        text += sep + symbol_for(s) + std::string(35, ' ') + "COMPANY " + std::to_string(s) + "\n" + sep +
                years;
    for (auto _ : state) {
        apply_earnings_text(store, text);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_EarningsForAFullWindow);

}  // namespace
}  // namespace zqt

BENCHMARK_MAIN();
