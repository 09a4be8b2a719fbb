#pragma once
// Shared by the column function benchmarks: a full ring of 211 days with a
// missing quote every 37 days, a column definition by its parameters, and the
// timed loop over one column.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "engine/function_fixture.h"

namespace zqt::bench {

using test::FunctionFixture;

inline void fill_ring_with_gaps(FunctionFixture& f, std::mt19937& rng) {
    std::uniform_int_distribution<int32_t> close(500, 90000), volume(1000, 5000000);
    for (int d = 0; d < kRingDays; ++d) f.set_day(d, d % 37 == 5 ? 0 : close(rng), volume(rng));
}

// The ring the benchmarks of one binary share, made on first use; with the
// flag, column 0 holds a random series with gaps as well.
template <uint32_t Seed, bool SeriesInRow0>
FunctionFixture& full_ring() {
    static FunctionFixture f(211);
    static const bool filled = [] {
        std::mt19937 rng(Seed);
        fill_ring_with_gaps(f, rng);
        if (SeriesInRow0) f.set_row(0, test::random_series(rng, 500, 90000));
        return true;
    }();
    (void)filled;
    return f;
}

struct ColumnParams {
    int p3 = 0;
    int p5 = 0;
    int p6 = 0;
    int p7 = 0;
};

inline ColumnDef column(int code, ColumnParams p) {
    ColumnDef c = test::column_def(int16_t(code));
    c.p3 = int16_t(p.p3);
    c.p5 = int16_t(p.p5);
    c.p6 = int16_t(p.p6);
    c.p7 = int16_t(p.p7);
    return c;
}

// Column 1 computed again and again; a directional column builds its series
// every time rather than reuse the one of the run before.
template <auto Fn>
void run_column(benchmark::State& state, FunctionFixture& f, const ColumnDef& c) {
    for (auto _ : state) {
        f.engine.dm_reuse_key = 0;
        Fn(f.store, f.engine, c, 1);
        benchmark::DoNotOptimize(f.row(1)[519]);
    }
}

}  // namespace zqt::bench
