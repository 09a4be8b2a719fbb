#pragma once
// What every function reads of the current stock, by day index (0 the oldest
// slot of the ring, 519 the latest day).
#include <cstdint>

#include "store/constants.h"
#include "store/store.h"

namespace zqt {

inline int day_slot(const Calendar& cal, int d) {
    int s = cal.latest_slot + d + 1;
    return s > 519 ? s - 520 : s;
}

// Closing price in hundredths of day index d, NO_VALUE when the slot holds no quote.
inline int32_t day_close(const Store& store, int d) {
    const StockRecord& r = *store.cache.current_record;
    int s = day_slot(store.calendar, d);
    int32_t c = r.close_cents(s);
    return c == 0 ? NO_VALUE : c;
}

// Whole-share volume of day index d (meaningful only where the close is valued).
inline int32_t day_volume(const Store& store, int d) {
    return store.cache.current_record->volume(day_slot(store.calendar, d));
}

}  // namespace zqt
