#pragma once
// The uniform signature of every column function: fill row `column` of
// ColumnValues (and SymbolValues where the function says so) for the current
// table's column definition. Smoothing and statistics are the driver's.
#include "engine/engine_state.h"
#include "store/store.h"

namespace zqt {

using ColumnFunction = void (*)(Store& store, EngineState& engine, const ColumnDef& col, int column);

}  // namespace zqt
