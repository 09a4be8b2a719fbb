#include "engine/stock_series.h"

namespace zqt {

void compute_stock_price(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_stock_volume(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_stock_earnings(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_stock_pe(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_target_price_1(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_target_price_2(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_truncated_stock_volume(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_price_comparison(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_volume_comparison(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_earnings_comparison(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_pe_comparison(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented

}  // namespace zqt
