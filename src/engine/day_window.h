#pragma once
// Reduction of a row over a window of days around each day (the window step of
// the stock series), and of any series over sliding windows.
#include <cstdint>

namespace zqt {

// Value types: 0 minimum, 1 maximum, anything else the average.
enum ValueType : int { kMinimumValue = 0, kMaximumValue = 1, kAverageValue = 2 };

// For each of `count` positions d, the reduction of the valued entries (not
// NO_VALUE) of values[first(d) .. last(d)], where first and last never
// decrease with d. An empty window gives 999999999 as a minimum,
// -999999999 as a maximum, NO_VALUE as an average.
// `firsts` and `lasts` hold the bounds per position (inclusive, in range).
void reduce_sliding(const int32_t* values, int count, const int* firsts, const int* lasts, int value_type,
                    int32_t* out);

// The window step of codes 20, 21, 23, 24, 25, 26 on entries 0..519 of a row:
// with both stored bounds 260 nothing happens; otherwise every valued entry
// becomes its window's reduction by value_type.
void apply_day_window(int32_t* row, int value_type, int stored_start, int stored_end);

}  // namespace zqt
