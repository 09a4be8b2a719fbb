#include "engine/column_statistics.h"

#include <algorithm>
#include <cstring>

#include "store/constants.h"

namespace zqt {
namespace {

typedef int32_t I32x4 __attribute__((vector_size(16)));

}  // namespace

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

    // Branch-free: NO_VALUE equals the minimum's starting value, so it never
    // lowers the minimum; for the maximum it is replaced by the starting value.
    // Four entries at a time in vector registers, then the rest one by one.
    // The sum is kept as its low 16 bits and its high part, each small enough
    // over 520 entries for 32-bit lanes: v = (v >> 16) x 65536 + (v & 65535).
    const I32x4 no_value = {NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE};
    const I32x4 maximum_start = {-999999999, -999999999, -999999999, -999999999};
    const I32x4 low_bits = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    I32x4 lane_minimum = no_value, lane_maximum = maximum_start;
    I32x4 lane_missing = {0, 0, 0, 0}, lane_low = {0, 0, 0, 0}, lane_high = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= entries; i += 4) {
        I32x4 v;
        std::memcpy(&v, source + i, sizeof v);
        const I32x4 missing = v == no_value;  // all ones where no value
        lane_minimum = v < lane_minimum ? v : lane_minimum;
        const I32x4 candidate = missing ? maximum_start : v;
        lane_maximum = candidate > lane_maximum ? candidate : lane_maximum;
        lane_missing += missing;
        const I32x4 taken = v & ~missing;
        lane_low += taken & low_bits;
        lane_high += taken >> 16;
    }
    int32_t minimum = 999999999;
    int32_t maximum = -999999999;
    int64_t sum = 0;
    int count = 0;
    for (int j = 0; j < 4; ++j) {
        minimum = std::min(minimum, int32_t(lane_minimum[j]));
        maximum = std::max(maximum, int32_t(lane_maximum[j]));
        sum += int64_t(lane_high[j]) * 65536 + lane_low[j];
    }
    count = i + (lane_missing[0] + lane_missing[1] + lane_missing[2] + lane_missing[3]);
    for (; i < entries; ++i) {
        int32_t v = source[i];
        bool valued = v != NO_VALUE;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, valued ? v : -999999999);
        sum += valued ? v : 0;
        count += valued;
    }
    int32_t average = count > 0 ? int32_t(sum / count) : NO_VALUE;

    if (truncate && count > 0) {
        int64_t limit = int64_t(average) * 4;
        for (int i = 0; i < entries; ++i)
            if (row[i] != NO_VALUE && row[i] > limit) row[i] = int32_t(limit);
        if (limit < maximum) maximum = int32_t(limit);
    }

    const int32_t stats[3] = {average, minimum, maximum};
    for (int k = 0; k < 3; ++k) {
        row[entries + k] = stats[k];
        row[kRingDays + k] = stats[k];
        symbols[entries + k] = stats[k];
    }
}

}  // namespace zqt
