#include "engine/volume_accumulators.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/column_refs.h"
#include "engine/day_access.h"
#include "engine/priced_days.h"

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
// at once (position k of the priced days): the close range, and the totals of
// the volumes and of the stored volume words over the days taken.
struct VolumeWalk {
    const PricedWalk walk;
    const PricedDays& days;
    const int period;
    const int32_t* high;
    const int32_t* low;
    const PricedTotals totals;

    VolumeWalk(const Store& store, EngineState& engine, int n)
        : walk(priced_walk(store, engine, n)),
          days(walk.days),
          period(n),
          high(walk.high),
          low(walk.low),
          totals(priced_totals(store, engine)) {}
    // The walk from position k stopped because it had taken N days.
    bool complete(int k) const { return period > 0 && k - period + 1 >= 0; }
    int oldest_taken(int k) const { return period > 0 ? std::max(0, k - period + 1) : 0; }
    int64_t volume(int k) const {
        return totals.volume_before[k + 1] - totals.volume_before[oldest_taken(k)];
    }
    int64_t volume_words(int k) const {
        return totals.words_before[k + 1] - totals.words_before[oldest_taken(k)];
    }
};

// Sum of the last `count` valued entries from day j downward, entry 0 left
// out, for every day at once.
struct ValuedRuns {
    std::vector<int> position = std::vector<int>(kDays, -1);
    std::vector<int64_t> running{0};

    explicit ValuedRuns(const int32_t* row) {
        for (int d = 1; d < kDays; ++d) {
            if (row[d] == NO_VALUE) continue;
            position[d] = int(running.size()) - 1;
            running.push_back(running.back() + row[d]);
        }
    }
    // NO_VALUE when nothing is taken (day 0 or an empty day).
    int32_t sum_back(int day, int count) const {
        const int k = position[day];
        if (k < 0 || count <= 0) return NO_VALUE;
        const int first = std::max(0, k - count + 1);
        return fit_value(running[k + 1] - running[first]);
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
void compute_volume_accumulator_oscillator(Store& store, EngineState& engine, const ColumnDef& col,
                                           int column) {
    const VolumeWalk walk(store, engine, col.p3);
    int32_t* out = engine.row(column);
    std::fill(out, out + kDays, NO_VALUE);
    for (int k = 0; k < walk.days.count; ++k) {
        const int64_t mid = (int64_t(walk.high[k]) + walk.low[k]) / 2;
        out[walk.days.day[k]] = fit_value((walk.days.price[k] - mid) * walk.volume(k) / 100);
    }
    int64_t total = 0;
    for (int d = 0; d < kDays; ++d) {
        if (out[d] == NO_VALUE) continue;
        total += out[d];
        out[d] = fit_value(total);
    }
}

// Window 1 is the last N priced days, window 2 the N priced days before them.
// When window 1 runs out of days, window 2 has none.
void compute_ease_of_movement(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const VolumeWalk walk(store, engine, col.p3);
    int32_t* out = engine.row(column);
    std::fill(out, out + kDays, NO_VALUE);
    for (int k = 0; k < walk.days.count; ++k) {
        const int earlier = k - walk.period;  // newest day of window 2
        if (!walk.complete(k) || earlier < 0) continue;
        const int64_t volume = walk.volume_words(k);
        if (volume <= 0) continue;
        const int64_t mid1 = (int64_t(walk.high[k]) + walk.low[k]) / 2;
        const int64_t range = int64_t(walk.high[k]) - walk.low[k];
        const int64_t mid2 = (int64_t(walk.high[earlier]) + walk.low[earlier]) / 2;
        out[walk.days.day[k]] = fit_value((mid1 - mid2) * range * 10000 / volume);
    }
}

void compute_wvad(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int summing = col.p3;
    const VolumeWalk walk(store, engine, col.p6);
    int32_t* out = engine.row(column);
    std::fill(out, out + kDays, NO_VALUE);
    const int64_t oldest_slot_price = day_quotes(store, engine).close[0];
    for (int k = 0; k < walk.days.count; ++k) {
        const int64_t high = walk.high[k], low = walk.low[k];
        if (high == low) continue;
        // The last slot read: the oldest day taken, or the oldest slot of the
        // ring when the walk ran out of days.
        const int64_t old = walk.complete(k) ? walk.days.price[walk.oldest_taken(k)] : oldest_slot_price;
        out[walk.days.day[k]] = fit_value((walk.days.price[k] - old) * walk.volume(k) / (high - low));
    }
    if (summing < 2) return;

    int earliest = kDays - 1;
    for (int d = 0; d < kDays; ++d) {
        if (out[d] != NO_VALUE) {
            earliest = d;
            break;
        }
    }
    const ValuedRuns runs(out);
    for (int j = kDays - 1; j >= 0; --j) {
        const bool warmed = j >= earliest + summing + walk.period || j >= earliest + 50;
        out[j] = out[j] != NO_VALUE && warmed ? runs.sum_back(j, summing) : NO_VALUE;
    }
}

}  // namespace zqt
