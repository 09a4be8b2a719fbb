#pragma once
// What the engine derives from one stock's record, kept per stock.
//
// The quotes by day index, the priced days, the close ranges of walks back
// over them and rows derived from the stock's quotes and earnings (the
// earnings and PE series) are found once per
// stock and kept in the engine, one entry per cache slot (and one for the
// index and for records that come from no slot), so that flipping between
// stocks, a chart cycle over a window and a report over every stock never
// unpack the same quotes twice. Every use compares the current record with
// the entry's own copy of what the entry was derived from (the quotes and the
// ring position; for earnings the earnings words, the year and the ring
// position), so whoever changes a record, in a slot or in the working record
// (data entry, splits, updates, window loads, date changes), needs to tell
// nobody: the next use finds the change and derives again. Memory stays
// within one entry per slot of the cache window.
//
// A walk back from a priced day takes that day and the priced days before
// it, so it covers a run of consecutive entries of the priced-day list; the
// ranges are found block by block instead of walking every day again.
#include <cstdint>

#include "engine/engine_state.h"
#include "store/calendar.h"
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
// whole-share volume and the stored volume word. The reference holds until
// the next call of any function here.
struct DayQuotes {
    int32_t close[kRingDays];
    int32_t volume[kRingDays];
    int32_t words[kRingDays];
};
const DayQuotes& day_quotes(const Store& store, EngineState& engine);

// The priced days of current_record with the close ranges of a walk over
// `period` of them, as collect_priced_days and walk_back_ranges give them.
// The ranges of the last few periods are kept with the stock. The references
// hold until the next call of any function here.
struct PricedWalk {
    const PricedDays& days;
    const int32_t* high;
    const int32_t* low;
};
PricedWalk priced_walk(const Store& store, EngineState& engine, int period);

// Running totals over the priced days of current_record, at position k the
// totals over positions 0 .. k - 1: of the whole-share volumes and of the
// stored volume words. The pointers hold until the next call of any
// function here.
struct PricedTotals {
    const int64_t* volume_before;
    const int64_t* words_before;
};
PricedTotals priced_totals(const Store& store, EngineState& engine);

// Year and trading day of every day index (days), the same for every stock,
// and the day indexes cut into runs of consecutive trading days of one year:
// run r covers days start[r] .. start[r + 1] - 1, start[count] = 520. Kept
// while the year and the ring position stay the same.
struct DayRuns {
    const SlotDay* days;
    const int16_t* start;
    int count;
};
DayRuns day_runs(const Store& store, EngineState& engine);

// A row of 520 values by day index derived from current_record alone, kept
// with the stock under the caller's `key` while what it was derived from
// stays the same: the quotes and the ring position, the earnings words
// (kEpsFirst .. kFiscalDate), the year and the ring position, or both.
// `derive(values)` writes the row when it is not kept; it may read the
// quotes above. The pointer holds until the next call of any function here.
enum RowSource : unsigned { kFromQuotes = 1, kFromEarnings = 2 };
struct KeptRow {
    int32_t* values;
    bool kept;
};
KeptRow kept_row_slot(const Store& store, EngineState& engine, unsigned sources, uint64_t key);
template <class Derive>
const int32_t* kept_row(const Store& store, EngineState& engine, unsigned sources, uint64_t key,
                        Derive&& derive) {
    const KeptRow row = kept_row_slot(store, engine, sources, key);
    if (!row.kept) derive(row.values);
    return row.values;
}

}  // namespace zqt
