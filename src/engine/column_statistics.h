#pragma once
// The statistics the driver appends to a computed row: average, minimum and
// maximum of its valued entries.
#include <cstdint>

#include "engine/engine_state.h"
#include "store/store.h"

namespace zqt {

// Entries that take part in the statistics of a column: 520 by day; for a
// comparison column, and every column after the first comparison column of
// the pass, the stocks of the current group.
int statistics_entries(const Store& store, const EngineState& engine, bool comparison);

// Minimum (from 999999999), maximum (from -999999999), sum and count of the
// valued entries of values[0 .. entries - 1].
struct ValuedTotals {
    int32_t minimum;
    int32_t maximum;
    int64_t sum;
    int count;
    bool operator==(const ValuedTotals&) const = default;
};
ValuedTotals valued_totals_plain(const int32_t* values, int entries);
// The same with 256-bit vectors: only where widest_vector_isa() is not Plain.
ValuedTotals valued_totals_wide(const int32_t* values, int entries);
// The widest of the two the processor runs.
ValuedTotals valued_totals(const int32_t* values, int entries);

// Takes the statistics of row `column` over its first `entries` entries
// (SymbolValues for a comparison column, ColumnValues otherwise) and stores
// them behind those entries, at 520..522, and behind the same entries of the
// SymbolValues row. `truncate` limits every entry to four times the average.
void take_statistics(EngineState& engine, int column, int entries, bool comparison, bool truncate);

}  // namespace zqt
