#pragma once
// The four January anchors and leap flags that the trading calendar needs,
// set at start-up right after the parameter file is read.
#include "store/store.h"

namespace zqt {

// Fills year_start_day (years current_year - 2 .. + 1) and leap_year_flags.
// An anchor above 0 taken from the parameter file is kept; the others are
// computed as the day of January of the year's first Monday, and then the
// four are chained so that no anchor is smaller than the one after it.
void compute_calendar_anchors(Calendar& cal);

}  // namespace zqt
