#include "engine/market_breadth.h"

namespace zqt {

void compute_relative_strength(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_advances(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_declines(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_advancing_volume(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_declining_volume(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented
void compute_arms_index(Store&, EngineState&, const ColumnDef&, int) {}  // placeholder until implemented

}  // namespace zqt
