#include "engine/column_arithmetic.h"

namespace zqt {

void compute_standard_deviation(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_column_math(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_column_change(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_column_change_percent(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_column_change_vs_avg(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_column_change_logic(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_column_summation(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_momentum(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_rate_of_change(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_oscillator(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented

}  // namespace zqt
