// Cost of one column of the walk-back functions over a full ring, at the
// longest periods a column editor offers.
#include <benchmark/benchmark.h>

#include "column_bench.h"
#include "engine/column_arithmetic.h"
#include "engine/volume_accumulators.h"

namespace {

using namespace zqt::bench;

// Times single column functions over one shared ring of data, which full_ring supplies to each
// case. Each benchmark picks a function at compile time and describes its column by a code and
// period fields; run then hands both, with the ring, to run_column, which does the measuring.
// Fields a case does not name keep their defaults.
FunctionFixture& ring() { return full_ring<1, true>(); }

template <auto Fn>
void run(benchmark::State& state, const zqt::ColumnDef& c) {
    run_column<Fn>(state, ring(), c);
}

void BM_ColumnSummation519(benchmark::State& s) {
    run<zqt::compute_column_summation>(s, column(50, {.p7 = 519}));
}
void BM_StandardDeviation20(benchmark::State& s) {
    run<zqt::compute_standard_deviation>(s, column(30, {.p3 = 20, .p6 = 1}));
}
// Differs from the 20-day case only in p3, so comparing the two timings shows what a 13 times
// longer period costs.
void BM_StandardDeviation260(benchmark::State& s) {
    run<zqt::compute_standard_deviation>(s, column(30, {.p3 = 260, .p6 = 1}));
}
void BM_Oscillator20_260(benchmark::State& s) {
    run<zqt::compute_oscillator>(s, column(53, {.p3 = 20, .p6 = 1, .p7 = 260}));
}
void BM_VolumeAccumulatorOsc260(benchmark::State& s) {
    run<zqt::compute_volume_accumulator_oscillator>(s, column(110, {.p3 = 260}));
}
void BM_EaseOfMovement260(benchmark::State& s) {
    run<zqt::compute_ease_of_movement>(s, column(120, {.p3 = 260}));
}
void BM_Wvad260x260(benchmark::State& s) { run<zqt::compute_wvad>(s, column(121, {.p3 = 260, .p6 = 260})); }
// The empty braces set no period at all, unlike the cases above.
void BM_OnBalanceVolume(benchmark::State& s) { run<zqt::compute_on_balance_volume>(s, column(100, {})); }

BENCHMARK(BM_ColumnSummation519);
BENCHMARK(BM_StandardDeviation20);
BENCHMARK(BM_StandardDeviation260);
BENCHMARK(BM_Oscillator20_260);
BENCHMARK(BM_VolumeAccumulatorOsc260);
BENCHMARK(BM_EaseOfMovement260);
BENCHMARK(BM_Wvad260x260);
BENCHMARK(BM_OnBalanceVolume);

}  // namespace

BENCHMARK_MAIN();
