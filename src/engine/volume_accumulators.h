#pragma once
// Volume accumulators (codes 100-103, 110, 120, 121).
#include "engine/column_function.h"
#include "engine/vector_isa.h"

namespace zqt {

void compute_on_balance_volume(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_price_volume_trend(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_negative_volume_indicator(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_positive_volume_indicator(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_volume_accumulator_oscillator(Store& store, EngineState& engine, const ColumnDef& col,
                                           int column);
void compute_ease_of_movement(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_wvad(Store& store, EngineState& engine, const ColumnDef& col, int column);

// The functions above with loops that gain from wider vectors run the build
// for the widest the processor has; this runs `function`, any of them, in
// the build for `isa`.
void compute_volume_accumulator_for(VectorIsa isa, ColumnFunction function, Store& store,
                                    EngineState& engine, const ColumnDef& col, int column);

}  // namespace zqt
