#pragma once
// The priced days of the current stock in day order, and the close ranges
// that a walk back over them sees. A walk back from a priced day takes that
// day and the priced days before it, so it covers a run of consecutive
// entries of this list; the ranges are found block by block instead of
// walking every day again.
#include <cstdint>

#include "engine/engine_state.h"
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

// The quotes of current_record by day index (0 the oldest slot of the ring):
// the close in hundredths (0 or less where the slot holds no quote), the
// whole-share volume and the stored volume word.
struct DayQuotes {
    int32_t close[kRingDays];
    int32_t volume[kRingDays];
    int32_t words[kRingDays];
};
// Kept in the engine like the walks below; the reference holds until the
// next call of day_quotes or priced_walk.
const DayQuotes& day_quotes(const Store& store, EngineState& engine);

// The priced days of current_record with the close ranges of a walk over
// `period` of them, as collect_priced_days and walk_back_ranges give them.
// Kept in the engine for the next columns: found again only when the
// record's quotes or the ring position changed, and for a new period. The
// references hold until the next call.
struct PricedWalk {
    const PricedDays& days;
    const int32_t* high;
    const int32_t* low;
};
PricedWalk priced_walk(const Store& store, EngineState& engine, int period);

}  // namespace zqt
