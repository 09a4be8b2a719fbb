#include "engine/volume_accumulators.h"

#include <algorithm>
#include <cstdint>

#include "engine/column_refs.h"
#include "engine/day_access.h"
#include "engine/priced_days.h"
#include "engine/reciprocal_quotient.h"
#include "engine/vector_builds.h"

namespace zqt {

namespace {

constexpr int kDays = kRingDays;

enum class Accumulator { kOnBalance, kPriceVolumeTrend, kNegativeVolume, kPositiveVolume };

// Running totals over day-to-day moves. Yesterday is the day index before;
// when it has no price the one before that stands in, but never a day before
// the oldest slot (that would be the newest slot of the ring).
template <Accumulator kind>
void accumulate_moves(Store& store, EngineState& engine, int column) {
    const DayQuotes& quotes = day_quotes(store, engine);
    const int32_t* price = quotes.close;
    const int32_t* volume = quotes.volume;

    int32_t* out = engine.row(column);
    out[0] = NO_VALUE;
    int64_t total = 0;
    for (int d = 1; d < kDays; ++d) {
        int y = d - 1;
        if (price[y] <= 0) y = d - 2;
        if (y < 0 || price[y] <= 0 || price[d] <= 0) {
            out[d] = NO_VALUE;
            continue;
        }
        const int64_t p = price[y], c = price[d], v = volume[d], w = volume[y];
        if constexpr (kind == Accumulator::kOnBalance) {
            total += c > p ? v : (c < p ? -v : 0);
        } else if constexpr (kind == Accumulator::kPriceVolumeTrend) {
            total += (c - p) * v * 100 / p;
        } else if constexpr (kind == Accumulator::kNegativeVolume) {
            if (v < w) total += (c - p) * 10000 / p;
        } else {
            if (v > w) total += (c - p) * 10000 / p;
        }
        out[d] = fit_value(total);
    }
}

// What the walk back over the last N priced days keeps, for every priced day
// at once (position k of the priced days): the close range, and the total of
// the volumes or of the stored volume words over the days taken.
enum class Weights { kVolumes, kVolumeWords };

struct VolumeWalk {
    const PricedWalk walk;
    const PricedDays& days;
    const int period;
    const int32_t* high;
    const int32_t* low;
    const int64_t* weights_before;  // running totals over positions 0..k-1

