// zqt-report's two halves for a 28-column by-day table over 520 stocks, in
// one run: computing each stock's listing, and writing its table log text.
// "per_entry" is the time per listed value (column x row).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/table_listing.h"
#include "market_table.h"

namespace {

using zqt::bench::kColumns;
using zqt::bench::kStocks;
using zqt::bench::market;
using zqt::test::EngineFixture;

void set_entries(benchmark::State& state) {
    state.counters["per_entry"] =
        benchmark::Counter(double(kColumns) * zqt::kRowEntries,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReportComputeListing(benchmark::State& state) {
    EngineFixture& fx = market();
    int stock = 1;
    for (auto _ : state) {
        fx.store.cache.current_stock = int16_t(stock);
        const zqt::ListingLayout layout = zqt::compute_listing(fx.store, fx.engine);
        benchmark::DoNotOptimize(layout.rows);
        stock = stock % kStocks + 1;
    }
    set_entries(state);
}

void BM_ReportFormatListing(benchmark::State& state) {
    EngineFixture& fx = market();
    fx.store.cache.current_stock = 17;
    const zqt::ListingLayout layout = zqt::compute_listing(fx.store, fx.engine);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = zqt::table_log_text(fx.store, fx.engine, layout);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    set_entries(state);
}

}  // namespace

BENCHMARK(BM_ReportComputeListing)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportFormatListing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
