#include "engine/price_oscillators.h"

namespace zqt {

void compute_wilder_rsi(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_commodity_channel_index(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_directional_movement(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_positive_directional(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_negative_directional(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_lane_stochastic(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented

}  // namespace zqt
