/*
 * Declares column functions that share one signature, the one through which vector_builds.h calls
 * a ColumnFunction, so each can be passed around and run as such a pointer. They return nothing: a
 * caller finds the results in the store or engine it passed in. The ColumnDef says what to compute
 * and the last argument which column of the table it is for.
 */
#pragma once
// Stock series, earnings, PE, target prices and the comparisons across a group (codes 20-26, 180-183).
#include "engine/column_function.h"

namespace zqt {

void compute_stock_price(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_stock_volume(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_stock_earnings(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_stock_pe(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_target_price_1(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_target_price_2(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_truncated_stock_volume(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_price_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_volume_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_earnings_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column);
void compute_pe_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column);

}  // namespace zqt
