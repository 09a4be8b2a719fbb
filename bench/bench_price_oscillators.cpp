// Cost of one price oscillator column over a full ring with gaps, at a short
// and at the longest period: the walks run on sliding windows, so the period
// does not change the cost.
#include <benchmark/benchmark.h>

#include "column_bench.h"
#include "engine/price_oscillators.h"

namespace {

using namespace zqt::bench;

FunctionFixture& ring() { return full_ring<140, false>(); }

template <auto Fn>
void run(benchmark::State& state, const zqt::ColumnDef& c) {
    run_column<Fn>(state, ring(), c);
}

int period(const benchmark::State& s) { return int(s.range(0)); }

void BM_WilderRsi(benchmark::State& s) { run<zqt::compute_wilder_rsi>(s, column(140, {.p3 = period(s)})); }
void BM_CommodityChannelIndex(benchmark::State& s) {
    run<zqt::compute_commodity_channel_index>(s, column(150, {.p3 = period(s), .p6 = period(s)}));
}
void BM_DirectionalMovement(benchmark::State& s) {
    run<zqt::compute_directional_movement>(s, column(151, {.p3 = period(s), .p6 = period(s)}));
}
void BM_LaneStochastic(benchmark::State& s) {
    run<zqt::compute_lane_stochastic>(s, column(161, {.p3 = period(s)}));
}

// The second and third directional columns of a table reuse the series.
void BM_DirectionalReused(benchmark::State& s) {
    FunctionFixture& f = ring();
    const zqt::ColumnDef c = column(152, {.p3 = 14, .p6 = 14});
    f.engine.dm_reuse_key = 0;
    zqt::compute_directional_movement(f.store, f.engine, c, 1);
    for (auto _ : s) {
        zqt::compute_positive_directional(f.store, f.engine, c, 2);
        benchmark::DoNotOptimize(f.row(2)[519]);
    }
}

}  // namespace

BENCHMARK(BM_WilderRsi)->Arg(14)->Arg(260);
BENCHMARK(BM_CommodityChannelIndex)->Arg(14)->Arg(260);
BENCHMARK(BM_DirectionalMovement)->Arg(14)->Arg(260);
BENCHMARK(BM_LaneStochastic)->Arg(14)->Arg(260);
BENCHMARK(BM_DirectionalReused);

BENCHMARK_MAIN();
