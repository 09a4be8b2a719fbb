#pragma once
// Column arithmetic (codes 30, 40-44, 50-53).
#include "engine/column_function.h"
#include "engine/vector_isa.h"

namespace zqt {

void compute_standard_deviation(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_column_math(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_column_change(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_column_change_percent(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_column_change_vs_avg(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_column_change_logic(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_column_summation(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_momentum(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_rate_of_change(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_oscillator(Store& store, EngineState& engine, const ColumnDef& col, int column);

// The functions above with loops that gain from wider vectors run the build
// for the widest the processor has; this runs `function`, any of them, in
// the build for `isa`.
void compute_column_arithmetic_for(VectorIsa isa, ColumnFunction function, Store& store,
                                   EngineState& engine, const ColumnDef& col, int column);

}  // namespace zqt
