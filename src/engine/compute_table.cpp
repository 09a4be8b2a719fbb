#include "engine/compute_table.h"

namespace zqt {

void compute_table(Store&, EngineState&) {}  // placeholder until implemented

}  // namespace zqt
