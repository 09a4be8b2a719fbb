#pragma once
#include "store/store.h"

namespace zqt {

// The January anchors and leap flags of the years current_year - 2 .. + 1,
// computed at start-up after the parameter file is read; anchors that the
// parameter file supplied (above 0) are kept.
void compute_calendar_anchors(Calendar& cal);

}  // namespace zqt
