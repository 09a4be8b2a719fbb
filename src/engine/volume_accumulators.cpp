#include "engine/volume_accumulators.h"

namespace zqt {

void compute_on_balance_volume(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_price_volume_trend(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_negative_volume_indicator(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_positive_volume_indicator(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_volume_accumulator_oscillator(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_ease_of_movement(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_wvad(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented

}  // namespace zqt
