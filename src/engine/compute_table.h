#pragma once
#include "engine/engine_state.h"
#include "store/store.h"

namespace zqt {

// Computes every column of table current_table for work_stock into
// ColumnValues and SymbolValues.
void compute_table(Store& store, EngineState& engine);

}  // namespace zqt
