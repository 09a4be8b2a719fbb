/*
 * Each function fills the engine row of its column; the five breadth functions read one set of
 * per-day market counts kept in the engine, while relative strength ranks the current stock using
 * cached weekly closes.
 */
#pragma once
// Market breadth and relative strength (codes 54, 80-83, 85).
#include "engine/column_function.h"

namespace zqt {

void compute_relative_strength(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_advances(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_declines(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_advancing_volume(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_declining_volume(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_arms_index(Store& store, EngineState& engine, const ColumnDef& col, int column);

}  // namespace zqt
