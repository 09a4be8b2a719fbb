#include "engine/column_statistics.h"

#include <algorithm>

#include "store/constants.h"

namespace zqt {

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
    int32_t minimum = 999999999;
    int32_t maximum = -999999999;
    int64_t sum = 0;
    int count = 0;
    for (int i = 0; i < entries; ++i) {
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
