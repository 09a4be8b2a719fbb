#pragma once
// STANDARD DEVIATION in the build of its vector loops for one instruction set
// (which the processor must have); compute_standard_deviation runs the widest.
#include "engine/column_function.h"
#include "engine/vector_isa.h"

namespace zqt {

void compute_standard_deviation_for(VectorIsa isa, Store& store, EngineState& engine, const ColumnDef& col,
                                    int column);

}  // namespace zqt
