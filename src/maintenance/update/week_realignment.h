#pragma once
// The week realignment that follows a date step when the calendar moved the
// current year one week later.
#include <cstdint>

#include "store/store.h"

namespace zqt {

// Moves every stock's ring five slots back, so that each day's quote stays
// with its date; stamps each record with year and, in the native format,
// writes it and then the parameter file with the new date.
struct RealignedFiles {
    int written = 0;  // stock files the native format wrote
    int failed = 0;   // of those, the ones the store could not write
};
RealignedFiles realign_week(Store& store, int16_t year);

}  // namespace zqt