    VolumeWalk(const Store& store, EngineState& engine, int n, Weights weights)
        : walk(priced_walk(store, engine, n)), days(walk.days), period(n), high(walk.high), low(walk.low) {
        const PricedTotals totals = priced_totals(store, engine);
        weights_before = weights == Weights::kVolumes ? totals.volume_before : totals.words_before;
    }
    // The walks from positions below this one ran out of days; the others
    // stopped because they had taken N days.
    int first_complete() const { return period > 0 ? std::min(days.count, period - 1) : days.count; }
    // The totals over the days taken from every position. Volumes lie within
    // 2^25 and words within 2^31 in magnitude: totals of 520 stay below 2^41.
    void all_weights(int64_t* taken) const {
        const int complete = first_complete();
        for (int k = 0; k < complete; ++k) taken[k] = weights_before[k + 1];
        for (int k = complete; k < days.count; ++k)
            taken[k] = weights_before[k + 1] - weights_before[k + 1 - period];
    }
};

}  // namespace

void compute_on_balance_volume(Store& store, EngineState& engine, const ColumnDef&, int column) {
    accumulate_moves<Accumulator::kOnBalance>(store, engine, column);
}

void compute_price_volume_trend(Store& store, EngineState& engine, const ColumnDef&, int column) {
    accumulate_moves<Accumulator::kPriceVolumeTrend>(store, engine, column);
}

void compute_negative_volume_indicator(Store& store, EngineState& engine, const ColumnDef&, int column) {
    accumulate_moves<Accumulator::kNegativeVolume>(store, engine, column);
}

void compute_positive_volume_indicator(Store& store, EngineState& engine, const ColumnDef&, int column) {
    accumulate_moves<Accumulator::kPositiveVolume>(store, engine, column);
}

// Close against the midpoint of the close range, weighted by volume, added up
// from the oldest day.
namespace {

void volume_accumulator_oscillator(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const VolumeWalk walk(store, engine, col.p3, Weights::kVolumes);
    const int count = walk.days.count;
    int64_t volume[kDays];
    walk.all_weights(volume);
    int32_t raw[kDays];
    for (int k = 0; k < count; ++k) {
        const int32_t mid = (walk.high[k] + walk.low[k]) / 2;  // both positive, below 2^22
        // A product beyond 2^51 gives a quotient beyond 32 bits: no value either way.
        const double weighted = double(walk.days.price[k] - mid) * exact_double(volume[k]);
        raw[k] = fitted_reciprocal_quotient(weighted, 0.01);
    }
    int32_t* out = engine.row(column);
    std::fill(out, out + kDays, NO_VALUE);
    int64_t total = 0;
    for (int k = 0; k < count; ++k) {
        if (raw[k] == NO_VALUE) continue;
        total += raw[k];
        out[walk.days.day[k]] = fit_value(total);
    }
}

}  // namespace

// Window 1 is the last N priced days, window 2 the N priced days before them.
// When window 1 runs out of days, window 2 has none.
namespace {

void ease_of_movement(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const VolumeWalk walk(store, engine, col.p3, Weights::kVolumeWords);
    int32_t* out = engine.row(column);
    std::fill(out, out + kDays, NO_VALUE);
    if (walk.period <= 0) return;
    const int count = walk.days.count;
    const int32_t* high = walk.high;
    const int32_t* low = walk.low;
    int64_t words[kDays];
    walk.all_weights(words);
    // Position k from N on: window 2 ends at position k - N.
    double product[kDays];
    int32_t result[kDays];
    for (int k = walk.period; k < count; ++k) {
        const int32_t move = (high[k] + low[k]) / 2 - (high[k - walk.period] + low[k - walk.period]) / 2;
        product[k] = double(move) * double(high[k] - low[k]) * 10000;
        // A total of 0 or less counts as 0: the reciprocal is infinite and
        // the quotient does not fit.
        const double volume = exact_double(words[k]);
        const double positive = (volume + std::abs(volume)) * 0.5;
        result[k] = fitted_reciprocal_quotient(product[k], 1.0 / positive);
    }
    for (int k = walk.period; k < count; ++k) {
        if (beyond_reciprocal(product[k]) && words[k] > 0) {
            const int64_t mid1 = (int64_t(high[k]) + low[k]) / 2;
            const int64_t mid2 = (int64_t(high[k - walk.period]) + low[k - walk.period]) / 2;
            result[k] = fit_value((mid1 - mid2) * (int64_t(high[k]) - low[k]) * 10000 / words[k]);
        }
        out[walk.days.day[k]] = result[k];
    }
}

}  // namespace

namespace {

void wvad(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int summing = col.p3;
    const int32_t oldest_slot_price = day_quotes(store, engine).close[0];
    const VolumeWalk walk(store, engine, col.p6, Weights::kVolumes);
    const int count = walk.days.count;
    const int32_t* price = walk.days.price;
    // The last slot read: the oldest day taken, or the oldest slot of the
    // ring when the walk ran out of days.
    int32_t old[kDays];
    const int complete = walk.first_complete();
    for (int k = 0; k < complete; ++k) old[k] = oldest_slot_price;
    for (int k = complete; k < count; ++k) old[k] = price[k + 1 - walk.period];
    int64_t volume[kDays];
    walk.all_weights(volume);
    double weighted[kDays];
    int32_t raw[kDays];
    for (int k = 0; k < count; ++k) {
        const int32_t range = walk.high[k] - walk.low[k];  // 0 or more: the day itself is taken
        const bool valued = range != 0;
        weighted[k] = double(price[k] - old[k]) * exact_double(volume[k]);
        const int32_t value =
            fitted_reciprocal_quotient(weighted[k], 1.0 / double(divisor_or_one(valued, range)));
        raw[k] = value_or_none(valued, value);
    }
    for (int k = 0; k < count; ++k) {
        if (beyond_reciprocal(weighted[k]) && walk.high[k] != walk.low[k])
            raw[k] =
                fit_value((int64_t(price[k]) - old[k]) * volume[k] / (int64_t(walk.high[k]) - walk.low[k]));
    }
    int32_t* out = engine.row(column);
    std::fill(out, out + kDays, NO_VALUE);
    const int16_t* day = walk.days.day;
    if (summing < 2) {
        for (int k = 0; k < count; ++k) out[day[k]] = raw[k];
        return;
    }

    // The raw values stand at the priced days, in day order: the valued ones
    // (entry 0 left out) listed with running totals of their values.
    int first = 0;
    while (first < count && raw[first] == NO_VALUE) ++first;
    const int earliest = first < count ? day[first] : kDays - 1;
    int16_t valued_day[kDays];
    int64_t running[kDays + 1];
    int valued = 0;
    int64_t sum = 0;
    running[0] = 0;
    for (int k = first; k < count; ++k) {
        const bool is_valued = (raw[k] != NO_VALUE) & (day[k] != 0);
        valued_day[valued] = day[k];
        running[valued + 1] = sum += is_valued ? raw[k] : 0;
        valued += is_valued;
    }
    const int warm = std::min(earliest + summing + walk.period, earliest + 50);
    for (int i = 0; i < valued; ++i) {
        const int d = valued_day[i];
        if (d >= warm) out[d] = fit_value(running[i + 1] - running[std::max(0, i - summing + 1)]);
    }
}

}  // namespace

void compute_volume_accumulator_oscillator(Store& store, EngineState& engine, const ColumnDef& col,
                                           int column) {
    run_build<volume_accumulator_oscillator>(widest_vector_isa(), store, engine, col, column);
}

void compute_ease_of_movement(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<ease_of_movement>(widest_vector_isa(), store, engine, col, column);
}

void compute_wvad(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<wvad>(widest_vector_isa(), store, engine, col, column);
}

constexpr TwiceBuilt kBuilds[] = {
    {compute_volume_accumulator_oscillator, run_build<volume_accumulator_oscillator>},
    {compute_ease_of_movement, run_build<ease_of_movement>},
    {compute_wvad, run_build<wvad>},
};

void compute_volume_accumulator_for(VectorIsa isa, ColumnFunction function, Store& store,
                                    EngineState& engine, const ColumnDef& col, int column) {
    run_listed_build(kBuilds, isa, function, store, engine, col, column);
}

}  // namespace zqt
