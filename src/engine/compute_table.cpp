/*
 * Fills the rows of the current table one column at a time: selects the column's stock, runs its
 * function from the function table, smooths the result, then takes the statistics. Columns run in
 * order because a comparison column changes how many entries the columns after it count.
 */
#include "engine/compute_table.h"

#include <algorithm>

#include "engine/column_statistics.h"
#include "engine/function_table.h"
#include "engine/moving_averages.h"
#include "store/constants.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

void zero_row(EngineState& engine, int column) {
    int32_t* row = engine.row(column);
    std::fill(row, row + kRowEntries, 0);
}

// A p3 of 1 means stock 0, the index stock, so such a column can leave the flag alone. The flag is
// only raised here; clearing it is left to others.
void note_stock_use(EngineState& engine, const FunctionInfo& f, const ColumnDef& col) {
    if (f.uses_stock == UsesStock::kAlways ||
        (f.uses_stock == UsesStock::kUnlessIndexParameter && col.p3 != 1))
        engine.table_uses_stock = 1;
}

}  // namespace

void compute_table(Store& store, EngineState& engine) {
    engine.comparison_seen = false;
    engine.dm_reuse_key = 0;

    const int per_table = store.settings.columns_per_table;
    const int columns = std::min(per_table, engine.rows - 3);
    // Tables lie per_table apart even when fewer columns are computed: with per_table 12 and 13
    // engine rows, 10 columns are computed, yet table 2 starts at 24.
    const std::size_t first = std::size_t(store.tables.current_table) * std::size_t(std::max(per_table, 0));
    if (columns <= 0 || store.tables.current_table < 0 ||
        first + std::size_t(columns) > store.tables.columns.size())
        return;

    for (int c = 0; c < columns; ++c) {
        const ColumnDef& col = store.tables.columns[first + std::size_t(c)];
        const FunctionInfo& f = function_info(col.p0);
        const int average_type = col.average_type();
        int average_time = col.average_time();

        // The column's stock; the stock in use comes back when the column is done.
        StockCache& cache = store.cache;
        // p3 names the stock: 0 the current stock, k + 1 stock k.
        bool other_stock = f.binds_stock && col.p3 >= 1;
        int16_t remembered = cache.work_stock;
        int16_t stock = other_stock ? int16_t(col.p3 - 1) : cache.work_stock;
        if (stock != cache.loaded_stock) select_stock(store, stock);

        if (f.role == DriverRole::kEndsTable) {
            zero_row(engine, c);
            return;
        }
        if (f.role == DriverRole::kNotes) {
            zero_row(engine, c);
        } else {
            bool comparison = f.is_comparison();
            if (f.role == DriverRole::kComputed) {
                note_stock_use(engine, f, col);
                f.compute(store, engine, col, c);
                // Smoothing comes before the statistics so that they describe the smoothed row.
                // The division drops the remainder: a time of 3 with divisor 2 becomes 1 and
                // smooths nothing.
                if (f.smoothed) {
                    average_time /= f.smoothing_divisor;
                    if (average_time >= 2) apply_moving_average(engine.row(c), average_type, average_time);
                }
            }
            int entries = statistics_entries(store, engine, comparison);
            take_statistics(engine, c, entries, comparison,
                            is_code(col.p0, FunctionCode::kTruncatedStockVolume));
            // Stays set for the rest of the pass.
            if (comparison) engine.comparison_seen = true;
        }

        if (other_stock && cache.loaded_stock != remembered) select_stock(store, remembered);
    }
}

}  // namespace zqt
