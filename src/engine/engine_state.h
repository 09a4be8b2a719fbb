#pragma once
// Program-wide state of the analysis engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "store/constants.h"

namespace zqt {

struct PerStockCache;
struct MarketCountsCache;
struct DayRowsCache;

struct EngineState {
    // columns_per_table + 3 rows of 523 entries; the last three rows are scratch.
    std::vector<int32_t> column_values;
    std::vector<int32_t> symbol_values;
    int rows = 0;
    int16_t table_uses_stock = 0;
    // 16-bit stock numbers 0, 1, 2, ...: the listing's row order.
    std::vector<int16_t> day_work_table;
    int16_t group_start = 0;

    // Relative strength: weekly closes of up to 260 stocks, built once per run.
    std::vector<int16_t> weekly_close_cache;  // 260 rows of 104 entries
    int16_t weekly_cache_built = 0;

    // Pass state, cleared at the start of every compute_table.
    bool comparison_seen = false;
    // Directional movement: (N, M, stock) of the series left in the scratch rows, 0 for none,
    // and a copy of those rows to see that no later column has written over them.
    int64_t dm_reuse_key = 0;
    std::vector<int32_t> dm_series_copy;
    // What is derived from each stock's quotes and earnings, kept per cache
    // slot while they stay the same (engine/priced_days.h).
    std::shared_ptr<PerStockCache> per_stock_cache;
    // The market's advance and decline counts and what they were counted from
    // (engine/market_counts.h).
    std::shared_ptr<MarketCountsCache> market_counts_cache;
    // The slot and date of every by-day row, for the calendar they were
    // found for (engine/table_listing.h).
    std::shared_ptr<DayRowsCache> day_rows_cache;

    void allocate(int columns_per_table) {
        rows = columns_per_table + 3;
        column_values.assign(std::size_t(rows) * kRowEntries, 0);
        symbol_values.assign(std::size_t(rows) * kRowEntries, 0);
        weekly_close_cache.assign(260 * 104, 0);
    }
    int32_t* row(int c) { return column_values.data() + std::size_t(c) * kRowEntries; }
    int32_t* symbol_row(int c) { return symbol_values.data() + std::size_t(c) * kRowEntries; }
    int scratch(int k) const { return rows - 3 + k; }  // row index of scratch row k (0..2)
};

}  // namespace zqt
