// Cost of one column of the walk-back functions over a full ring, at the
// longest periods a column editor offers.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/column_arithmetic.h"
#include "engine/volume_accumulators.h"
#include "engine/function_fixture.h"

namespace {

using zqt::ColumnDef;
using zqt::test::FunctionFixture;

FunctionFixture& full_ring() {
    static FunctionFixture f = [] {
        FunctionFixture fx(211);
        std::mt19937 rng(1);
        std::uniform_int_distribution<int32_t> close(500, 90000), volume(1000, 5000000);
        for (int d = 0; d < zqt::kRingDays; ++d) fx.set_day(d, d % 37 == 5 ? 0 : close(rng), volume(rng));
        fx.set_row(0, zqt::test::random_series(rng, 500, 90000));
        return fx;
    }();
    return f;
}

ColumnDef def(int code, int p3, int p5, int p6, int p7) {
    ColumnDef c = zqt::test::column_def(int16_t(code));
    c.p3 = int16_t(p3);
    c.p5 = int16_t(p5);
    c.p6 = int16_t(p6);
    c.p7 = int16_t(p7);
    return c;
}

template <auto Fn>
void run(benchmark::State& state, ColumnDef c) {
    FunctionFixture& f = full_ring();
    for (auto _ : state) {
        Fn(f.store, f.engine, c, 1);
        benchmark::DoNotOptimize(f.row(1)[519]);
    }
}

void BM_ColumnSummation519(benchmark::State& s) { run<zqt::compute_column_summation>(s, def(50, 0, 0, 0, 519)); }
void BM_StandardDeviation260(benchmark::State& s) { run<zqt::compute_standard_deviation>(s, def(30, 260, 0, 1, 0)); }
void BM_Oscillator20_260(benchmark::State& s) { run<zqt::compute_oscillator>(s, def(53, 20, 0, 1, 260)); }
void BM_VolumeAccumulatorOsc260(benchmark::State& s) {
    run<zqt::compute_volume_accumulator_oscillator>(s, def(110, 260, 0, 0, 0));
}
void BM_EaseOfMovement260(benchmark::State& s) { run<zqt::compute_ease_of_movement>(s, def(120, 260, 0, 0, 0)); }
void BM_Wvad260x260(benchmark::State& s) { run<zqt::compute_wvad>(s, def(121, 260, 0, 260, 0)); }
void BM_OnBalanceVolume(benchmark::State& s) { run<zqt::compute_on_balance_volume>(s, def(100, 0, 0, 0, 0)); }

BENCHMARK(BM_ColumnSummation519);
BENCHMARK(BM_StandardDeviation260);
BENCHMARK(BM_Oscillator20_260);
BENCHMARK(BM_VolumeAccumulatorOsc260);
BENCHMARK(BM_EaseOfMovement260);
BENCHMARK(BM_Wvad260x260);
BENCHMARK(BM_OnBalanceVolume);

}  // namespace

BENCHMARK_MAIN();
