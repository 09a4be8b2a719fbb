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

// Takes the statistics of row `column` over its first `entries` entries
// (SymbolValues for a comparison column, ColumnValues otherwise) and stores
// them behind those entries, at 520..522, and behind the same entries of the
// SymbolValues row. `truncate` limits every entry to four times the average.
void take_statistics(EngineState& engine, int column, int entries, bool comparison, bool truncate);

}  // namespace zqt
