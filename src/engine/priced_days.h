#pragma once
// The priced days of the current stock in day order, and the close ranges
// that a walk back over them sees. A walk back from a priced day takes that
// day and the priced days before it, so it covers a run of consecutive
// entries of this list; the ranges are found with monotonic queues instead
// of walking every day again.
#include <cstdint>

#include "store/store.h"

namespace zqt {

// Start values of a walk's high and low before any day is taken.
inline constexpr int32_t kWalkHighStart = 0;
inline constexpr int32_t kWalkLowStart = 999999;

struct PricedDays {
    int count = 0;
    int16_t day[kRingDays];       // day index of the k-th priced day
    int32_t price[kRingDays];     // its close in hundredths
    int16_t position[kRingDays];  // k for a priced day index, -1 for an unpriced one
};

// Collects the days of current_record whose close is above 0.
void collect_priced_days(const Store& store, PricedDays& days);

// For every position k: the highest and lowest close over positions
// max(0, k - period + 1) .. k, folded into the walk's start values. A period
// of 0 or less reaches back to position 0.
void walk_back_ranges(const PricedDays& days, int period, int32_t* high, int32_t* low);

}  // namespace zqt
