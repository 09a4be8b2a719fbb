#pragma once
// Price oscillators (codes 140, 150-153, 161).
#include "engine/column_function.h"
#include "engine/vector_isa.h"

namespace zqt {

void compute_wilder_rsi(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_commodity_channel_index(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_directional_movement(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_positive_directional(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_negative_directional(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_lane_stochastic(Store& store, EngineState& engine, const ColumnDef& col, int column);

// Each function above runs the build for the widest vectors the processor
// has; this runs `function`, one of them, in the build for `isa`.
void compute_price_oscillator_for(VectorIsa isa, ColumnFunction function, Store& store, EngineState& engine,
                                  const ColumnDef& col, int column);

}  // namespace zqt
