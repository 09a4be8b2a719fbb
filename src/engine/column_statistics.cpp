#include "engine/column_statistics.h"

#include <algorithm>
#include <cstring>

#include "engine/vector_isa.h"
#include "store/constants.h"

namespace zqt {
namespace {

typedef int32_t I32x4 __attribute__((vector_size(16)));
typedef int32_t I32x8 __attribute__((vector_size(32)));

// Branch-free over vectors of V: NO_VALUE equals the minimum's starting
// value, so it never lowers the minimum; for the maximum it is replaced by
// the starting value. The sum is kept as its low 16 bits and its high part,
// each small enough over 520 entries for 32-bit lanes:
// v = (v >> 16) x 65536 + (v & 65535). The entries after the last whole
// vector go one by one.
template <typename V>
[[gnu::always_inline]] inline ValuedTotals lane_totals(const int32_t* source, int entries) {
    constexpr int kLanes = int(sizeof(V) / sizeof(int32_t));
    const V no_value = V{} + NO_VALUE;
    const V maximum_start = V{} + kMaximumStart;
    const V low_bits = V{} + 0xFFFF;
    V lane_minimum = no_value, lane_maximum = maximum_start;
    V lane_missing = V{}, lane_low = V{}, lane_high = V{};
    int i = 0;
    for (; i + kLanes <= entries; i += kLanes) {
        V v;
        std::memcpy(&v, source + i, sizeof v);
        const V missing = v == no_value;  // all ones where no value
        lane_minimum = v < lane_minimum ? v : lane_minimum;
        const V candidate = missing ? maximum_start : v;
        lane_maximum = candidate > lane_maximum ? candidate : lane_maximum;
        lane_missing += missing;
        const V taken = v & ~missing;
        lane_low += taken & low_bits;
        lane_high += taken >> 16;
    }
    ValuedTotals t{kMinimumStart, kMaximumStart, 0, i};
    for (int j = 0; j < kLanes; ++j) {
        t.minimum = std::min(t.minimum, int32_t(lane_minimum[j]));
        t.maximum = std::max(t.maximum, int32_t(lane_maximum[j]));
        t.sum += int64_t(lane_high[j]) * 65536 + lane_low[j];
        t.count += lane_missing[j];
    }
    for (; i < entries; ++i) {
        const int32_t v = source[i];
        const bool valued = v != NO_VALUE;
        t.minimum = std::min(t.minimum, v);
        t.maximum = std::max(t.maximum, valued ? v : kMaximumStart);
        t.sum += valued ? v : 0;
        t.count += valued;
    }
    return t;
}

}  // namespace

ValuedTotals valued_totals_plain(const int32_t* values, int entries) {
    return lane_totals<I32x4>(values, entries);
}

__attribute__((target("avx2"))) ValuedTotals valued_totals_wide(const int32_t* values, int entries) {
    return lane_totals<I32x8>(values, entries);
}

ValuedTotals valued_totals(const int32_t* values, int entries) {
    return widest_vector_isa() == VectorIsa::Plain ? valued_totals_plain(values, entries)
                                                   : valued_totals_wide(values, entries);
}

int statistics_entries(const Store& store, const EngineState& engine, bool comparison) {
    if (!comparison && !engine.comparison_seen) return kRingDays;
    int stock_count = store.cache.stock_count;
    int group_size = store.settings.group_size;
    int e = stock_count + 1;
    if (group_size < e) e = group_size;
    if (stock_count - engine.group_start < group_size) e = stock_count - engine.group_start + 1;
    if (e > kRingDays) e = kRingDays;
    // A group that starts past the last stock holds no entry.
    if (e < 0) e = 0;
    return e;
}

void take_statistics(EngineState& engine, int column, int entries, bool comparison, bool truncate) {
    int32_t* row = engine.row(column);
    int32_t* symbols = engine.symbol_row(column);
    const int32_t* source = comparison ? symbols : row;

    const ValuedTotals t = valued_totals(source, entries);
    const int32_t average = t.count > 0 ? int32_t(t.sum / t.count) : NO_VALUE;
    int32_t maximum = t.maximum;

    if (truncate && t.count > 0) {
        const int64_t limit = int64_t(average) * 4;
        if (limit < INT32_MAX) {
            // v > limit as a 32-bit comparison the loop can take in vectors.
            const int32_t least_above = int32_t(std::max<int64_t>(limit + 1, INT32_MIN));
            for (int i = 0; i < entries; ++i) {
                const int32_t v = row[i];
                row[i] = v != NO_VALUE && v >= least_above ? int32_t(limit) : v;
            }
        }
        if (limit < maximum) maximum = int32_t(limit);
    }

    const int32_t stats[3] = {average, t.minimum, maximum};
    for (int k = 0; k < 3; ++k) {
        row[entries + k] = stats[k];
        row[kRingDays + k] = stats[k];
        symbols[entries + k] = stats[k];
    }
}

}  // namespace zqt
