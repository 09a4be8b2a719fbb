#pragma once
// The simple moving average of the driver, for functions that smooth their
// working series before they combine them.
#include <cstdint>

namespace zqt {

// Smooths entries 0..519 of `row` in place with time `time` (2 or more),
// skipping NO_VALUE entries; the oldest entries get the averages of the
// shorter runs behind them, except entries 0..49, which become NO_VALUE.
void smooth_simple(int32_t* row, int time);

}  // namespace zqt
