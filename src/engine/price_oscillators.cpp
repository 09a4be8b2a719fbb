#include "engine/price_oscillators.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/day_access.h"
#include "engine/priced_days.h"
#include "engine/reciprocal_quotient.h"
#include "engine/vector_builds.h"

namespace zqt {

namespace {

// The truncated average of the last `time` values of a run for every value i
// (of the i + 1 values there are, where fewer), from the running totals
// before[i] of values 0 .. i - 1, each in 0 .. 2^51.
void window_averages(const int64_t* before, int count, int time, int32_t* average) {
    const int shorter = std::min(count, time - 1);
    for (int i = 0; i < shorter; ++i)
        average[i] = reciprocal_quotient(exact_double(before[i + 1]), 1.0 / (i + 1));
    const double by_time = 1.0 / time;
    for (int i = std::max(shorter, 0); i < count; ++i)
        average[i] = reciprocal_quotient(exact_double(before[i + 1] - before[i + 1 - time]), by_time);
}

// Share of the up-moves in the total movement of the last N close changes.
void wilder_rsi(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int period = col.p3;
    int32_t* row = engine.row(column);
    for (int d = 0; d < kRingDays; ++d) row[d] = NO_VALUE;
    if (period <= 0) return;
    const int32_t* close = day_quotes(store, engine).close;

    // Changes against the day before, or two days before across a one-day
    // gap, listed in day order (entry 0 is never one) with running totals of
    // the gains and of the movement: every day is written at the list's end
    // and kept only when it has a change. Closes lie in 1 .. 3276799, so the
    // totals of 519 changes stay within 31 bits.
    int16_t day[kRingDays];
    int32_t gains_before[kRingDays + 1], total_before[kRingDays + 1];
    int32_t gains = 0, total = 0;
    gains_before[0] = total_before[0] = 0;
    int count = 0;
    for (int d = 1; d < kRingDays; ++d) {
        const int32_t before = close[d - 1] >= 1 ? close[d - 1] : d >= 2 ? close[d - 2] : 0;
        const bool kept = (close[d] >= 1) & (before >= 1);
        const int32_t change = kept ? close[d] - before : 0;
        gains += std::max(change, 0);
        total += std::abs(change);
        day[count] = int16_t(d);
        gains_before[count + 1] = gains;
        total_before[count + 1] = total;
        count += kept;
    }
    int32_t result[kRingDays];
    for (int k = period - 1; k < count; ++k) {
        const int32_t window_total = total_before[k + 1] - total_before[k + 1 - period];
        const int32_t window_gains = gains_before[k + 1] - gains_before[k + 1 - period];
        const int32_t valued = -int32_t(window_total != 0);
        const double by_total = 1.0 / double((window_total & valued) | (1 & ~valued));
        const int32_t share = reciprocal_quotient(double(window_gains) * 10000, by_total);
        result[k] = (share & valued) | (NO_VALUE & ~valued);
    }
    for (int k = period - 1; k < count; ++k) row[day[k]] = result[k];
}

// Deviation of the typical close from its average, against the mean deviation.
void commodity_channel_index(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int period = col.p6;
    const int averaging = col.p3;
    int32_t* row = engine.row(column);
    const PricedWalk walk = priced_walk(store, engine, period);
    const PricedDays& days = walk.days;
    const int32_t* high = walk.high;
    const int32_t* low = walk.low;

    // Closes lie below 2^22 and the walk's low below 10^6: the typical values
    // stay below 2^27.
    const int count = days.count;
    int32_t typical[kRingDays];
    for (int k = 0; k < count; ++k)
        typical[k] = int32_t(uint32_t(days.price[k] + high[k] + low[k]) * 10 / 3);
    for (int d = 0; d < kRingDays; ++d) row[d] = NO_VALUE;
    if (averaging < 2) {
        for (int k = 0; k < count; ++k) row[days.day[k]] = typical[k];
        return;
    }

    // The valued entries are the priced days; entry 0 never takes part in an average.
    const int skip = (count > 0 && days.day[0] == 0) ? 1 : 0;
    const int n = count - skip;
    const int32_t* value = typical + skip;
    const int16_t* day = days.day + skip;
    int64_t before[kRingDays + 1];
    int64_t sum = 0;
    before[0] = 0;
    for (int i = 0; i < n; ++i) before[i + 1] = sum += value[i];
    int32_t deviation[kRingDays];
    window_averages(before, n, averaging, deviation);
    for (int i = 0; i < n; ++i) deviation[i] = value[i] - deviation[i];

    sum = 0;
    for (int i = 0; i < n; ++i) before[i + 1] = sum += std::abs(deviation[i]);
    int32_t mean_deviation[kRingDays];
    window_averages(before, n, averaging, mean_deviation);
    const int warm = std::min(averaging + period, 50);
    int32_t result[kRingDays];
    for (int i = 0; i < n; ++i) {
        // Mean deviations lie below 2^27, and |deviation| x 10000 / divisor
        // within 32 bits (no deviation exceeds the window's total).
        const int32_t divisor = reciprocal_quotient(double(mean_deviation[i]) * 15, 0.1);
        const int32_t valued = -int32_t((day[i] >= warm) & (divisor > 0));
        const double by_divisor = 1.0 / double((divisor & valued) | (1 & ~valued));
        const int32_t index = reciprocal_quotient(double(deviation[i] & valued) * 10000, by_divisor);
        result[i] = (index & valued) | (NO_VALUE & ~valued);
    }
    for (int i = 0; i < n; ++i) row[day[i]] = result[i];
}

enum class DirectionalResult { kDx, kPlus, kMinus };

int64_t directional_key(int period, int smoothing, int stock) {
    return (int64_t(1) << 48) | (int64_t(uint16_t(period)) << 32) | (int64_t(uint16_t(smoothing)) << 16) |
           int64_t(uint16_t(stock));
}

bool scratch_rows_unchanged(EngineState& engine) {
    if (engine.dm_series_copy.size() != std::size_t(3 * kRingDays)) return false;
    for (int r = 0; r < 3; ++r) {
        if (std::memcmp(engine.row(engine.scratch(r)), engine.dm_series_copy.data() + r * kRingDays,
                        kRingDays * sizeof(int32_t)) != 0)
            return false;
    }
    return true;
}

// The simple moving average over runs of values that stand in consecutive
// valued entries of a row (`day` gives their entries), as the row average
// would take it: the full windows of `time` values, and the shorter runs of
// the oldest values only from entry 50 on. Values lie in 0 .. 2^29, so every
// sum and quotient is exact in a double.
void smooth_runs(int32_t* range, int32_t* plus, int32_t* minus, int count, int time, const int16_t* day) {
    int32_t* const runs[3] = {range, plus, minus};
    int64_t before[3][kRingDays + 1];
    int64_t sum0 = 0, sum1 = 0, sum2 = 0;  // side by side: three independent chains
    before[0][0] = before[1][0] = before[2][0] = 0;
    for (int i = 0; i < count; ++i) {
        before[0][i + 1] = sum0 += range[i];
        before[1][i + 1] = sum1 += plus[i];
        before[2][i + 1] = sum2 += minus[i];
    }
    const int shorter = std::min(count, time - 1);
    for (int r = 0; r < 3; ++r) {
        window_averages(before[r], count, time, runs[r]);
        for (int i = 0; i < shorter; ++i) runs[r][i] = day[i] >= 50 ? runs[r][i] : NO_VALUE;
    }
}

// True range, plus movement and minus movement, all times 100, into the
// three scratch rows, smoothed with time `smoothing`.
void build_directional_series(Store& store, EngineState& engine, int period, int smoothing) {
    int32_t* range_row = engine.row(engine.scratch(0));
    int32_t* plus_row = engine.row(engine.scratch(1));
    int32_t* minus_row = engine.row(engine.scratch(2));
    for (int d = 0; d < kRingDays; ++d) range_row[d] = plus_row[d] = minus_row[d] = NO_VALUE;
    if (period <= 0) return;

    const PricedWalk walk = priced_walk(store, engine, period);
    const PricedDays& days = walk.days;
    // Window 1 is the last N priced days, window 2 the N before them, which
    // needs at least one priced day before window 1: the series has a value
    // at the priced days from position N on, value j at position N + j.
    const int count = days.count - period;
    if (count <= 0) return;
    const int32_t* high1 = walk.high + period;
    const int32_t* low1 = walk.low + period;
    const int32_t* high2 = walk.high;
    const int32_t* low2 = walk.low;
    const int32_t* first2 = days.price;
    int32_t range[kRingDays], plus[kRingDays], minus[kRingDays];
    for (int j = 0; j < count; ++j) {
        int32_t p = std::max(high1[j] - high2[j], 0);
        int32_t q = std::max(low2[j] - low1[j], 0);
        const bool up = p > q;
        p = up ? p : 0;
        q = up ? 0 : q;
        const int32_t r = std::max(std::abs(high1[j] - low1[j]),
                                   std::max(std::abs(high1[j] - first2[j]), std::abs(low1[j] - first2[j])));
        range[j] = r * 100;
        plus[j] = p * 100;
        minus[j] = q * 100;
    }
    const int16_t* day = days.day + period;
    if (smoothing >= 2) {
        smooth_runs(range, plus, minus, count, smoothing, day);
    }
    for (int j = 0; j < count; ++j) {
        range_row[day[j]] = range[j];
        plus_row[day[j]] = plus[j];
        minus_row[day[j]] = minus[j];
    }
}

// The indices from the three series. Plus and minus movement never exceed
// the true range (window 2's high and low bracket its first close), and an
// average keeps that order, so the indices lie in 0..10000; every product
// and quotient is then exact in a double, and the loop carries no branch.
template <DirectionalResult which>
void directional_indices(const int32_t* range_row, const int32_t* plus_row, const int32_t* minus_row,
                         int32_t* row) {
    for (int d = 0; d < kRingDays; ++d) {
        const int32_t tr = range_row[d], p = plus_row[d], q = minus_row[d];
        const int32_t valued = -int32_t((tr != NO_VALUE) & (p != NO_VALUE) & (q != NO_VALUE) & (tr != 0));
        const double by_range = 1.0 / double((tr & valued) | (1 & ~valued));
        const int32_t pdi = reciprocal_quotient(double(p & valued) * 10000, by_range);
        const int32_t mdi = reciprocal_quotient(double(q & valued) * 10000, by_range);
        int32_t result;
        if constexpr (which == DirectionalResult::kPlus) {
            result = pdi;
        } else if constexpr (which == DirectionalResult::kMinus) {
            result = mdi;
        } else {
            const int32_t sum = pdi + mdi;
            const int32_t spread = std::abs(pdi - mdi);
            const int32_t none = -int32_t(sum == 0);
            const int32_t dx = reciprocal_quotient(double(spread) * 10000, 1.0 / double(sum - none));
            result = (dx & ~none) | (NO_VALUE & none);
        }
        row[d] = (result & valued) | (NO_VALUE & ~valued);
    }
}

void compute_directional(Store& store, EngineState& engine, const ColumnDef& col, int column,
                         DirectionalResult which) {
    const int period = col.p6;
    const int smoothing = col.p3;
    const int64_t key = directional_key(period, smoothing, store.cache.work_stock);
    if (!(engine.dm_reuse_key == key && scratch_rows_unchanged(engine))) {
        build_directional_series(store, engine, period, smoothing);
        engine.dm_reuse_key = key;
        engine.dm_series_copy.resize(3 * kRingDays);
        for (int r = 0; r < 3; ++r)
            std::memcpy(engine.dm_series_copy.data() + r * kRingDays, engine.row(engine.scratch(r)),
                        kRingDays * sizeof(int32_t));
    }

    const int32_t* range_row = engine.row(engine.scratch(0));
    const int32_t* plus_row = engine.row(engine.scratch(1));
    const int32_t* minus_row = engine.row(engine.scratch(2));
    int32_t* row = engine.row(column);
    switch (which) {
    case DirectionalResult::kPlus:
        directional_indices<DirectionalResult::kPlus>(range_row, plus_row, minus_row, row);
        break;
    case DirectionalResult::kMinus:
        directional_indices<DirectionalResult::kMinus>(range_row, plus_row, minus_row, row);
        break;
    case DirectionalResult::kDx:
        directional_indices<DirectionalResult::kDx>(range_row, plus_row, minus_row, row);
        break;
    }
}

void directional_movement(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compute_directional(store, engine, col, column, DirectionalResult::kDx);
}

void positive_directional(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compute_directional(store, engine, col, column, DirectionalResult::kPlus);
}

void negative_directional(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compute_directional(store, engine, col, column, DirectionalResult::kMinus);
}

// Where the close stands in the range of the last N closes: 0 at the low, 10000 at the high.
void lane_stochastic(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int period = col.p3;
    int32_t* row = engine.row(column);
    for (int d = 0; d < kRingDays; ++d) row[d] = NO_VALUE;
    if (period <= 0) return;  // such a walk never stops at N days
    const PricedWalk walk = priced_walk(store, engine, period);
    const PricedDays& days = walk.days;
    const int32_t* high = walk.high;
    const int32_t* low = walk.low;
    // (close - low) x 10000 stays below 2^36.
    int32_t result[kRingDays];
    const int count = days.count;
    for (int k = period - 1; k < count; ++k) {
        const int32_t range = high[k] - low[k];
        const int32_t valued = -int32_t(range > 0);
        const double by_range = 1.0 / double((range & valued) | (1 & ~valued));
        const int32_t place = reciprocal_quotient(double(days.price[k] - low[k]) * 10000, by_range);
        result[k] = (place & valued) | (NO_VALUE & ~valued);
    }
    for (int k = period - 1; k < count; ++k) row[days.day[k]] = result[k];
}

}  // namespace

void compute_wilder_rsi(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<wilder_rsi>(widest_vector_isa(), store, engine, col, column);
}

void compute_commodity_channel_index(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<commodity_channel_index>(widest_vector_isa(), store, engine, col, column);
}

void compute_directional_movement(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<directional_movement>(widest_vector_isa(), store, engine, col, column);
}

void compute_positive_directional(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<positive_directional>(widest_vector_isa(), store, engine, col, column);
}

void compute_negative_directional(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<negative_directional>(widest_vector_isa(), store, engine, col, column);
}

void compute_lane_stochastic(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<lane_stochastic>(widest_vector_isa(), store, engine, col, column);
}

constexpr TwiceBuilt kBuilds[] = {
    {compute_wilder_rsi, run_build<wilder_rsi>},
    {compute_commodity_channel_index, run_build<commodity_channel_index>},
    {compute_directional_movement, run_build<directional_movement>},
    {compute_positive_directional, run_build<positive_directional>},
    {compute_negative_directional, run_build<negative_directional>},
    {compute_lane_stochastic, run_build<lane_stochastic>},
};

void compute_price_oscillator_for(VectorIsa isa, ColumnFunction function, Store& store, EngineState& engine,
                                  const ColumnDef& col, int column) {
    run_listed_build(kBuilds, isa, function, store, engine, col, column);
}

}  // namespace zqt
