// Cost of one price oscillator column over a full ring with gaps, at a short
// and at the longest period: the walks run on sliding windows, so the period
// does not change the cost.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/function_fixture.h"
#include "engine/price_oscillators.h"

namespace {

using zqt::ColumnDef;
using zqt::test::FunctionFixture;

FunctionFixture& full_ring() {
    static FunctionFixture f = [] {
        FunctionFixture fx(211);
        std::mt19937 rng(140);
        std::uniform_int_distribution<int32_t> close(500, 90000), volume(1000, 5000000);
        for (int d = 0; d < zqt::kRingDays; ++d) fx.set_day(d, d % 37 == 5 ? 0 : close(rng), volume(rng));
        return fx;
    }();
    return f;
}

ColumnDef def(int code, int p3, int p6) {
    ColumnDef c = zqt::test::column_def(int16_t(code));
    c.p3 = int16_t(p3);
    c.p6 = int16_t(p6);
    return c;
}

template <auto Fn>
void run(benchmark::State& state, ColumnDef c) {
    FunctionFixture& f = full_ring();
    for (auto _ : state) {
        f.engine.dm_reuse_key = 0;   // every directional column builds its series
        Fn(f.store, f.engine, c, 1);
        benchmark::DoNotOptimize(f.row(1)[519]);
    }
}

void BM_WilderRsi(benchmark::State& s) { run<zqt::compute_wilder_rsi>(s, def(140, int(s.range(0)), 0)); }
void BM_CommodityChannelIndex(benchmark::State& s) {
    run<zqt::compute_commodity_channel_index>(s, def(150, int(s.range(0)), int(s.range(0))));
}
void BM_DirectionalMovement(benchmark::State& s) {
    run<zqt::compute_directional_movement>(s, def(151, int(s.range(0)), int(s.range(0))));
}
void BM_LaneStochastic(benchmark::State& s) { run<zqt::compute_lane_stochastic>(s, def(161, int(s.range(0)), 0)); }

// The second and third directional columns of a table reuse the series.
void BM_DirectionalReused(benchmark::State& s) {
    FunctionFixture& f = full_ring();
    ColumnDef c = def(152, 14, 14);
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
